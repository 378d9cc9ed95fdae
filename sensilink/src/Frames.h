// The library's own view of the controller's command frames: building requests and
// judging the replies of the exchanges the library makes itself (probe, name, typed
// settings, permanent store, reset). Every parser takes arbitrary bytes.
#ifndef SENSILINK_FRAMES_H
#define SENSILINK_FRAMES_H

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/Vocabulary.h"

namespace sensilink {

using protocol::kCr;
using protocol::kSoh;

std::string ReadWordRequest(int index);                   // SOH G P ii CR
std::string WriteWordRequest(int index, uint16_t value);  // SOH S P ii wwww CR
std::string CommandRequest(char a, char b);               // SOH a b CR

// SOH, four hexadecimal digits, CR (exactly 6 bytes, strict digits).
std::optional<uint16_t> ParseWordReply(const uint8_t* reply, int length);
// SOH '0' CR.
bool IsAcknowledge(const uint8_t* reply, int length);
// SOH, text, CR: the text between them when it has minLength..maxLength printable
// characters (identity and name replies).
std::optional<std::string> ParseTextReply(const uint8_t* reply, int length, size_t minLength, size_t maxLength);

}  // namespace sensilink

#endif
