#include "MonitorLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace monitor {

namespace {

void SetName(wchar_t (&name)[kNameLength], const wchar_t* text) {
  std::wmemset(name, 0, kNameLength);
  std::wcsncpy(name, text, kNameLength - 1);
}

std::wstring Number(uint32_t n) { return std::to_wstring(n); }

}  // namespace

void ClearTable(MonitorTable& table) { table = MonitorTable{}; }

bool AddDisplay(MonitorTable& table, const Rect& monitorRect) {
  if (table.count >= kMaxEntries) return false;
  int k = table.count;
  table.rects[k] = monitorRect;
  SetName(table.names[k], Number(k + 1).c_str());
  table.count = static_cast<uint8_t>(k + 1);
  return true;
}

int FillTable(MonitorTable& table, const std::vector<Rect>& monitors) {
  ClearTable(table);
  for (const Rect& r : monitors) AddDisplay(table, r);
  return table.count;
}

DesktopBounds ComputeDesktopBounds(const MonitorTable& table) {
  DesktopBounds b;
  const Rect& first = table.rects[0];
  b = {first.left, first.top, first.right, first.bottom};
  for (int k = 1; k < table.count; ++k) {
    const Rect& r = table.rects[k];
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

int ApplyDisplaySplit(MonitorTable& table, const SplitSettings& split) {
  const int count = table.count;
  const uint32_t d = split.display, t = split.type;
  if (d == 0 || t < 1 || t > 3) return count;
  // A display the table does not hold cannot be split.
  if (d > static_cast<uint32_t>(count)) return count;
  int32_t parts = static_cast<int32_t>(std::min<uint32_t>(split.number, 4));
  if (t == 3) parts = 4;
  // No part count gives no part size: no split.
  if (parts < 1) return count;
  if (count + parts > kMaxEntries) return count;

  const Rect whole = table.rects[d - 1];
  const int32_t L = whole.left, T = whole.top, R = whole.right, B = whole.bottom;
  for (int32_t i = 1; i <= parts - 1; ++i) {
    Rect part;
    if (t == 1) {
      part = {L + (R - L) * i / parts, T, L + (R - L) * (i + 1) / parts, B};
    } else if (t == 2) {
      part = {L, T + (B - T) * i / parts, R, T + (B - T) * (i + 1) / parts};
    } else if (i == 1) {
      part = {(L + R) / 2, T, R, (T + B) / 2};
    } else if (i == 2) {
      part = {L, (T + B) / 2, (L + R) / 2, B};
    } else {
      part = {(L + R) / 2, (T + B) / 2, R, B};
    }
    const int k = count + i - 1;
    table.rects[k] = part;
    SetName(table.names[k], (Number(d) + L"-" + Number(i + 1)).c_str());
  }
  Rect& first = table.rects[d - 1];
  if (t == 1) {
    first.right = L + (R - L) / parts;
  } else if (t == 2) {
    first.bottom = T + (B - T) / parts;
  } else {
    first.right = L + (R - L) / 2;
    first.bottom = T + (B - T) / 2;
  }
  SetName(table.names[d - 1], (Number(d) + L"-1").c_str());
  table.count = static_cast<uint8_t>(count + parts - 1);
  return table.count;
}

SplitSettings ValidateStoredSplit(int monitorCount, const StoredValueReader& read) {
  const SplitSettings none{};
  SplitSettings s;
  s.display = read(L"SplitDisplay").value_or(0);
  if (s.display == 0 || s.display > static_cast<uint32_t>(std::max(monitorCount, 0))) return none;
  s.type = read(L"SplitType").value_or(0);
  if (s.type < 1 || s.type > 3) return none;
  if (s.type == 3) {
    s.number = 4;
    return s;
  }
  s.number = read(L"SplitNumber").value_or(0);
  if (s.number > 4) return none;
  return s;
}

std::vector<Rect> LayoutButtons(const MonitorTable& table, const DesktopBounds& bounds, const Rect& area) {
  std::vector<Rect> buttons;
  if (table.count == 0) return buttons;
  const int32_t W = std::abs(bounds.right - bounds.left);
  const int32_t H = std::abs(bounds.bottom - bounds.top);
  const int32_t aw = area.right - area.left, ah = area.bottom - area.top;
  int32_t sx, sy, D;
  if (W < H) {
    sx = aw * 3 / 4;
    sy = ah;
    D = H;
  } else {
    sx = aw;
    sy = ah * 4 / 3;
    D = W;
  }
  if (D == 0) return buttons;  // displays of no size: nothing to place
  for (int k = 0; k < table.count; ++k) {
    const Rect& r = table.rects[k];
    // 64-bit products: virtual-screen coordinates times page pixels may pass 2^31.
    auto scale = [D](int64_t offset, int64_t factor) { return static_cast<int32_t>(offset * factor / D); };
    buttons.push_back({area.left + scale(r.left - bounds.left, sx) + 2, area.top + scale(r.top - bounds.top, sy) + 2,
                       area.left + scale(r.right - bounds.left, sx) - 2,
                       area.top + scale(r.bottom - bounds.top, sy) - 2});
  }
  return buttons;
}

namespace {
// The frame less the margin that keeps the map off the frame's lines.
Rect InnerFrame(const Rect& frame) {
  constexpr int32_t kMargin = 6;
  return {frame.left + kMargin, frame.top + kMargin, frame.right - kMargin, frame.bottom - kMargin};
}
}  // namespace

Rect DrawingAreaInFrame(const Rect& frame) {
  const Rect inner = InnerFrame(frame);
  int32_t w = std::max(0, inner.right - inner.left), h = std::max(0, inner.bottom - inner.top);
  // The map of a landscape desktop may use up to 4/3 of the area's height for a
  // square display, so keep the area at 4:3 with its height at most 3/4 of the room.
  const int32_t areaW = std::min(w, h);
  int32_t areaH = areaW * 3 / 4;
  Rect area;
  area.left = inner.left + (w - areaW) / 2;
  area.top = inner.top + (h - areaW) / 2;
  area.right = area.left + areaW;
  area.bottom = area.top + areaH;
  return area;
}

Rect MapAreaInFrame(const Rect& frame, const DesktopBounds& bounds) {
  const int64_t W = std::abs(bounds.right - bounds.left), H = std::abs(bounds.bottom - bounds.top);
  if (W == 0 || H == 0) return DrawingAreaInFrame(frame);
  const Rect inner = InnerFrame(frame);
  const int64_t w = std::max(0, inner.right - inner.left), h = std::max(0, inner.bottom - inner.top);
  // LayoutButtons scales a landscape desktop by the area's width over the desktop's
  // width (and 4/3 of the area's height the same way), a portrait one by the area's
  // height over the desktop's height: the map is the area's width wide, or its height
  // high. Widths that are multiples of 4 (heights of 3) keep both directions equal.
  int64_t areaW, areaH, mapW, mapH;
  if (W >= H) {
    areaW = std::min(w, h * W / H) / 4 * 4;
    areaH = areaW * 3 / 4;
    mapW = areaW;
    mapH = H * areaW / W;
  } else {
    areaH = std::min(h, w * H / W) / 3 * 3;
    areaW = areaH * 4 / 3;
    mapW = W * areaH / H;
    mapH = areaH;
  }
  Rect area;
  area.left = inner.left + static_cast<int32_t>((w - mapW) / 2);
  area.top = inner.top + static_cast<int32_t>((h - mapH) / 2);
  area.right = area.left + static_cast<int32_t>(areaW);
  area.bottom = area.top + static_cast<int32_t>(areaH);
  return area;
}

uint32_t DisplayOfEntry(const MonitorTable& table, int entry) {
  if (entry < 0 || entry >= table.count) return 0;
  const std::wstring name = table.names[entry];
  const size_t dash = name.find(L'-');
  if (dash == std::wstring::npos) return static_cast<uint32_t>(entry + 1);
  // A part: the display is the number before the dash, whose own entry is its part 1.
  const uint32_t display = static_cast<uint32_t>(std::wcstoul(name.substr(0, dash).c_str(), nullptr, 10));
  if (display == 0 || display > table.count) return 0;
  return name.substr(0, dash) + L"-1" == table.names[display - 1] ? display : 0;
}

int CheckedSplitCommand(uint32_t type, uint32_t number) {
  if (type == 1 && number >= 2 && number <= 4) return 6001 + static_cast<int>(number) - 2;
  if (type == 2 && number >= 2 && number <= 4) return 6004 + static_cast<int>(number) - 2;
  if (type == 3 && number == 4) return 6007;
  return 6008;
}

std::optional<SplitSettings> SplitForCommand(int command) {
  switch (command) {
    case 6001:
      return SplitSettings{0, 1, 2};
    case 6002:
      return SplitSettings{0, 1, 3};
    case 6003:
      return SplitSettings{0, 1, 4};
    case 6004:
      return SplitSettings{0, 2, 2};
    case 6005:
      return SplitSettings{0, 2, 3};
    case 6006:
      return SplitSettings{0, 2, 4};
    case 6007:
      return SplitSettings{0, 3, 4};
    case 6008:
      return SplitSettings{0, 0, 0};
    default:
      return std::nullopt;
  }
}

int FindEntryByName(const MonitorTable& table, const std::wstring& caption) {
  for (int k = 0; k < table.count; ++k)
    if (caption == table.names[k]) return k;
  return -1;
}

int CaptionX(int buttonWidth, int characters) { return (buttonWidth - 14 * characters) / 2; }
int CaptionY(int buttonHeight) { return buttonHeight / 2 - 5; }

}  // namespace monitor
