// Writes of several words that land whole or not at all, also when the program is killed
// between two of them.
//
// A controller takes one word per 'S''P': between the first and the last word of a table
// its RAM holds part of the new table and part of the old one, and the firmware maps every
// touch through that. So a write is announced in a note file before its first word and the
// note is removed once the controller holds the whole new words or its permanent block
// again. A write the controller refuses half way is undone at once with 'R''S' (RAM back to
// the permanent block, one command, whatever the words before were); a note left behind by
// a killed program is undone the same way the next time a program repairs the notes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ControllerWrites.h"

namespace companion {

// How a controller is found again by a later process, whose library may number the
// controllers otherwise: the port it is reached through and its name.
struct ControllerIdentity {
  std::string port, name;
  bool operator==(const ControllerIdentity& o) const { return port == o.port && name == o.name; }
  bool operator!=(const ControllerIdentity& o) const { return !(*this == o); }
};
ControllerIdentity IdentityOf(int index);

// The note file: one line per controller with a write in progress, shared by every process
// (read-modify-write under the file's lock, never torn).
class WriteNotes {
 public:
  explicit WriteNotes(std::string path) : m_path(std::move(path)) {}
  // "%ProgramData%\Zentrova\calibrix-pending.txt", beside the library's settings store.
  static WriteNotes Default();

  bool Add(const ControllerIdentity& controller) const;
  void Remove(const ControllerIdentity& controller) const;
  std::vector<ControllerIdentity> Pending() const;

 private:
  std::string m_path;
};

// Every listed controller that a note names gets 'R''S'; its note goes once the reset is
// acknowledged. A note of a controller that is not there (unplugged) stays for later.
// Returns the number of controllers reset.
int RepairInterruptedWrites(const WriteNotes& notes);

// `write` (a change of several words of controller `index`, e.g. WriteSetting of a table),
// announced in `notes`. A write the controller stops taking (NotAcknowledged) resets the
// controller; the note stays only when that reset is not acknowledged either.
WriteResult WriteWhole(int index, const WriteNotes& notes, const std::function<WriteResult()>& write);

}  // namespace companion
