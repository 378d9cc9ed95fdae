#include "ControllerOperations.h"

#include <cstring>

#include "Protocol.h"
#include "sensilink.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Outcome of the first two steps of a ServiceBracket.
enum class Opened { Yes, OutOfRange, Failed };

// Written without index + 1, which would overflow for the largest index.
bool InRange(int index) { return index >= 0 && GetTouchPanels() > index; }

// ServiceBracket: index check, OpenController, SkipServicePnp, `step`, EnterServicePnp.
// `opened` receives what OpenController returned, when it was reached (the double-click
// operations close whatever it returned).
template <typename Step>
Opened Bracket(int index, Step step, SL_HANDLE* opened = nullptr) {
  if (!InRange(index)) return Opened::OutOfRange;
  SL_HANDLE handle = OpenController(index);
  if (opened) *opened = handle;
  if (handle == SL_INVALID_HANDLE) return Opened::Failed;
  SkipServicePnp();
  step(handle);
  EnterServicePnp();
  return Opened::Yes;
}

template <typename Get>
int ReadTyped(int index, int failure, Get get) {
  int value = failure;
  if (Bracket(index, [&](SL_HANDLE h) { value = static_cast<int>(get(h)); }) != Opened::Yes) return failure;
  return value;
}

template <typename Set>
int WriteTyped(int index, Set set) {
  return Bracket(index, set) == Opened::Yes ? 1 : 0;
}

// The double-click operations: bracket, then CloseController on whatever
// OpenController returned, also -1; nothing to close when the range check failed.
template <typename Step>
Opened BracketThenClose(int index, Step step) {
  SL_HANDLE handle = SL_INVALID_HANDLE;
  Opened opened = Bracket(index, step, &handle);
  if (opened != Opened::OutOfRange) CloseController(handle);
  return opened;
}

// ANSI text (zero-terminated within `ansiSize`) into a UTF-16 buffer of `wideSize`.
void AnsiToWide(const char* ansi, int ansiSize, wchar_t* wide, int wideSize) {
  int length = 0;
  while (length < ansiSize && ansi[length]) ++length;
#ifdef _WIN32
  int written = length ? MultiByteToWideChar(CP_ACP, 0, ansi, length, wide, wideSize - 1) : 0;
  if (written < 0) written = 0;
  wide[written] = 0;
#else
  if (length > wideSize - 1) length = wideSize - 1;
  for (int i = 0; i < length; ++i) wide[i] = static_cast<unsigned char>(ansi[i]);
  wide[length] = 0;
#endif
}

constexpr int kNameBuffer = 20;

}  // namespace

int ReadScreenNumber(int index) { return ReadTyped(index, -1, GetScreenNumber); }
int ReadReportMode(int index) { return ReadTyped(index, -1, GetReportMode); }
int ReadRightClickCount(int index) { return ReadTyped(index, 0, GetRightClickCount); }
int ReadReportId(int index) { return ReadTyped(index, -1, GetReportID); }

int WriteReportMode(int index, short mode) {
  return WriteTyped(index, [mode](SL_HANDLE h) { SetReportMode(h, mode); });
}
int WriteRightClickCount(int index, short count) {
  return WriteTyped(index, [count](SL_HANDLE h) { SetRightClickCount(h, count); });
}
int WriteReportId(int index, short reportId) {
  return WriteTyped(index, [reportId](SL_HANDLE h) { SetReportID(h, reportId); });
}

int ReadDoubleClickSpeed(int index) {
  int value = 0;
  return BracketThenClose(index, [&](SL_HANDLE) { value = GetDoubleClickSpeed(); }) == Opened::Yes ? value : 0;
}
int ReadDoubleClickArea(int index) {
  int value = 0;
  return BracketThenClose(index, [&](SL_HANDLE) { value = GetDoubleClickArea(); }) == Opened::Yes ? value : 0;
}
int WriteDoubleClickSpeed(int index, int speed) {
  BracketThenClose(index, [speed](SL_HANDLE) { SetDoubleClickSpeed(speed); });
  return 1;
}
int WriteDoubleClickArea(int index, int area) {
  BracketThenClose(index, [area](SL_HANDLE) { SetDoubleClickArea(area); });
  return 1;
}

int WriteParameter(int index, int parameterIndex, int value) {
  if (!IsParameterIndex(parameterIndex)) return 0;
  bool acknowledged = true;
  Bracket(index, [&](SL_HANDLE h) { acknowledged = ExchangeSp(h, parameterIndex, static_cast<uint16_t>(value)); });
  return acknowledged ? 1 : 0;
}

int ReadParameter(int index, int parameterIndex) {
  if (!IsParameterIndex(parameterIndex)) return -1;
  int result = 1;
  Bracket(index, [&](SL_HANDLE h) {
    uint16_t word = 0;
    result = ExchangeGp(h, parameterIndex, &word) ? word : -1;
  });
  return result;
}

int SendPlCommand(int index) {
  bool acknowledged = true;
  Bracket(index, [&](SL_HANDLE h) { acknowledged = ExchangePl(h); });
  return acknowledged ? 1 : 0;
}

int ResetController(int index) {
  bool acknowledged = false;
  Bracket(index, [&](SL_HANDLE h) { acknowledged = ExchangeRs(h); });
  return acknowledged ? 1 : 0;
}

int ReadFirmwareVersion(int index, char* buffer) {
  bool answered = true;
  Bracket(index, [&](SL_HANDLE h) {
    if (buffer) std::memset(buffer, 0, kIdentityBuffer);
    char text[kIdentityBuffer] = {};
    answered = ExchangeOi(h, text);
    if (answered && buffer) std::memcpy(buffer, text, kIdentityBuffer);
  });
  return answered ? 1 : 0;
}

int KeepParameters(int index) {
  if (index < 0 || GetTouchPanels() <= index) return 0;
  SL_HANDLE handle = OpenController(index);
  if (handle == SL_INVALID_HANDLE) return 0;
  int mode = 0;
  if (GetAutoSetHidReg() != 0 && ChkAutoSetHidMode(handle) == 0) {
    mode = GetHidModeReg();
    if (mode == protocol::kReportIdDigitizer) SetReportID(handle, protocol::kReportIdMouse);
  }
  const int kept = PermanentParameter(handle) == 1 ? 1 : 0;
  if (mode == protocol::kReportIdDigitizer) SetReportID(handle, protocol::kReportIdDigitizer);
  return kept;
}

int CommitParameters(int index) {
  if (index < 0) return 0;
  KeepParameters(index);
  return 1;
}

int ReadControllerName(int index, wchar_t* buffer) {
  if (!buffer) return 1;
  for (int i = 0; i < 4; ++i) buffer[i] = 0;
  char name[kNameBuffer + 1] = {};  // one spare byte keeps a full 20-byte name terminated
  GetControllerName(index, name, kNameBuffer);
  name[kNameBuffer - 1] = 0;
  AnsiToWide(name, kNameBuffer, buffer, kNameBuffer);
  return 1;
}

int GetFirmwareVersionText(int index, wchar_t* buffer) {
  if (buffer)
    for (int i = 0; i < 4; ++i) buffer[i] = 0;
  char text[kIdentityBuffer] = {};
  int result = ReadFirmwareVersion(index, text);
  if (result && buffer) AnsiToWide(text, kIdentityBuffer, buffer, kIdentityBuffer);
  return result;
}
