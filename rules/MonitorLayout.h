// Display map arithmetic of the Monitor page: the table of displays (and the logical
// displays of a split one), its bounds, the split itself, the stored-split checks and
// the scaling of the map into the page. Plain functions, no windows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace monitor {

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// Display button ids run 3601..3609 and the split check assumes no more entries.
constexpr int kMaxEntries = 9;
constexpr int kNameLength = 20;

// One entry per display ("%d", 1-based) or per part of a split display ("%d-1", "%d-%d").
struct MonitorTable {
  uint8_t count = 0;
  wchar_t names[kMaxEntries][kNameLength] = {};
  Rect rects[kMaxEntries] = {};
};

// Smallest left and top, largest right and bottom over the entries.
struct DesktopBounds {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct SplitSettings {
  uint32_t display = 0;  // 1-based display that is split; 0 = none
  uint32_t type = 0;     // 1 side by side, 2 stacked, 3 quadrants; 0 = none
  uint32_t number = 0;   // parts, 2..4; 0 = none
  bool operator==(const SplitSettings& o) const { return display == o.display && type == o.type && number == o.number; }
};

void ClearTable(MonitorTable& table);

// Appends a display named by its 1-based position. A display beyond the ninth is left
// out (returns false) so that every entry keeps a button id.
bool AddDisplay(MonitorTable& table, const Rect& monitorRect);

// Fills the table from a list of monitor rectangles in the system's order.
int FillTable(MonitorTable& table, const std::vector<Rect>& monitors);

DesktopBounds ComputeDesktopBounds(const MonitorTable& table);

// Divides display `split.display` into its parts; returns the new count. A split that
// names no display, an unknown type, no part count, or one that would not fit the
// table leaves the table as it is.
int ApplyDisplaySplit(MonitorTable& table, const SplitSettings& split);

// The stored split as the page accepts it at start-up. `read` yields a stored value
// or nothing when it cannot be read. Values are read in the order display, type,
// number, and only as far as the checks need them.
using StoredValueReader = std::function<std::optional<uint32_t>(const wchar_t* name)>;
SplitSettings ValidateStoredSplit(int monitorCount, const StoredValueReader& read);

// Button rectangles of the map: each entry scaled into `area` relative to the bounds,
// with 2 pixels between neighbours.
std::vector<Rect> LayoutButtons(const MonitorTable& table, const DesktopBounds& bounds, const Rect& area);

// The area inside the map's frame (page coordinates) into which the map is scaled:
// the frame less a margin, cut to 4:3 and centred, so the map keeps the displays'
// proportions and stays inside the frame.
Rect DrawingAreaInFrame(const Rect& frame);

// The area to hand LayoutButtons so that the map of the desktop `bounds` fills the frame
// less its margin as far as it can undistorted: scaled by the smaller of the two factors
// (inner width over desktop width, inner height over desktop height) and centred. The
// area keeps the 4:3 shape LayoutButtons' arithmetic scales uniformly in; only the map
// inside it must fit the frame. A desktop of no size gets DrawingAreaInFrame's area.
Rect MapAreaInFrame(const Rect& frame, const DesktopBounds& bounds);

// The 1-based display that entry `entry` (0-based, the map's button order) belongs to:
// a whole display ("2") or a part of a split display ("1-3"); 0 for no entry.
uint32_t DisplayOfEntry(const MonitorTable& table, int entry);

// Menu command (6001..6008) of the split menu for a split type and part count.
int CheckedSplitCommand(uint32_t type, uint32_t number);

// The split type and part count a menu command stands for; nothing for other ids.
std::optional<SplitSettings> SplitForCommand(int command);

// Index of the first entry whose name equals `caption`, or -1.
int FindEntryByName(const MonitorTable& table, const std::wstring& caption);

// x and y of the caption inside a display button of the given size.
int CaptionX(int buttonWidth, int characters);
int CaptionY(int buttonHeight);

}  // namespace monitor
