// Recording stand-in for the sensilink library: every function of the library's
// header, logging its call and answering from the current script.
#include "Recorder.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "protocol/Vocabulary.h"

namespace sensilink_recorder {
namespace {

struct State {
  Script script;
  std::vector<std::string> calls;
  std::vector<ReceiveRecord> receives;
  std::vector<Bytes> sent;
  std::string firmwareReplies;  // answered by the firmware, not yet received
};

State& state() {
  static State s;
  return s;
}

template <typename... Args>
std::string Join(const Args&... args) {
  std::ostringstream out;
  bool first = true;
  ((out << (first ? "" : ", ") << args, first = false), ...);
  return out.str();
}

template <typename... Args>
void Log(const char* name, const Args&... args) {
  state().calls.push_back(std::string(name) + "(" + Join(args...) + ")");
}

long long H(SL_HANDLE handle) { return static_cast<long long>(handle); }

}  // namespace

void Reset() { state() = State{}; }

Script& CurrentScript() { return state().script; }

std::vector<std::string> Calls() { return state().calls; }

std::vector<std::string> CallNames() {
  std::vector<std::string> names;
  for (const auto& call : state().calls) names.push_back(call.substr(0, call.find('(')));
  return names;
}

void ClearCalls() { state().calls.clear(); }

void Note(const std::string& line) { state().calls.push_back(line); }

std::vector<ReceiveRecord> Receives() { return state().receives; }

std::vector<Bytes> Sent() { return state().sent; }

int SentCount(const std::string& frameText) {
  Bytes frame{static_cast<unsigned char>(protocol::kSoh)};
  frame.insert(frame.end(), frameText.begin(), frameText.end());
  frame.push_back(static_cast<unsigned char>(protocol::kCr));
  return static_cast<int>(std::count(state().sent.begin(), state().sent.end(), frame));
}

touchsim::ControllerSetup BlankController() {
  touchsim::ControllerSetup setup;
  for (int word = 0; word < protocol::kWordCount; ++word) setup.words[word] = 0;
  return setup;
}

std::string HexBytes(const unsigned char* bytes, int length) {
  std::string text;
  char pair[4];
  for (int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
    if (i) text += ' ';
    text += pair;
  }
  return text;
}

}  // namespace sensilink_recorder

using namespace sensilink_recorder;

namespace {
Script& S() { return CurrentScript(); }
template <typename T, typename V>
int Store(T& field, V value) {
  if (S().settersStore) field = static_cast<T>(value);
  return S().setterResult;
}

int CopyIndexedText(const std::map<int, std::string>& texts, int index, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  auto it = texts.find(index);
  std::string text = it == texts.end() ? std::string() : it->second;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return 1;
}
}  // namespace

extern "C" {

int InitialSensilink(int reserved, int flags) {
  Log("InitialSensilink", reserved, flags);
  return S().initialResult;
}
int GetTouchPanels(void) {
  Log("GetTouchPanels");
  return S().touchPanels;
}
int GetHIDTouchPanels(void) {
  Log("GetHIDTouchPanels");
  return S().hidTouchPanels;
}
int ScanSerialDevice(void) {
  Log("ScanSerialDevice");
  return S().scanResult;
}
int ReenumDevice(void) {
  Log("ReenumDevice");
  return S().scanResult;
}
int ScanAllDevice(void) {
  Log("ScanAllDevice");
  return S().scanResult;
}
int ExecuteCalibration(const char* commandLine) {
  Log("ExecuteCalibration", commandLine ? commandLine : "(null)");
  return S().executeCalibrationResult;
}
int ResetDevice(void) {
  Log("ResetDevice");
  return S().resetDeviceResult;
}

SL_HANDLE OpenController(int index) {
  Log("OpenController", index);
  return S().open ? S().open(index) : S().openResult;
}
int CloseController(SL_HANDLE handle) {
  Log("CloseController", H(handle));
  return S().closeResult;
}
int SkipServicePnp(void) {
  Log("SkipServicePnp");
  return 1;
}
int EnterServicePnp(void) {
  Log("EnterServicePnp");
  return 1;
}
int SendData(SL_HANDLE handle, const unsigned char* bytes, int length) {
  int n = (bytes && length > 0) ? length : 0;
  Log("SendData", H(handle), HexBytes(bytes, n));
  state().sent.emplace_back(bytes, bytes + n);
  if (S().firmware && n > 0) state().firmwareReplies += S().firmware->Feed(bytes, static_cast<size_t>(n));
  return S().sendResult == -1 ? n : S().sendResult;
}
int ReceiveData(SL_HANDLE handle, unsigned char* buffer, int length) {
  Log("ReceiveData", H(handle), length);
  bool zeroed = true;
  for (int i = 0; buffer && i < length; ++i) zeroed = zeroed && buffer[i] == 0;
  state().receives.push_back({length, zeroed});
  Bytes reply;
  if (!S().replies.empty()) {
    reply = S().replies.front();
    S().replies.pop_front();
  } else if (S().replyFunction) {
    static const Bytes none;
    reply = S().replyFunction(handle, state().sent.empty() ? none : state().sent.back(), length);
  } else if (S().firmware) {
    std::string& waiting = state().firmwareReplies;
    const size_t cr = waiting.find(protocol::kCr);
    const size_t n =
        std::min(cr == std::string::npos ? waiting.size() : cr + 1, static_cast<size_t>(std::max(length, 0)));
    reply.assign(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
    waiting.erase(0, n);
  }
  int n = buffer ? std::min<int>(static_cast<int>(reply.size()), std::max(length, 0)) : 0;
  if (n > 0) std::memcpy(buffer, reply.data(), n);
  return n;
}

int GetControllerName(int index, char* buffer, int size) {
  Log("GetControllerName", index, size);
  return CopyIndexedText(S().controllerNames, index, buffer, size);
}
int GetControllerPort(int index, char* buffer, int size) {
  Log("GetControllerPort", index, size);
  return CopyIndexedText(S().controllerPorts, index, buffer, size);
}
short GetScreenNumber(SL_HANDLE handle) {
  Log("GetScreenNumber", H(handle));
  return S().screenNumber;
}
short GetReportMode(SL_HANDLE handle) {
  Log("GetReportMode", H(handle));
  return S().reportMode;
}
short GetRightClickCount(SL_HANDLE handle) {
  Log("GetRightClickCount", H(handle));
  return S().rightClickCount;
}
short GetReportID(SL_HANDLE handle) {
  Log("GetReportID", H(handle));
  return S().reportId;
}
int SetReportMode(SL_HANDLE handle, short mode) {
  Log("SetReportMode", H(handle), mode);
  return Store(S().reportMode, mode);
}
int SetRightClickCount(SL_HANDLE handle, short count) {
  Log("SetRightClickCount", H(handle), count);
  return Store(S().rightClickCount, count);
}
int SetReportID(SL_HANDLE handle, short reportId) {
  Log("SetReportID", H(handle), reportId);
  return Store(S().reportId, reportId);
}
int PermanentParameter(SL_HANDLE handle) {
  Log("PermanentParameter", H(handle));
  return S().setterResult;
}
int ChkAutoSetHidMode(SL_HANDLE handle) {
  Log("ChkAutoSetHidMode", H(handle));
  return S().chkAutoSetHidMode;
}

int GetDoubleClickSpeed(void) {
  Log("GetDoubleClickSpeed");
  return S().doubleClickSpeed;
}
int GetDoubleClickArea(void) {
  Log("GetDoubleClickArea");
  return S().doubleClickArea;
}
int SetDoubleClickSpeed(int speed) {
  Log("SetDoubleClickSpeed", speed);
  return Store(S().doubleClickSpeed, speed);
}
int SetDoubleClickArea(int area) {
  Log("SetDoubleClickArea", area);
  return Store(S().doubleClickArea, area);
}
unsigned char GetSoundType(void) {
  Log("GetSoundType");
  return S().soundType;
}
int SetSoundType(unsigned char type) {
  Log("SetSoundType", static_cast<int>(type));
  return Store(S().soundType, type);
}
int GetSoundFrequency(void) {
  Log("GetSoundFrequency");
  return S().soundFrequency;
}
int GetSoundDuration(void) {
  Log("GetSoundDuration");
  return S().soundDuration;
}
int SetSoundFrequency(int frequency) {
  Log("SetSoundFrequency", frequency);
  return Store(S().soundFrequency, frequency);
}
int SetSoundDuration(int duration) {
  Log("SetSoundDuration", duration);
  return Store(S().soundDuration, duration);
}
int GetPendownSound(void) {
  Log("GetPendownSound");
  return S().pendownSound;
}
int GetPenupSound(void) {
  Log("GetPenupSound");
  return S().penupSound;
}
int SetPendownSound(unsigned char on) {
  Log("SetPendownSound", static_cast<int>(on));
  return Store(S().pendownSound, on);
}
int SetPenupSound(unsigned char on) {
  Log("SetPenupSound", static_cast<int>(on));
  return Store(S().penupSound, on);
}
int UpdateAudoiSound(void) {
  Log("UpdateAudoiSound");
  return S().setterResult;
}
int UpdateReportMode(void) {
  Log("UpdateReportMode");
  return S().setterResult;
}
int GetAutoSetHidReg(void) {
  Log("GetAutoSetHidReg");
  return S().autoSetHidReg;
}
int SetAutoSetHidReg(int on) {
  Log("SetAutoSetHidReg", on);
  return Store(S().autoSetHidReg, on);
}
int AutoSetTouchMode(void) {
  Log("AutoSetTouchMode");
  return S().setterResult;
}
int GetHidModeReg(void) {
  Log("GetHidModeReg");
  return S().hidModeReg;
}
int FilterDriverInstallNumber(void) {
  Log("FilterDriverInstallNumber");
  return S().filterDriverInstallNumber;
}
int GetLibraryFile(int which, char* buffer, int size) {
  Log("GetLibraryFile", which, size);
  if (buffer && size > 0) buffer[0] = '\0';
  return 0;
}

}  // extern "C"
