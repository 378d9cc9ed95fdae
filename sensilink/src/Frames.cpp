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
  std::snprintf(buf, sizeof buf, "\x01GP%02X\r", static_cast<unsigned>(index) & 0xFF);
  return buf;
}

std::string WriteWordRequest(int index, uint16_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\x01SP%02X%04X\r", static_cast<unsigned>(index) & 0xFF, static_cast<unsigned>(value));
  return buf;
}

std::string CommandRequest(char a, char b) { return std::string{char(kSoh), a, b, char(kCr)}; }

std::optional<uint16_t> ParseWordReply(const uint8_t* reply, int length) {
  if (!reply || length != 6 || reply[0] != kSoh || reply[5] != kCr) return std::nullopt;
  unsigned value = 0;
  for (int i = 1; i <= 4; ++i) {
    int d = Hex(reply[i]);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(d);
  }
  return static_cast<uint16_t>(value);
}

bool IsAcknowledge(const uint8_t* reply, int length) {
  return reply && length == 3 && reply[0] == kSoh && reply[1] == '0' && reply[2] == kCr;
}

std::optional<std::string> ParseTextReply(const uint8_t* reply, int length, size_t minLength, size_t maxLength) {
  if (!reply || length < 2 || reply[0] != kSoh || reply[length - 1] != kCr) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(reply + 1), static_cast<size_t>(length - 2));
  if (text.size() < minLength || text.size() > maxLength) return std::nullopt;
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return std::nullopt;
  return text;
}

}  // namespace sensilink
