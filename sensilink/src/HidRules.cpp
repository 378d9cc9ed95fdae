/*
 * Holds the pure decisions about HID interfaces: reading and writing ID pairs, matching an
 * interface against ours, and deriving a short stable name from its path.
 */
#include "HidRules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "protocol/HidInterface.h"

namespace sensilink {

namespace {

std::optional<uint16_t> HexWord(const std::string& text) {
  if (text.size() != 4) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // isxdigit has passed the character, so what is no digit is a letter a to f in either case.
    // 1D5A makes 1, 29, 469 and then 7514.
    value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  return static_cast<uint16_t>(value);
}

}  // namespace

std::optional<HidId> ParseHidId(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  auto vendor = HexWord(text.substr(0, colon));
  // A colon at the very end leaves an empty product part, and a second colon leaves one too long
  // or with a wrong character; HexWord refuses both.
  auto product = HexWord(text.substr(colon + 1));
  if (!vendor || !product) return std::nullopt;
  return HidId{*vendor, *product};
}

std::string HidIdText(const HidId& id) {
  // Exactly enough: four digits, the colon, four digits and the terminator.
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", id.vendor, id.product);
  return text;
}

bool IsOurHidController(const HidId& attributes, uint16_t usagePage, uint16_t usage, const std::vector<HidId>& ours) {
  // All three must hold, so an empty list of ours matches nothing.
  return usagePage == protocol::kHidVendorUsagePage && usage == protocol::kHidVendorUsage &&
         std::find(ours.begin(), ours.end(), attributes) != ours.end();
}

std::string HidWhere(const HidId& id, const std::string& path) {
  uint32_t hash = 2166136261u;  // FNV-1a over the path, case folded: paths are case-insensitive
  for (unsigned char c : path) {
    hash ^= static_cast<uint8_t>(std::tolower(c));
    hash *= 16777619u;
  }
  // The name takes 22 characters and the terminator, well within this buffer.
  char text[32];
  std::snprintf(text, sizeof text, "HID-%04X-%04X-%08x", id.vendor, id.product, static_cast<unsigned>(hash));
  return text;
}

}  // namespace sensilink
