/*
 * Keeps the current lines in one vector behind a mutex and hands them out as shared pointers, so a
 * line taken for an exchange stays alive even when Set replaces the vector meanwhile.
 */
#include "LineRegistry.h"

#include <string.h>

namespace touchservice {

void LineRegistry::Set(std::vector<std::shared_ptr<ControllerLine>> lines) {
  std::vector<std::shared_ptr<ControllerLine>> old;
  {
    std::lock_guard<std::mutex> l(m_lock);
    old.swap(m_lines);
    m_lines = std::move(lines);
  }
  old.clear();  // closes the old lines (outside the lock: it waits for their threads)
}

std::vector<std::shared_ptr<ControllerLine>> LineRegistry::All() const {
  std::lock_guard<std::mutex> l(m_lock);
  return m_lines;
}

std::vector<sensilink::ServiceController> LineRegistry::Controllers() const {
  std::vector<sensilink::ServiceController> list;
  // All() returns a copy and has released the lock before the first Setup() call.
  for (const auto& line : All()) list.push_back({line->Setup().port, line->Setup().name});
  return list;
}

std::shared_ptr<ControllerLine> LineRegistry::Find(const std::string& port) const {
  std::lock_guard<std::mutex> l(m_lock);
  // Port names compare without regard to case: "com3" finds "COM3".
  for (const auto& line : m_lines)
    if (_stricmp(line->Setup().port.c_str(), port.c_str()) == 0) return line;
  return nullptr;
}

}  // namespace touchservice
