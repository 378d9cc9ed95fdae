/*
 * Finds where held settings depart from wanted ones and words the result for people. Compare
 * records both values and, for the linearization table, the indices that differ;
 * DescribeDifference relies on those indices instead of comparing again.
 */
#include "Diff.h"

namespace zentractl {

std::vector<Difference> Compare(const Values& wanted, const Values& held) {
  std::vector<Difference> differences;
  // Only wanted settings are visited, so what is held but not asked for is no difference.
  for (const auto& [setting, want] : wanted) {
    auto it = held.find(setting);
    // A setting that was not read becomes an empty value, which ShowValue later prints as "(not
    // read)".
    const Value have = it == held.end() ? Value{} : it->second;
    if (have == want) continue;
    Difference d{setting, want, have, {}};
    if (setting == Setting::Linearization)
      for (size_t i = 0; i < want.size(); ++i)
        if (i >= have.size() || have[i] != want[i]) d.words.push_back(static_cast<int>(i));
    differences.push_back(d);
  }
  return differences;
}

std::string ShowValue(Setting setting, const Value& value) {
  if (value.empty()) return "(not read)";
  if (auto text = FormatValue(setting, value)) return *text;
  std::string raw;
  for (int v : value) raw += (raw.empty() ? "" : " ") + std::to_string(v);
  return raw + " (no profile value)";
}

std::string DescribeDifference(const Difference& d) {
  const std::string name = Info(d.setting).name;
  if (d.setting != Setting::Linearization)
    return name + ": holds " + ShowValue(d.setting, d.held) + ", profile " + ShowValue(d.setting, d.wanted);
  // The sizes must agree before the loop below uses the word indices on both tables.
  if (d.held.size() != d.wanted.size()) return name + ": holds (not read), profile " + ShowValue(d.setting, d.wanted);
  // A whole table that differs is a calibration of another panel: the count says so,
  // the first words are enough to recognise it.
  constexpr size_t kWordsShown = 4;
  std::string line =
      name + ": " + std::to_string(d.words.size()) + " of " + std::to_string(d.wanted.size()) + " words differ:";
  for (size_t n = 0; n < d.words.size() && n < kWordsShown; ++n) {
    const size_t k = static_cast<size_t>(d.words[n]);
    line += std::string(n ? ";" : "") + " word " + std::to_string(k) + " holds " + std::to_string(d.held[k]) +
            ", profile " + std::to_string(d.wanted[k]);
  }
  if (d.words.size() > kWordsShown) line += "; ...";
  return line;
}

}  // namespace zentractl
