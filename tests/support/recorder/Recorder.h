// Recording stand-in for the sensilink library.
//
// Linked in place of the real library (same functions, plain declarations), it
// appends every library call to a call log and answers from a script:
//
//   sensilink_recorder::Reset();                       // empty log, default script
//   sensilink_recorder::CurrentScript().touchPanels = 2;
//   sensilink_recorder::CurrentScript().replies.push_back({0x01, '0', 0x0D});
//   ... code under test ...
//   EXPECT_EQ(sensilink_recorder::Calls(), (std::vector<std::string>{
//       "GetTouchPanels()", "OpenController(0)", "SkipServicePnp()", ...}));
//
// Log format: Name(arg, arg, ...). Integers are decimal, handles are their integer
// value (-1 for the invalid handle), byte strings (SendData) are uppercase hex pairs
// separated by blanks, ReceiveData shows the length asked, text arguments
// (ExecuteCalibration) stand as they are, GetControllerName shows index and size.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sensilink.h"
#include "touchsim/FirmwareModel.h"

namespace sensilink_recorder {

using Bytes = std::vector<unsigned char>;

struct Script {
  // Discovery.
  int touchPanels = 1;
  int hidTouchPanels = 0;

  // OpenController: when `open` is set it decides; otherwise `openResult` is returned
  // for every index (SL_INVALID_HANDLE to make every open fail).
  SL_HANDLE openResult = 100;
  std::function<SL_HANDLE(int index)> open;

  // ReceiveData: the front of `replies` is consumed by each call (an empty entry is
  // a silent controller); when the queue is empty, `replyFunction` answers (given the
  // handle, the bytes of the last SendData and the length asked); with neither, the
  // `firmware` does when there is one, else nothing arrives. At most the length asked
  // is copied; the result is the count.
  std::deque<Bytes> replies;
  std::function<Bytes(SL_HANDLE handle, const Bytes& lastSent, int length)> replyFunction;
  // A controller of the firmware model behind the raw channel (not owned): every
  // SendData is fed to it, and ReceiveData hands out what it answered, as the library
  // does, up to and including the first CR.
  touchsim::Controller* firmware = nullptr;

  // GetControllerName: the name for an index (missing index: empty name). Copied
  // with its terminator, cut to size - 1 characters.
  std::map<int, std::string> controllerNames;
  // GetControllerPort: the port for an index, as GetControllerName (missing: empty).
  std::map<int, std::string> controllerPorts;

  // Getter values. When `settersStore` is true, each Set... call stores its value
  // so that the matching Get... returns it afterwards.
  bool settersStore = true;
  short screenNumber = 0;
  short reportMode = 0;
  short rightClickCount = 0;
  short reportId = 2;
  int chkAutoSetHidMode = 0;
  int doubleClickSpeed = 0;
  int doubleClickArea = 0;
  unsigned char soundType = 1;
  int soundFrequency = 0;
  int soundDuration = 0;
  int pendownSound = 0;
  int penupSound = 0;
  int autoSetHidReg = 0;
  int hidModeReg = 0;
  int filterDriverInstallNumber = 0;

  // Results of calls whose value callers may look at (or may not).
  int initialResult = 1;
  int scanResult = 1;  // ScanSerialDevice, ReenumDevice, ScanAllDevice
  int executeCalibrationResult = 1;
  int resetDeviceResult = 1;
  int setterResult = 1;  // every Set..., PermanentParameter, Update...
  int sendResult = -1;   // SendData: -1 means "the length sent"
  int closeResult = 1;
};

// Clears the call log and the receive records and restores the default script.
void Reset();

// The script in force; change its fields between Reset() and the code under test.
Script& CurrentScript();

// The call log, oldest first.
std::vector<std::string> Calls();
// Only the function names of the call log ("OpenController", ...).
std::vector<std::string> CallNames();
// Empties the call log only (the script stays).
void ClearCalls();
// Appends a line of the test's own to the call log (e.g. a pause the test injected),
// so that it shows up in order among the library calls.
void Note(const std::string& line);

// One record per ReceiveData call: the length asked and whether the caller's buffer
// held only zero bytes (over that length) when the call came in.
struct ReceiveRecord {
  int length;
  bool bufferWasZeroed;
};
std::vector<ReceiveRecord> Receives();

// Every byte string passed to SendData, oldest first.
std::vector<Bytes> Sent();

// How many SendData byte strings were exactly this frame ("PL" -> SOH P L CR).
int SentCount(const std::string& frameText);

// A serial controller of the firmware model with every parameter word zero, so that a
// test names every word it relies on.
touchsim::ControllerSetup BlankController();

// Formats bytes the way the log does: "01 53 50 0D".
std::string HexBytes(const unsigned char* bytes, int length);

}  // namespace sensilink_recorder
