// The service's side of the published controller list (sensilink/src/ServiceList.h).
#pragma once

#include <windows.h>

#include <vector>

#include "sensilink/src/ServicePipe.h"

namespace touchservice {

class ListPublisher {
 public:
  explicit ListPublisher(HWND window);  // the service's window of class "sensilink"
  ~ListPublisher();                     // deletes the value: programs then ask the pipe, or find no service
  ListPublisher(const ListPublisher&) = delete;
  ListPublisher& operator=(const ListPublisher&) = delete;

  void Publish(const std::vector<sensilink::ServiceController>& controllers);

 private:
  HWND m_window;
  HKEY m_key = nullptr;
};

}  // namespace touchservice
