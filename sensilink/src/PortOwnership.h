// One serial port has one owner among all the programs that use the library (Windows
// lets one handle at a time have a COM port; Wine does not enforce it, so the library
// keeps the rule itself). Per port three named objects of the session:
//   Local\sensilink-port-COM7        mutex: held (by the library's thread) while this program has the port
//   Local\sensilink-release-COM7     event: "please let go", set by a program that wants the port
//   Local\sensilink-unfinished-COM7  event: the last holder let go with a reply possibly still on its way
// The holder's library thread answers a request to let go: it asks the port's user to
// close the line between two exchanges and gives up the mutex once it has. A holder
// that ends without letting go leaves the mutex abandoned; the next holder then (as
// after an unfinished exchange) lets the line fall silent before its first request.
// Objects that cannot be had (another program made them for itself, or under that name
// made something else) mean the port is busy, never that it may be used unguarded.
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
  // Runs on the library's own thread when another program wants the port and must not
  // block: 0 when the line is closed and the port may go now, else the milliseconds
  // after which to ask again. A user that closes the line later, when its exchange in
  // progress ends, calls LetGoDone() instead of waiting to be asked again.
  using TryLetGo = std::function<int()>;

  PortOwnership(const std::string& port, TryLetGo tryLetGo);
  ~PortOwnership();  // gives the port up
  PortOwnership(const PortOwnership&) = delete;
  PortOwnership& operator=(const PortOwnership&) = delete;

  enum class Claimed {
    Yes,            // this program holds the port
    YesUnfinished,  // holds it; its last holder died or left a reply on its way: quiet the line first
    Busy,           // another program holds it and did not let go within the wait
    Unavailable,    // the named objects cannot be had: busy as well, at once
  };
  // Holds the port at once, or after the holder let go within waitMs. Call it without
  // a lock that tryLetGo takes.
  Claimed Claim(int waitMs);
  // Gives the port up (the caller has closed the line). Same rule for the lock.
  void Release();
  // The line is closed after a request to let go; never blocks.
  void LetGoDone();
  // The line is closed (or about to be) while a reply may still be on its way: the
  // next holder, whichever program, quiets the line first. Never blocks.
  void MarkUnfinished();
  // Why the last claim failed, for the trace.
  const std::string& Problem() const { return m_problem; }

  struct Slot;

 private:
  std::shared_ptr<Slot> m_slot;
  std::string m_problem;
};

}  // namespace sensilink

#endif
