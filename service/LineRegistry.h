// The lines the service holds now, shared by the window's thread and the pipe's.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ControllerLine.h"
#include "sensilink/src/ServicePipe.h"

namespace touchservice {

// The lines the service holds now; the pipe's threads take one for an exchange while
// the window's thread replaces them at a rescan.
class LineRegistry {
 public:
  void Set(std::vector<std::shared_ptr<ControllerLine>> lines);
  std::vector<std::shared_ptr<ControllerLine>> All() const;
  std::shared_ptr<ControllerLine> Find(const std::string& port) const;
  std::vector<sensilink::ServiceController> Controllers() const;  // as the programs see them

 private:
  mutable std::mutex m_lock;
  std::vector<std::shared_ptr<ControllerLine>> m_lines;
};

}  // namespace touchservice
