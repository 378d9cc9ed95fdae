// What the service keeps of each controller's words 55 (the display its touches go to)
// and 51 (the report mode), and how it keeps them current: every exchange a line
// carries, whoever asked for it, is looked at, so a program's write of either word
// reaches the touches at once; a read that brings no answer keeps what was known (the
// read is due again) instead of guessing. Plain code; the service's window applies it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace touchservice {

// What one exchange (a request and the reply that came to it, empty for none) did to
// the words the service keeps.
struct WordNotice {
  enum class Kind {
    None,     // neither word can have changed
    Written,  // `word` now holds `value` (a lone write that was acknowledged)
    Reread,   // they may have changed (a reset, or a write whose outcome is unclear): read them
  };
  Kind kind = Kind::None;
  int word = 0;
  uint16_t value = 0;
};
WordNotice NoticeOfExchange(std::string_view request, std::string_view reply);

// A word read's outcome: its value, a refusal (the controller has no such word: the
// factory's 0 holds), or no answer at all.
struct WordRead {
  enum class Kind { Value, Refused, NoAnswer };
  Kind kind = Kind::NoAnswer;
  uint16_t value = 0;
};

// What the service knows of one word of a controller, and whether a read of it is due.
struct KnownWord {
  std::optional<uint16_t> value;  // nothing until a read or a write told it
  bool readDue = false;

  void Take(const WordRead& read);  // no answer keeps the value and makes the read due again
  void Written(uint16_t written) {
    value = written;
    readDue = false;
  }
};

// The display number (1-based, as the Monitor page lists the displays) that word 55 names.
inline int DisplayNumberOfWord(uint16_t word) { return static_cast<int16_t>(word) + 1; }

}  // namespace touchservice

namespace touchservice {

// A notice in one message parameter (from a line's thread to the service's window).
inline uint32_t PackNotice(const WordNotice& n) {
  return (static_cast<uint32_t>(n.kind) << 24) | (static_cast<uint32_t>(n.word & 0xFF) << 16) | n.value;
}
inline WordNotice UnpackNotice(uint32_t packed) {
  WordNotice n;
  n.kind = static_cast<WordNotice::Kind>(packed >> 24);
  n.word = static_cast<int>((packed >> 16) & 0xFF);
  n.value = static_cast<uint16_t>(packed & 0xFFFF);
  return n;
}

}  // namespace touchservice
