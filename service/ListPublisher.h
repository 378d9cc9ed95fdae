// The service's side of the published controller list (sensilink/src/ServiceList.h).
#pragma once

#include <windows.h>

#include <mutex>
#include <vector>

#include "sensilink/src/ServicePipe.h"

namespace touchservice {

class ListPublisher {
 public:
  explicit ListPublisher(HWND window);  // the service's window of class "sensilink"
  ~ListPublisher();                     // deletes the value: programs then ask the pipe, or find no service
  ListPublisher(const ListPublisher&) = delete;
  ListPublisher& operator=(const ListPublisher&) = delete;

  // The list is kept, and shown only while the exchange pipe listens (the pipe's
  // listener says when): while the pipe cannot be reached, programs find no list (one
  // read just before the pipe stopped listening is not taken back).
  void Publish(const std::vector<sensilink::ServiceController>& controllers);
  void SetListening(bool listening);

 private:
  void Show();  // under m_lock

  HWND m_window;
  HKEY m_key = nullptr;
  std::mutex m_lock;
  std::vector<sensilink::ServiceController> m_controllers;
  bool m_listening = false;
};

}  // namespace touchservice
