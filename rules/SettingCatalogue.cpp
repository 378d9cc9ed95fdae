#include "rules/SettingCatalogue.h"

#include "controller/ControllerOperations.h"
#include "rules/MonitorLayout.h"
#include "rules/SettingValues.h"
#include "sensilink.h"

namespace setting {

namespace {

// ---- The steps -----------------------------------------------------------------------

int WriteWord(int controller, int word, int value) { return WriteParameter(controller, word, value); }
int ReadWord(int controller, int word) { return ReadParameter(controller, word); }
// 1 only when the controller confirmed it (CommitParameters gives 1 whatever came).
int Commit(int controller, int) { return KeepParameters(controller); }
// The automatic right click is made to last with 'P''L', not with the permanent store.
int SendPl(int controller, int) { return SendPlCommand(controller); }

int WriteSoundType(int, int, int value) { return SetSoundType(static_cast<unsigned char>(value)); }
int ReadSoundType(int, int) { return GetSoundType(); }
int WriteSoundDuration(int, int, int value) { return SetSoundDuration(value); }
int ReadSoundDuration(int, int) { return GetSoundDuration(); }
int WriteSoundFrequency(int, int, int value) { return SetSoundFrequency(value); }
int ReadSoundFrequency(int, int) { return GetSoundFrequency(); }

int WritePlaySounds(PlaySoundWrite::Setter box, int value) {
  const PlayClickWrites writes = WritesForPlayClick(box, value != 0);
  for (int i = 0; i < writes.count; ++i) {
    const PlaySoundWrite& call = writes.calls[i];
    if (call.setter == PlaySoundWrite::PenDown)
      SetPendownSound(call.value);
    else
      SetPenupSound(call.value);
  }
  return 1;
}
int WriteSoundDown(int, int, int value) { return WritePlaySounds(PlaySoundWrite::PenDown, value); }
int WriteSoundUp(int, int, int value) { return WritePlaySounds(PlaySoundWrite::PenUp, value); }
int ReadSoundDown(int, int) {
  const PlaySounds held = ReadPlaySounds();
  return ViewForPlaySounds(held.down, held.up).downChecked ? 1 : 0;
}
int ReadSoundUp(int, int) {
  const PlaySounds held = ReadPlaySounds();
  return ViewForPlaySounds(held.down, held.up).upChecked ? 1 : 0;
}

// The double-click settings are the library's; with a controller they are changed inside
// its service bracket, as the pages do, and the controller is told to keep its parameters.
int WriteDoubleClickSpeedStep(int controller, int, int value) {
  return controller < 0 ? SetDoubleClickSpeed(value) : WriteDoubleClickSpeed(controller, value);
}
int ReadDoubleClickSpeedStep(int controller, int) {
  return controller < 0 ? GetDoubleClickSpeed() : ReadDoubleClickSpeed(controller);
}
int WriteDoubleClickAreaStep(int controller, int, int value) {
  return controller < 0 ? SetDoubleClickArea(value) : WriteDoubleClickArea(controller, value);
}
int ReadDoubleClickAreaStep(int controller, int) {
  return controller < 0 ? GetDoubleClickArea() : ReadDoubleClickArea(controller);
}

int WriteHidAuto(int, int, int value) { return SetAutoSetHidReg(value != 0 ? 1 : 0); }
// The library applies the flag to its HID controllers at once.
int ApplyHidAuto(int, int) { return AutoSetTouchMode(); }
int ReadHidAuto(int, int) { return GetAutoSetHidReg(); }

int WriteTouchMode(int controller, int, int value) { return WriteReportMode(controller, static_cast<short>(value)); }
int ReadTouchMode(int controller, int) { return ReadReportMode(controller); }

int WriteRightClickTime(int controller, int, int value) {
  return WriteRightClickCount(controller, static_cast<short>(value));
}
int ReadRightClickTime(int controller, int) { return ReadRightClickCount(controller); }

// In the automatic HID mode the library chooses the report ID; otherwise the chosen one
// is written and kept at once.
int WriteHidMode(int controller, int, int value) {
  if (!HidChoiceWritesReportId(GetAutoSetHidReg())) return AutoSetTouchMode();
  const int written = WriteReportId(controller, static_cast<short>(value));
  CommitParameters(controller);
  return written;
}
int ReadHidMode(int controller, int) { return ReadReportId(controller); }

int ReadDisplay(int controller, int) { return ReadScreenNumber(controller); }

// ---- The encodings -------------------------------------------------------------------

const std::vector<Choice> kOnOff = {{"off", 0}, {"on", 1}};

std::vector<Choice> SensitivityChoices() {
  std::vector<Choice> items;
  for (int item = 0; item < kSenseLevelItems; ++item) {
    static const std::string kTexts[kSenseLevelItems] = {"100", "200", "300", "400", "600", "800", "1000"};
    items.push_back({kTexts[item].c_str(), ItemToSenseLevel(item)});
  }
  return items;
}

Row Library(Id id, const char* name, const char* where, Kind kind, std::vector<Choice> choices, SliderRange range,
            Write write, Step readBack, const char* meaning) {
  return Row{id,
             name,
             Scope::Library,
             where,
             -1,
             1,
             kind,
             std::move(choices),
             range.min,
             range.max,
             0,
             write,
             nullptr,
             readBack,
             nullptr,
             OnRefusal::Continue,
             meaning};
}

Row Edge(Id id, const char* name, int word, const char* where, const char* meaning) {
  return Row{id,          name,     Scope::Controller, where,           word,   1,
             Kind::Range, {},       kEdgeMinPercent,   kEdgeMaxPercent, 0,      WriteWord,
             Commit,      ReadWord, nullptr,           OnRefusal::Stop, meaning};
}

std::vector<Row> BuildRows() {
  using protocol::kDisplayNumberWord;
  return {
      Library(Id::SoundType, "sound-type", "SetSoundType / GetSoundType", Kind::Choices,
              {{"buzzer", kSoundTypeBuzzer}, {"media", kSoundTypeMedia}}, {}, WriteSoundType, ReadSoundType,
              "touch sound: the buzzer or the media sound files"),
      Library(Id::SoundDuration, "sound-duration", "SetSoundDuration / GetSoundDuration", Kind::Range, {},
              kDurationRange, WriteSoundDuration, ReadSoundDuration, "buzzer duration in ms"),
      Library(Id::SoundFrequency, "sound-frequency", "SetSoundFrequency / GetSoundFrequency", Kind::Range, {},
              kFrequencyRange, WriteSoundFrequency, ReadSoundFrequency, "buzzer frequency in Hz"),
      Library(Id::SoundDown, "sound-down", "SetPendownSound (on: SetPenupSound 0) / GetPendownSound, GetPenupSound",
              Kind::Choices, kOnOff, {}, WriteSoundDown, ReadSoundDown, "sound when a touch begins"),
      Library(Id::SoundUp, "sound-up", "SetPenupSound (on: SetPendownSound 0) / GetPendownSound, GetPenupSound",
              Kind::Choices, kOnOff, {}, WriteSoundUp, ReadSoundUp,
              "sound when a touch ends (not together with sound-down)"),
      Row{Id::DoubleClickSpeed,
          "double-click-speed",
          Scope::Library,
          "SetDoubleClickSpeed / GetDoubleClickSpeed (in the controller's service bracket)",
          -1,
          1,
          Kind::Range,
          {},
          kDoubleClickSpeedRange.min,
          kDoubleClickSpeedRange.max,
          0,
          WriteDoubleClickSpeedStep,
          Commit,
          ReadDoubleClickSpeedStep,
          nullptr,
          OnRefusal::Continue,
          "double-click speed (slow..fast)"},
      Row{Id::DoubleClickArea,
          "double-click-area",
          Scope::Library,
          "SetDoubleClickArea / GetDoubleClickArea (in the controller's service bracket)",
          -1,
          1,
          Kind::Range,
          {},
          kDoubleClickAreaRange.min,
          kDoubleClickAreaRange.max,
          0,
          WriteDoubleClickAreaStep,
          Commit,
          ReadDoubleClickAreaStep,
          nullptr,
          OnRefusal::Continue,
          "double-click area (small..large)"},
      Row{Id::HidAuto, "hid-auto", Scope::Library, "SetAutoSetHidReg, AutoSetTouchMode / GetAutoSetHidReg", -1, 1,
          Kind::Choices, kOnOff, 0, 0, 0, WriteHidAuto, ApplyHidAuto, ReadHidAuto, nullptr, OnRefusal::Continue,
          "the library chooses the HID mode of HID controllers"},
      Row{Id::TouchMode,
          "touch-mode",
          Scope::Controller,
          "SetReportMode / GetReportMode (word 51)",
          protocol::kReportModeWord,
          1,
          Kind::Choices,
          {{"drawing", kReportModeDrawing}, {"button", kReportModeButton}},
          0,
          0,
          0,
          WriteTouchMode,
          Commit,
          ReadTouchMode,
          UpdateReportMode,
          OnRefusal::Continue,
          "touch mode"},
      Row{Id::RightClick, "right-click", Scope::Controller, "word 56, kept with 'P''L'",
          protocol::kRightClickEnableWord, 1, Kind::Choices, kOnOff, 0, 0, 0, WriteWord, SendPl, ReadWord, nullptr,
          OnRefusal::Continue, "automatic right click"},
      Row{Id::RightClickTime,
          "right-click-time",
          Scope::Controller,
          "SetRightClickCount / GetRightClickCount (word 53)",
          protocol::kRightClickCountWord,
          1,
          Kind::Range,
          {},
          kRightClickTimeRange.min,
          kRightClickTimeRange.max,
          0,
          WriteRightClickTime,
          Commit,
          ReadRightClickTime,
          nullptr,
          OnRefusal::Continue,
          "time a touch is held for a right click"},
      Edge(Id::EdgeTop, "edge-up", protocol::kTopEdgeWord, "word 73, signed",
           "edge compensation of the upper edge in percent"),
      Edge(Id::EdgeBottom, "edge-bottom", protocol::kBottomEdgeWord, "word 72, signed",
           "edge compensation of the bottom edge in percent"),
      Edge(Id::EdgeRight, "edge-right", protocol::kRightEdgeWord, "word 70, signed",
           "edge compensation of the right edge in percent"),
      Edge(Id::EdgeLeft, "edge-left", protocol::kLeftEdgeWord, "word 71, signed",
           "edge compensation of the left edge in percent"),
      Row{Id::Sensitivity, "sensitivity", Scope::Controller, "word 62", protocol::kSenseLevelWord, 1, Kind::Choices,
          SensitivityChoices(), 0, 0, 0, WriteWord, Commit, ReadWord, nullptr, OnRefusal::Stop,
          "sensitivity (100 lowest, 600 normal, 1000 highest)"},
      Row{Id::HidMode,
          "hid-mode",
          Scope::Controller,
          "SetReportID and the permanent store, or AutoSetTouchMode in the automatic mode / GetReportID (word 69)",
          protocol::kReportIdWord,
          1,
          Kind::Choices,
          {{"mouse", kHidModeMouse}, {"digitizer", kHidModeDigitizer}},
          0,
          0,
          0,
          WriteHidMode,
          nullptr,
          ReadHidMode,
          nullptr,
          OnRefusal::Continue,
          "HID report mode while hid-auto is off"},
      Row{Id::Display,
          "display",
          Scope::Controller,
          "word 55 / GetScreenNumber",
          kDisplayNumberWord,
          1,
          Kind::Range,
          {},
          1,
          monitor::kMaxEntries,
          1,
          WriteWord,
          Commit,
          ReadDisplay,
          nullptr,
          OnRefusal::Stop,
          "display number, as the General page lists it"},
      Row{Id::Linearization,
          "linearization",
          Scope::Controller,
          "words 0..49",
          0,
          kLinearizationWords,
          Kind::Words,
          {},
          0,
          0xFFFF,
          0,
          WriteWord,
          Commit,
          ReadWord,
          nullptr,
          OnRefusal::Stop,
          "the 50 words of the linearization table (X0 Y0 X1 Y1 .. X24 Y24)"},
  };
}

}  // namespace

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = BuildRows();
  return rows;
}

const Row& RowOf(Id id) { return Rows().at(static_cast<size_t>(id)); }

const Row* FindRow(const std::string& name) {
  for (const Row& row : Rows())
    if (name == row.name) return &row;
  return nullptr;
}

int ValueOfRead(const Row& row, int raw) {
  switch (row.id) {
    case Id::EdgeTop:
    case Id::EdgeBottom:
    case Id::EdgeRight:
    case Id::EdgeLeft:
      return EdgeWordFromRead(raw);
    case Id::HidAuto:
      return raw != 0 ? 1 : 0;
    default:
      return raw;
  }
}

PlaySounds ReadPlaySounds() {
  const int down = GetPendownSound();
  return PlaySounds{down, GetPenupSound()};
}

}  // namespace setting
