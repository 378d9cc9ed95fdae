#include "LinePlacement.h"

#include "ServiceDisplays.h"
#include "ServiceTrace.h"
#include "protocol/Vocabulary.h"
#include "sensilink/src/Frames.h"
#include "sensilink/src/Library.h"

namespace touchservice {

namespace {

constexpr UINT kWordsAgainEveryMs = 1000;  // a word read that brought no answer
constexpr int kWordAttempts = 2;

}  // namespace

// A word that brings no answer keeps what was known and is read again a second later.
void LinePlacement::ReadControllerWords(ControllerLine& line) {
  sensilink::Library& library = sensilink::Library::Instance();
  int timeout = 50;
  {
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    timeout = library.GetConfig().receiveTimeoutMs;
  }
  auto read = [&](int word) -> WordRead {
    for (int attempt = 0; attempt < kWordAttempts; ++attempt) {
      const std::string reply = line.Exchange(sensilink::ReadWordRequest(word), timeout);
      if (auto value = sensilink::ParseWordReply(reply)) return {WordRead::Kind::Value, *value};
      if (sensilink::IsRefusal(reply)) return {WordRead::Kind::Refused, 0};
    }
    return {};
  };
  LineWords& words = m_words[line.Setup().id];
  words.display.Take(read(protocol::kDisplayNumberWord));
  words.mode.Take(read(protocol::kReportModeWord));
  auto shown = [](const KnownWord& w) {
    return (w.value ? std::to_string(*w.value) : std::string("unknown")) + (w.readDue ? " (no answer)" : "");
  };
  TraceNote(line.Setup().port,
            "touch service: display word " + shown(words.display) + ", report mode " + shown(words.mode));
  if (words.display.readDue || words.mode.readDue) ::SetTimer(m_hWnd, kWordsTimer, kWordsAgainEveryMs, nullptr);
}

void LinePlacement::TakeWordNotice(ControllerLine& line, const WordNotice& notice) {
  if (notice.kind == WordNotice::Kind::Reread) {
    ReadControllerWords(line);
    return;
  }
  LineWords& words = m_words[line.Setup().id];
  const bool display = notice.word == protocol::kDisplayNumberWord;
  (display ? words.display : words.mode).Written(notice.value);
  TraceNote(line.Setup().port, std::string("touch service: ") + (display ? "display word " : "report mode ") +
                                   std::to_string(notice.value) + " written through the line");
}

void LinePlacement::ReadDueWords(const std::vector<std::shared_ptr<ControllerLine>>& lines) {
  bool due = false;
  for (auto& line : lines) {
    const LineWords& words = m_words[line->Setup().id];
    if (!words.display.readDue && !words.mode.readDue) continue;
    ReadControllerWords(*line);
    const LineWords& after = m_words[line->Setup().id];
    due = due || after.display.readDue || after.mode.readDue;
  }
  if (!due) ::KillTimer(m_hWnd, kWordsTimer);
  PlaceAll(lines);
}

void LinePlacement::PlaceAll(const std::vector<std::shared_ptr<ControllerLine>>& lines) {
  std::vector<monitor::Rect> placed;
  for (auto& line : lines) {
    auto found = m_words.find(line->Setup().id);
    if (found == m_words.end() || !found->second.display.value) {  // not yet known: its reports wait
      placed.push_back({});
      continue;
    }
    const monitor::Rect r = DisplayRect(DisplayNumberOfWord(*found->second.display.value));
    placed.push_back(r);
    line->SetDisplay(r);
  }
  if (placed != m_placed && TraceOn())
    for (size_t i = 0; i < placed.size() && i < lines.size(); ++i)
      TraceNote(lines[i]->Setup().port, "touch service: touches go to " + std::to_string(placed[i].left) + "," +
                                            std::to_string(placed[i].top) + ".." + std::to_string(placed[i].right) +
                                            "," + std::to_string(placed[i].bottom));
  m_placed = placed;
}

void LinePlacement::KeepOnly(const std::vector<std::shared_ptr<ControllerLine>>& lines) {
  for (auto it = m_words.begin(); it != m_words.end();) {
    bool kept = false;
    for (auto& line : lines) kept = kept || line->Setup().id == it->first;
    it = kept ? std::next(it) : m_words.erase(it);
  }
}

void LinePlacement::Clear() { m_words.clear(); }

}  // namespace touchservice
