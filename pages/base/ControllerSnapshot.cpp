/*
 * Recognises a controller by its port and name together, so that values captured under one index
 * can be matched to the same controller after the indexes have shifted. Capturing appends to
 * SettingsSnapshot.Controllers; finding compares one captured entry with what the library reports
 * now.
 */
#include "pages/base/ControllerSnapshot.h"

#include <algorithm>

#include "sensilink.h"

namespace {

constexpr int kTextSize = 64;

struct Identity {
  std::string port;
  std::string name;
};

Identity IdentityAt(int index) {
  char port[kTextSize] = {};
  char name[kTextSize] = {};
  GetControllerPort(index, port, kTextSize);
  GetControllerName(index, name, kTextSize);
  // Ends both texts inside their buffers whatever the calls wrote, since building the strings
  // reads up to the first zero.
  port[kTextSize - 1] = name[kTextSize - 1] = 0;
  return {port, name};
}

bool Matches(const CapturedController& captured, const Identity& identity) {
  return captured.port == identity.port && captured.name == identity.name;
}

std::optional<int> Unless(int value, int failure) {
  if (value == failure) return std::nullopt;
  return value;
}

}  // namespace

void CaptureControllerValues(int index, int rightClickEnable, int reportMode, int rightClickCount) {
  const Identity identity = IdentityAt(index);
  std::vector<CapturedController>& captured = SettingsSnapshot.Controllers;
  if (std::any_of(captured.begin(), captured.end(), [&](const CapturedController& c) { return Matches(c, identity); }))
    return;
  CapturedController entry;
  entry.index = index;
  entry.port = identity.port;
  entry.name = identity.name;
  entry.RightClickEnable = Unless(rightClickEnable, -1);
  entry.ReportMode = Unless(reportMode, -1);
  entry.RightClickCount = Unless(rightClickCount, 0);
  captured.push_back(entry);
}

int FindCapturedController(const CapturedController& captured) {
  const int count = GetTouchPanels();
  // The range check comes first because fewer panels may be present than at capture. Trying the
  // old index first matters when two controllers share port and name: an entry captured at 1 is
  // found at 1, not at 0.
  if (captured.index >= 0 && captured.index < count && Matches(captured, IdentityAt(captured.index)))
    return captured.index;
  for (int index = 0; index < count; ++index)
    if (index != captured.index && Matches(captured, IdentityAt(index))) return index;
  return -1;
}
