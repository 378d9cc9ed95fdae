/*
 * Builds request frames as strings and judges reply bytes by length and framing first and by
 * content after that, so that no parser indexes into a reply too short for it.
 */
#include "Frames.h"

#include <cstdio>

namespace sensilink {

namespace {
int Hex(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string ReadWordRequest(int index) {
  char buf[8];
  // The mask keeps the index at two digits: 0x105 goes out as 05. Six characters and the
  // terminator fit in the 8 bytes.
  std::snprintf(buf, sizeof buf, "\x01GP%02X\r", static_cast<unsigned>(index) & 0xFF);
  return buf;
}

std::string WriteWordRequest(int index, uint16_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\x01SP%02X%04X\r", static_cast<unsigned>(index) & 0xFF, static_cast<unsigned>(value));
  return buf;
}

std::string CommandRequest(char a, char b) { return std::string{char(kSoh), a, b, char(kCr)}; }

bool IsWholeFrame(std::string_view reply) {
  // The size test comes first: front() and back() are undefined on an empty view.
  return reply.size() >= 2 && static_cast<uint8_t>(reply.front()) == kSoh && static_cast<uint8_t>(reply.back()) == kCr;
}

std::optional<uint16_t> ParseWordReply(std::string_view reply) {
  if (reply.size() != 6 || !IsWholeFrame(reply)) return std::nullopt;
  unsigned value = 0;
  for (size_t i = 1; i <= 4; ++i) {
    int d = Hex(static_cast<uint8_t>(reply[i]));
    if (d < 0) return std::nullopt;
    // The digits 01F4 make 0, 1, 31 and then 500.
    value = value * 16 + static_cast<unsigned>(d);
  }
  return static_cast<uint16_t>(value);
}

bool IsAcknowledge(std::string_view reply) { return reply.size() == 3 && IsWholeFrame(reply) && reply[1] == '0'; }

bool IsRefusal(std::string_view reply) { return reply.size() == 3 && IsWholeFrame(reply) && reply[1] == '1'; }

std::optional<std::string> ParseTextReply(std::string_view reply, size_t minLength, size_t maxLength) {
  if (!IsWholeFrame(reply)) return std::nullopt;
  std::string_view text = reply.substr(1, reply.size() - 2);
  if (text.size() < minLength || text.size() > maxLength) return std::nullopt;
  // Read as unsigned, so bytes from 0x80 up pass; as signed characters they would be negative and
  // fail the test against 0x20.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return std::nullopt;
  return std::string(text);
}

}  // namespace sensilink
