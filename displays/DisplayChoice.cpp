#include "DisplayChoice.h"

namespace displays {

monitor::Rect ChooseDisplay(const std::vector<SystemMonitor>& monitors, int number,
                            const monitor::StoredValueReader& storedSplit) {
  if (monitors.empty()) return {};
  std::vector<monitor::Rect> rects;
  for (const SystemMonitor& m : monitors) rects.push_back(m.rect);
  monitor::MonitorTable table;
  const int count = monitor::FillTable(table, rects);
  if (storedSplit) monitor::ApplyDisplaySplit(table, monitor::ValidateStoredSplit(count, storedSplit));
  if (number >= 1 && number <= table.count) return table.rects[number - 1];
  for (const SystemMonitor& m : monitors)
    if (m.primary) return m.rect;
  return monitors.front().rect;
}

}  // namespace displays
