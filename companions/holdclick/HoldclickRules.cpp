#include "HoldclickRules.h"

#include <cwctype>
#include <string>

namespace holdclick {

void RightClickRules::ToggleFromTool() {
  if (m_phase == Phase::Idle) {
    m_phase = Phase::Armed;
  } else if (m_phase == Phase::Armed) {
    m_phase = Phase::Idle;
  }
  // Pressed: a right button is down elsewhere; its release must still be turned round.
}

Reaction RightClickRules::OnMouse(const MouseInput& input) {
  Reaction reaction;
  if (input.sentByTool || input.action == MouseAction::Other) return reaction;
  switch (m_phase) {
    case Phase::Idle:
      break;
    case Phase::Armed:
      // A touch on the tool itself is the tool's own click (it disarms there).
      if (input.action == MouseAction::LeftDown && !input.onTool) {
        reaction.swallow = true;
        reaction.inject = Injection::RightDown;
        reaction.at = input.at;
        m_phase = Phase::Pressed;
      }
      break;
    case Phase::Pressed:
      if (input.action == MouseAction::LeftUp) {
        reaction.swallow = true;
        reaction.inject = Injection::RightUp;
        reaction.at = input.at;
        reaction.disarmed = true;
        m_phase = Phase::Idle;
      } else if (input.action == MouseAction::LeftDown) {
        reaction.swallow = true;  // a second press while the right button is down
      }
      break;
  }
  return reaction;
}

namespace {
int Scale(int offset, int extent) {
  if (extent <= 0 || offset <= 0) return 0;
  // The system maps an absolute value v to the pixel v * extent / 65536 (rounded down):
  // the smallest v that lands on the pixel, in 64-bit for large desktops.
  const long long v = (static_cast<long long>(offset) * 65536 + extent - 1) / extent;
  return v > 65535 ? 65535 : static_cast<int>(v);
}
}  // namespace

Point AbsoluteInputCoordinates(Point screen, int desktopLeft, int desktopTop, int desktopWidth, int desktopHeight) {
  return {Scale(screen.x - desktopLeft, desktopWidth), Scale(screen.y - desktopTop, desktopHeight)};
}

namespace {
bool EndsWithNoCase(const std::wstring& text, const std::wstring& tail) {
  if (text.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    if (std::towlower(text[text.size() - tail.size() + i]) != std::towlower(tail[i])) return false;
  }
  return true;
}
}  // namespace

bool IsAcceptedCommandLine(const wchar_t* commandLine) {
  // CreateProcessW with no command line of its own passes the program's path as it
  // stands, unquoted even when it holds blanks: judge the line by how it ends.
  std::wstring line;
  for (const wchar_t* p = commandLine ? commandLine : L""; *p; ++p) {
    if (*p != L'"') line += *p;
  }
  const size_t last = line.find_last_not_of(L" \t");
  line.erase(last == std::wstring::npos ? 0 : last + 1);
  const size_t first = line.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return true;
  line.erase(0, first);
  if (!EndsWithNoCase(line, L"holdclick.exe") && !EndsWithNoCase(line, L"holdclick")) return false;
  // The name itself, or a path ending in it.
  const size_t nameStart = line.size() - (EndsWithNoCase(line, L".exe") ? 13 : 9);
  return nameStart == 0 || line[nameStart - 1] == L'\\' || line[nameStart - 1] == L'/';
}

}  // namespace holdclick
