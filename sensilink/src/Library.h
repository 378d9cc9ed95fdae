// The library's state behind the C interface: configuration, the controllers found,
// the simulated controllers, the settings store and the trace.
#ifndef SENSILINK_LIBRARY_H
#define SENSILINK_LIBRARY_H

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Config.h"
#include "Store.h"
#include "Trace.h"
#include "TracedLine.h"
#include "Transport.h"
#include "touchsim/FirmwareModel.h"

namespace sensilink {

// Attempts the library makes for its own typed exchanges.
constexpr int kTypedAttempts = 2;

struct ServiceController;  // ServicePipe.h

struct ControllerEntry {
  intptr_t handle = 0;  // unique for the life of the process
  std::string name;
  bool hid = false;
  bool simulated = false;
  // Counted by FilterDriverInstallNumber: a simulated HID controller as configured; one
  // of our real HID controllers always (it needs no filter driver).
  bool filterDriver = false;
  bool viaService = false;  // reached through the touch service's pipe
  std::unique_ptr<Transport> transport;
  LineMemory line;
};

// What an exchange brought: whether a reply was accepted, and the last reply that came
// (empty when none did).
struct Answer {
  bool accepted = false;
  std::string reply;
};

struct SimulatedController {
  std::shared_ptr<touchsim::Controller> model;
  bool filterDriver = true;
};

class Library {
 public:
  static Library& Instance();
  std::recursive_mutex& Lock() { return m_mutex; }

  // Reads the configuration, store and trace anew and enumerates everything.
  void Initialize();
  void InitializeOnce();
  // Initializes with a configuration given directly (for the library's own tests).
  void InitializeWith(const Config& config);

  // Probes the configured ports again; while the touch service runs, takes its list
  // instead (after it rescanned, when fresh).
  int ScanSerial(bool fresh = true);
  // The ports the last probe found busy (held by somebody else), and a probe of those
  // alone: the controllers it finds join the list, the others stay as they are.
  const std::vector<std::string>& BusyPorts() const { return m_busyPorts; }
  int ProbeBusyPorts();
  // A device change (DeviceWatch.h): while the touch service runs, its list; otherwise the
  // controllers whose ports went are dropped and the new ports probed (RescanChangedPorts).
  // True when the list changed. Controllers that stay keep their handles.
  bool FollowDeviceChange();
  int RescanChangedPorts();
  // Enumerates the HID controllers (ReenumHid) and lists the simulated ones that are
  // plugged in.
  int ReenumSimulated();
  // The one HID enumeration of a rescan: our HID controllers, listed after the serial
  // ones; one still present keeps its entry and handle, a new one is asked its identity
  // and name. Not in the touch service, which serves serial controllers only.
  int ReenumHid();
  // Hands every serial port over to whichever program asks next (the ports are claimed
  // back at their next exchange).
  void LetGoOfPorts();
  int Count() const { return static_cast<int>(m_entries.size()); }
  int HidCount() const;
  int FilterDriverCount() const;

  ControllerEntry* ByIndex(int index);
  ControllerEntry* ByHandle(intptr_t handle);
  intptr_t Open(int index);
  bool Close(intptr_t handle);

  int Send(ControllerEntry& entry, const uint8_t* bytes, int length);
  int Receive(ControllerEntry& entry, uint8_t* buffer, int length);

  // One request, sent again until accept takes its reply or the attempts are used up;
  // a line that is gone ends it at once (more attempts would only wait).
  Answer Ask(ControllerEntry& entry, std::string_view request, const std::function<bool(std::string_view)>& accept,
             int attempts = kTypedAttempts);
  std::optional<uint16_t> ReadWord(ControllerEntry& entry, int index);
  bool WriteWord(ControllerEntry& entry, int index, uint16_t value);
  bool Command(ControllerEntry& entry, char a, char b);
  // 'W''P'; a refusal is named in the trace.
  bool MakePermanent(ControllerEntry& entry);

  Store& Settings() { return m_store; }
  void NoteStoreProblem();  // in the trace, when the store's last load or change failed
  const Config& GetConfig() const { return m_config; }
  Trace& GetTrace() { return m_trace; }
  std::shared_ptr<touchsim::Controller> SimulatedModel(const std::string& name) const;

 private:
  std::vector<int> BaudsToTry(const std::string& port) const;
  std::vector<std::string> SerialPortsToProbe() const;
  std::vector<std::unique_ptr<ControllerEntry>> ProbeSerialPorts(const std::vector<std::string>& ports);
  static bool IsSerial(const ControllerEntry& e);
  TracedLine Line(ControllerEntry& entry);
  int AdoptServiceControllers(const std::vector<ServiceController>& listed);
  void Rebuild(std::vector<std::unique_ptr<ControllerEntry>> serial,
               std::vector<std::unique_ptr<ControllerEntry>> simulated, bool note);

  std::recursive_mutex m_mutex;
  bool m_initialized = false;
  Config m_config;
  Store m_store;
  Trace m_trace;
  std::vector<SimulatedController> m_sims;
  std::vector<std::unique_ptr<ControllerEntry>> m_entries;  // serial first, then HID, then simulated
  std::vector<std::string> m_busyPorts;
  intptr_t m_nextHandle = 0x5100;
};

}  // namespace sensilink

#endif
