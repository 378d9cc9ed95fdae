#include "ControllerWordsRules.h"

#include <string>
#include <vector>

#include "protocol/Vocabulary.h"

namespace touchservice {

namespace {

// The frames' bodies (between SOH and CR) as the controller takes them from the line:
// SOH begins a frame anew, CR ends it, bytes outside a frame are ignored.
std::vector<std::string_view> FrameBodies(std::string_view bytes) {
  std::vector<std::string_view> bodies;
  size_t begin = std::string_view::npos;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == protocol::kSoh) {
      begin = i + 1;
    } else if (bytes[i] == protocol::kCr && begin != std::string_view::npos) {
      bodies.push_back(bytes.substr(begin, i - begin));
      begin = std::string_view::npos;
    }
  }
  return bodies;
}

// Hexadecimal digits of either case, as the controller reads them.
std::optional<unsigned> Hex(std::string_view digits) {
  unsigned value = 0;
  for (char c : digits) {
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : -1;
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(d);
  }
  return value;
}

// SOH `c` CR: the acknowledgement ('0') or the refusal ('1').
bool IsShortReply(std::string_view reply, char c) {
  return reply.size() == 3 && reply[0] == protocol::kSoh && reply[1] == c && reply[2] == protocol::kCr;
}

bool KeptWord(int word) { return word == protocol::kDisplayNumberWord || word == protocol::kReportModeWord; }

}  // namespace

WordNotice NoticeOfExchange(std::string_view request, std::string_view reply) {
  const std::vector<std::string_view> bodies = FrameBodies(request);
  WordNotice notice;
  for (std::string_view body : bodies) {
    if (body == "RS") {
      notice.kind = WordNotice::Kind::Reread;  // RAM back to the permanent block
      return notice;
    }
    if (body.size() != 8 || body.substr(0, 2) != "SP") continue;
    const std::optional<unsigned> word = Hex(body.substr(2, 2));
    const std::optional<unsigned> value = Hex(body.substr(4, 4));
    if (!word || !value || !KeptWord(static_cast<int>(*word))) continue;  // refused, or another word
    if (bodies.size() == 1 && IsShortReply(reply, '0')) {
      notice.kind = WordNotice::Kind::Written;
      notice.word = static_cast<int>(*word);
      notice.value = static_cast<uint16_t>(*value);
      return notice;
    }
    if (bodies.size() == 1 && IsShortReply(reply, '1')) return notice;  // refused: nothing changed
    // No answer (the write may have been taken and its reply lost), or several frames
    // at once (which one the reply answers is not sure).
    notice.kind = WordNotice::Kind::Reread;
  }
  return notice;
}

void KnownWord::Take(const WordRead& read) {
  switch (read.kind) {
    case WordRead::Kind::Value:
      Written(read.value);
      break;
    case WordRead::Kind::Refused:
      Written(0);
      break;
    case WordRead::Kind::NoAnswer:
      readDue = true;
      break;
  }
}

}  // namespace touchservice
