// The setting catalogue: one row per setting that Zentrova's pages, zentractl, the
// companion programs and the touch service change. A row says what the setting is
// called, where it lives (a parameter word or a library call), which values it takes and
// how they are written in a profile, and the steps of a change: the write, what makes it
// permanent, the read-back, what follows, and what a refused write does to the rest.
// SettingExchange runs those steps; every caller goes through it.
#pragma once

#include <string>
#include <vector>

namespace setting {

// Declaration order is the order of reading, writing and printing: the Settings page's
// settings, then the compensation page's, the display, the linearization table.
enum class Id {
  SoundType,
  SoundDuration,
  SoundFrequency,
  SoundDown,
  SoundUp,
  DoubleClickSpeed,
  DoubleClickArea,
  HidAuto,
  TouchMode,
  RightClick,
  RightClickTime,
  EdgeTop,
  EdgeBottom,
  EdgeRight,
  EdgeLeft,
  Sensitivity,
  HidMode,
  Display,
  Linearization,
};

// The library's own settings (one value for every controller) or a controller's.
enum class Scope { Library, Controller };

// How a value is written in a profile: one of named choices, a number in a range, or
// the words of a table.
enum class Kind { Choices, Range, Words };

struct Choice {
  const char* text;
  int value;
};

// What a write that the controller does not acknowledge does to the rest of the change.
enum class OnRefusal {
  Continue,  // made permanent and read back all the same: the read-back shows what holds
  Stop,      // the change ends at once: nothing made permanent, nothing read back
};

// Every step takes the 0-based controller index (kNoController for a library setting
// changed without one) and the parameter word (the row's, or one of a table's), and
// returns the operation's result.
constexpr int kNoController = -1;
using Write = int (*)(int controller, int word, int value);  // 0: refused
using Step = int (*)(int controller, int word);
using Notice = int (*)();

struct Row {
  Id id;
  const char* name;  // as zentractl and the profiles call it
  Scope scope;
  const char* where;  // the word or library calls, for people
  int word;           // the parameter word (the first, for a table); -1 for a library setting
  int words;          // how many words (the table's 50); 1 otherwise
  Kind kind;
  std::vector<Choice> choices;  // Choices
  int min, max;                 // Range: the values as a profile gives them; Words: each word
  int shownOffset;              // a profile's number = value + shownOffset (the display is 1-based)
  Write write;
  Step makePermanent;  // nullptr: the write itself is kept (the library's store); 0: the
                       // controller did not confirm it
  Step readBack;       // the operation's raw result
  Notice afterwards;   // nullptr, or what the library is told once the change is done,
                       // also when no controller was changed
  OnRefusal onRefusal;
  const char* meaning;  // one line for people
};

const std::vector<Row>& Rows();
const Row& RowOf(Id id);
const Row* FindRow(const std::string& name);

// The setting's value of a raw read-back result: the edges keep the low 16 bits as a
// signed word, the automatic HID flag is on or off; the others are the result as it is.
int ValueOfRead(const Row& row, int raw);

// What the library reports for the two play sounds, read together (down, then up).
struct PlaySounds {
  int down;
  int up;
};
PlaySounds ReadPlaySounds();

}  // namespace setting
