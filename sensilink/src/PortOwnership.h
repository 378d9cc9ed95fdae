// One serial port has one owner among all the programs that use the library (Windows
// lets one handle at a time have a COM port; Wine does not enforce it, so the library
// keeps the rule itself). Per port a named mutex says who holds it and a named event
// asks the holder to let go. The holder's library thread answers that event: it
// finishes the exchange in progress, closes the port and gives up the mutex; the
// holder's next exchange claims the port back, asking in turn.
//
// Natively the open line is locked with flock instead (see SerialTransport): a second
// program finds the port busy, nobody is asked to let go.
#ifndef SENSILINK_PORT_OWNERSHIP_H
#define SENSILINK_PORT_OWNERSHIP_H

#include <functional>
#include <memory>
#include <string>

namespace sensilink {

class PortOwnership {
 public:
  // letGo runs on the library's own thread when another program wants the port; it
  // closes the port (after the exchange in progress). The claim is given up after it.
  PortOwnership(const std::string& port, std::function<void()> letGo);
  ~PortOwnership();  // gives the port up; call it with no lock held that letGo takes
  PortOwnership(const PortOwnership&) = delete;
  PortOwnership& operator=(const PortOwnership&) = delete;

  // True when this program holds the port (at once, or after the holder let go
  // within waitMs).
  bool Claim(int waitMs);
  // Gives the port up (the caller has closed it).
  void Release();

  struct Slot;

 private:
  std::shared_ptr<Slot> m_slot;
};

}  // namespace sensilink

#endif
