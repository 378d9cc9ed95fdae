// The library's own view of the controller's command frames: building requests and
// judging the replies of the exchanges the library makes itself (probe, name, typed
// settings, permanent store, reset). Every parser takes arbitrary bytes.
#ifndef SENSILINK_FRAMES_H
#define SENSILINK_FRAMES_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Vocabulary.h"

namespace sensilink {

using protocol::kCr;
using protocol::kSoh;

// The line's bytes as text and back: the one place where the two views meet.
inline std::string_view AsText(const uint8_t* bytes, int length) {
  return bytes && length > 0 ? std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length))
                             : std::string_view();
}
inline const uint8_t* AsBytes(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

std::string ReadWordRequest(int index);                   // SOH G P ii CR
std::string WriteWordRequest(int index, uint16_t value);  // SOH S P ii wwww CR
std::string CommandRequest(char a, char b);               // SOH a b CR

// SOH ... CR: a whole reply frame, whatever it says.
bool IsWholeFrame(std::string_view reply);
// SOH, four hexadecimal digits, CR (exactly 6 bytes, strict digits).
std::optional<uint16_t> ParseWordReply(std::string_view reply);
// SOH '0' CR.
bool IsAcknowledge(std::string_view reply);
// SOH '1' CR: the controller understood and refused.
bool IsRefusal(std::string_view reply);

// The longest reply frame the library takes, SOH and CR included: the protocol's replies
// are far shorter, and a longer run of bytes without a CR is noise.
constexpr size_t kMaxReplyFrame = 100;
// An identity reply's text: at least three characters ("V1.2"; a bare "0" or "1" is an
// acknowledgement or a refusal, never an identity), at most what a reply frame holds.
constexpr size_t kMinIdentityLength = 3;
constexpr size_t kMaxIdentityLength = kMaxReplyFrame - 2;

// SOH, text, CR: the text between them when it has minLength..maxLength printable
// characters (identity and name replies).
std::optional<std::string> ParseTextReply(std::string_view reply, size_t minLength, size_t maxLength);

}  // namespace sensilink

#endif
