#include "Diff.h"

namespace zentractl {

std::vector<Difference> Compare(const Values& wanted, const Values& held) {
  std::vector<Difference> differences;
  for (const auto& [setting, want] : wanted) {
    auto it = held.find(setting);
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

std::vector<std::string> DescribeDifference(const Difference& d) {
  const std::string name = Info(d.setting).name;
  if (d.setting != Setting::Linearization)
    return {name + ": holds " + ShowValue(d.setting, d.held) + ", profile " + ShowValue(d.setting, d.wanted)};
  std::vector<std::string> lines;
  for (int i : d.words) {
    const size_t k = static_cast<size_t>(i);
    lines.push_back(name + " word " + std::to_string(i) + ": holds " +
                    (k < d.held.size() ? std::to_string(d.held[k]) : std::string("(not read)")) + ", profile " +
                    std::to_string(d.wanted[k]));
  }
  return lines;
}

}  // namespace zentractl
