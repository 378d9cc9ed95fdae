// The library's C interface over the Library object.
#include <cstring>

#include "DeviceWatch.h"
#include "Library.h"
#include "Platform.h"
#include "ServiceLink.h"
#include "protocol/Vocabulary.h"
#include "sensilink.h"

using sensilink::Config;
using sensilink::ControllerEntry;
using sensilink::Library;
using sensilink::Settings;

namespace {

// Parameter words behind the typed per-controller settings.
using protocol::kDisplayNumberWord;
using protocol::kReportIdWord;
using protocol::kReportModeWord;
using protocol::kRightClickCountWord;

// Holds the library's lock for as long as the object lives. The lock is taken before
// InitializeOnce, so two first calls from different threads cannot initialize at the same time.
// The pointers that ByHandle and ByIndex return are used while it is held.
struct Locked {
  Locked() : guard(Library::Instance().Lock()) { Library::Instance().InitializeOnce(); }
  Library& lib() { return Library::Instance(); }
  std::lock_guard<std::recursive_mutex> guard;
};

// Gives -1 for an unknown handle or a failed read. The unsigned word is squeezed into a short, so
// values from 32768 up come back negative: 40000 reads as -25536.
short ReadTyped(SL_HANDLE handle, int word) {
  Locked l;
  ControllerEntry* e = l.lib().ByHandle(handle);
  if (!e) return -1;
  auto value = l.lib().ReadWord(*e, word);
  return value ? static_cast<short>(*value) : static_cast<short>(-1);
}

// The short's bits are written unchanged, so -1 is stored as 65535.
int WriteTyped(SL_HANDLE handle, int word, short value) {
  Locked l;
  ControllerEntry* e = l.lib().ByHandle(handle);
  if (!e) return 0;
  return l.lib().WriteWord(*e, word, static_cast<uint16_t>(value)) ? 1 : 0;
}

// The caller names the field by a pointer to member, so one locked accessor serves all the integer
// settings.
int GetSetting(int Settings::*field) {
  Locked l;
  return l.lib().Settings().Get().*field;
}

int SetSetting(int Settings::*field, int value) {
  Locked l;
  bool written = l.lib().Settings().Set(field, value);
  // Called under the same lock after each Set, whether or not it succeeded.
  l.lib().NoteStoreProblem();
  return written ? 1 : 0;
}

}  // namespace

extern "C" {

// Calls Initialize on each call, where the other functions go through InitializeOnce. Both
// arguments are ignored.
int InitialSensilink(int, int) {
  std::lock_guard<std::recursive_mutex> guard(Library::Instance().Lock());
  Library::Instance().Initialize();
  return 1;
}

int GetTouchPanels(void) {
  Locked l;
  sensilink::StartDeviceWatch();  // a program that shows the list follows device changes
  return l.lib().Count();
}

int GetHIDTouchPanels(void) {
  Locked l;
  return l.lib().HidCount();
}

int ScanSerialDevice(void) {
  Locked l;
  return l.lib().ScanSerial();
}

int ReenumDevice(void) {
  Locked l;
  return l.lib().ReenumSimulated();
}

int ScanAllDevice(void) {
  Locked l;
  // The serial scan's result is not passed on; the caller gets what ReenumSimulated returns.
  l.lib().ScanSerial();
  return l.lib().ReenumSimulated();
}

int ExecuteCalibration(const char* commandLine) {
  {
    // The companion program may use the controllers itself: the ports are free for it.
    Locked l;
    // The lock is let go right after this, so a call from another thread can open a port again
    // while the companion runs.
    l.lib().LetGoOfPorts();
  }
  // No lock held: the companion program may take minutes.
  return sensilink::RunCompanion(commandLine);
}

int ResetDevice(void) {
  Locked l;
  int reset = 0;
  for (int i = 0; i < l.lib().Count(); ++i) {
    ControllerEntry* e = l.lib().ByIndex(i);
    // Serial controllers are passed over before Open is tried, so their ports are not touched. A
    // HID controller that cannot be opened is left out of the count.
    if (!e->hid || l.lib().Open(i) == SL_INVALID_HANDLE) continue;
    if (l.lib().Command(*e, 'R', 'S')) ++reset;
  }
  return reset;
}

SL_HANDLE OpenController(int index) {
  Locked l;
  return l.lib().Open(index);
}

int CloseController(SL_HANDLE handle) {
  if (handle == SL_INVALID_HANDLE) return 0;
  Locked l;
  return l.lib().Close(handle) ? 1 : 0;
}

// A foreground exchange: the touch service holds device-change rescans back until it ends.
int SkipServicePnp(void) {
  // The service counts begins for each process, so every call needs its own EnterServicePnp: two
  // begins and one end leave the exchange running until the service's time limit drops it. The
  // result is 1 even when no service runs.
  sensilink::TellService(sensilink::kServiceExchangeBegins);
  return 1;
}
int EnterServicePnp(void) {
  sensilink::TellService(sensilink::kServiceExchangeEnds);
  return 1;
}

int SendData(SL_HANDLE handle, const unsigned char* bytes, int length) {
  if (!bytes || length <= 0) return 0;
  Locked l;
  ControllerEntry* e = l.lib().ByHandle(handle);
  if (!e) return 0;
  int sent = l.lib().Send(*e, bytes, length);
  // Errors and nothing sent both become 0; a positive result is the number Send gave, which the
  // caller should compare with length.
  return sent > 0 ? sent : 0;
}

int ReceiveData(SL_HANDLE handle, unsigned char* buffer, int length) {
  if (!buffer || length <= 0) return 0;
  Locked l;
  ControllerEntry* e = l.lib().ByHandle(handle);
  if (!e) return 0;
  int got = l.lib().Receive(*e, buffer, length);
  // Nothing received and a failed receive look the same to the caller: both give 0.
  return got > 0 ? got : 0;
}

int GetControllerName(int index, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  Locked l;
  buffer[0] = '\0';
  ControllerEntry* e = l.lib().ByIndex(index);
  if (!e) return 0;
  // A long name is cut to leave room for the terminator, and the call still returns 1: with size
  // 5, "ABCDEFG" becomes "ABCD".
  size_t n = e->name.size() < static_cast<size_t>(size - 1) ? e->name.size() : static_cast<size_t>(size - 1);
  std::memcpy(buffer, e->name.data(), n);
  buffer[n] = '\0';
  return 1;
}

int GetControllerPort(int index, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  Locked l;
  buffer[0] = '\0';
  ControllerEntry* e = l.lib().ByIndex(index);
  // A controller without a transport has no port to name, so the buffer stays an empty string. A
  // long port name is cut as in GetControllerName.
  if (!e || !e->transport) return 0;
  const std::string where = e->transport->Where();
  size_t n = where.size() < static_cast<size_t>(size - 1) ? where.size() : static_cast<size_t>(size - 1);
  std::memcpy(buffer, where.data(), n);
  buffer[n] = '\0';
  return 1;
}

// The word is handed out as the controller holds it, counted from 0; the service adds 1 to it to
// choose the display.
short GetScreenNumber(SL_HANDLE handle) { return ReadTyped(handle, kDisplayNumberWord); }
short GetReportMode(SL_HANDLE handle) { return ReadTyped(handle, kReportModeWord); }
short GetRightClickCount(SL_HANDLE handle) { return ReadTyped(handle, kRightClickCountWord); }
short GetReportID(SL_HANDLE handle) { return ReadTyped(handle, kReportIdWord); }
int SetReportMode(SL_HANDLE handle, short mode) { return WriteTyped(handle, kReportModeWord, mode); }
int SetRightClickCount(SL_HANDLE handle, short count) { return WriteTyped(handle, kRightClickCountWord, count); }
int SetReportID(SL_HANDLE handle, short reportId) { return WriteTyped(handle, kReportIdWord, reportId); }

int PermanentParameter(SL_HANDLE handle) {
  Locked l;
  ControllerEntry* e = l.lib().ByHandle(handle);
  if (!e) return 0;
  return l.lib().MakePermanent(*e) ? 1 : 0;
}

// 0: the controller takes part in the automatic HID mode (a HID controller);
// 1: it has no HID mode (serial); -1: no such handle.
int ChkAutoSetHidMode(SL_HANDLE handle) {
  Locked l;
  ControllerEntry* e = l.lib().ByHandle(handle);
  if (!e) return -1;
  return e->hid ? 0 : 1;
}

int GetDoubleClickSpeed(void) { return GetSetting(&Settings::doubleClickSpeed); }
int GetDoubleClickArea(void) { return GetSetting(&Settings::doubleClickArea); }
int SetDoubleClickSpeed(int speed) { return SetSetting(&Settings::doubleClickSpeed, speed); }
int SetDoubleClickArea(int area) { return SetSetting(&Settings::doubleClickArea, area); }

unsigned char GetSoundType(void) { return static_cast<unsigned char>(GetSetting(&Settings::soundType)); }
int SetSoundType(unsigned char type) {
  // Other types are refused before the store is touched, so the old setting stays.
  if (type != 1 && type != 2) return 0;
  return SetSetting(&Settings::soundType, type);
}
int GetSoundFrequency(void) { return GetSetting(&Settings::soundFrequency); }
int GetSoundDuration(void) { return GetSetting(&Settings::soundDuration); }
int SetSoundFrequency(int frequency) { return SetSetting(&Settings::soundFrequency, frequency); }
int SetSoundDuration(int duration) { return SetSetting(&Settings::soundDuration, duration); }
int GetPendownSound(void) { return GetSetting(&Settings::pendownSound); }
int GetPenupSound(void) { return GetSetting(&Settings::penupSound); }
// Any nonzero argument is stored as 1, so the getter gives back 0 or 1.
int SetPendownSound(unsigned char on) { return SetSetting(&Settings::pendownSound, on ? 1 : 0); }
int SetPenupSound(unsigned char on) { return SetSetting(&Settings::penupSound, on ? 1 : 0); }

// The touch service plays the touch sound and reads the sound files from the registry;
// the report mode lives in the controller, and the service reads it again.
int UpdateAudoiSound(void) {
  sensilink::TellService(sensilink::kServiceSoundFiles);
  return 1;
}
int UpdateReportMode(void) {
  sensilink::TellService(sensilink::kServiceReportMode);
  return 1;
}

int GetAutoSetHidReg(void) { return GetSetting(&Settings::autoSetHid); }
int SetAutoSetHidReg(int on) { return SetSetting(&Settings::autoSetHid, on ? 1 : 0); }

// With the automatic HID mode on, puts every HID controller into the library's HID mode
// (report ID 2 mouse, 3 digitizer), writing only where it differs. The number of HID
// controllers that are in that mode afterwards; 0 when the automatic mode is off.
int AutoSetTouchMode(void) {
  Locked l;
  if (!l.lib().Settings().Get().autoSetHid) return 0;
  const uint16_t mode = static_cast<uint16_t>(l.lib().Settings().Get().hidMode);
  int inMode = 0;
  for (int i = 0; i < l.lib().Count(); ++i) {
    ControllerEntry* e = l.lib().ByIndex(i);
    if (!e->hid || l.lib().Open(i) == SL_INVALID_HANDLE) continue;
    auto current = l.lib().ReadWord(*e, kReportIdWord);
    // A controller that does not answer is neither written to nor counted.
    if (!current) continue;
    // The write runs only when the comparison fails. A controller already in the mode counts
    // without a write, and one whose write fails does not count.
    if (*current == mode || l.lib().WriteWord(*e, kReportIdWord, mode)) ++inMode;
  }
  return inMode;
}

int GetHidModeReg(void) { return GetSetting(&Settings::hidMode); }

int FilterDriverInstallNumber(void) {
  Locked l;
  return l.lib().FilterDriverCount();
}

int GetLibraryFile(int which, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Emptied first, so an unknown file number or a path that does not fit leaves an empty string
  // behind.
  buffer[0] = '\0';
  Locked l;
  const Config& config = l.lib().GetConfig();
  std::string path;
  if (which == SL_FILE_CONFIG)
    path = config.sourcePath.empty() ? sensilink::ConfigFilePath() : config.sourcePath;
  else if (which == SL_FILE_STORE)
    path = l.lib().Settings().Path();
  else if (which == SL_FILE_TRACE)
    path = config.traceFile;
  else
    return 0;
  // Unlike the names above, a path is not cut, since a shortened one would point elsewhere. The
  // terminator needs room too: a path of 10 characters takes a size of 11.
  if (path.size() >= static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return 1;
}

}  // extern "C"
