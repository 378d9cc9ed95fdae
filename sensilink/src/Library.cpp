/*
 * Keeps the list of controllers, whether serial, reached through the touch service, HID or
 * simulated, and makes the exchanges with them. A scan moves the entries out of m_entries by kind,
 * renews its own kind and gives everything to Rebuild, so the other kinds keep their handles and
 * open transports. The list runs serial, HID, simulated; a position in it can shift with a scan,
 * while a handle stays with its entry. Ask sends a request and judges the reply through Line, and
 * the typed reads, writes and commands are built on it.
 */
#include "Library.h"

#include <algorithm>

#include "DeviceWatch.h"
#include "Discovery.h"
#include "Frames.h"
#include "HidDevices.h"
#include "Platform.h"
#include "ServicePipe.h"

namespace sensilink {

Library& Library::Instance() {
  static Library* library = new Library();  // lives until the process ends
  return *library;
}

void Library::InitializeOnce() {
  // Calls after the first leave the running library alone, whereas Initialize starts over each
  // time.
  if (!m_initialized) Initialize();
}

void Library::Initialize() { InitializeWith(LoadConfig()); }

void Library::InitializeWith(const Config& config) {
  // Transports from an earlier initialization are closed before the scan below probes their ports
  // again. m_nextHandle is not reset here, so an old handle matches none of the new entries.
  for (auto& e : m_entries)
    if (e->transport) e->transport->Close();
  m_entries.clear();
  m_config = config;
  m_initialized = true;
  // Opened before the warnings, the store and the scans, which all write to it.
  m_trace.Open(m_config.traceFile);
  if (m_trace.On())
    m_trace.Note("library", "configuration " +
                                (m_config.sourcePath.empty() ? std::string("(none)") : m_config.sourcePath) +
                                ", receive timeout " + std::to_string(m_config.receiveTimeoutMs) + " ms");
  for (const std::string& warning : m_config.warnings) m_trace.Note("configuration", warning);
  // Loaded before the scan, because BaudsToTry takes the remembered rates from it.
  m_store.Load(m_config.storeFile.empty() ? DefaultStorePath() : m_config.storeFile);
  NoteStoreProblem();
  m_sims.clear();
  for (const SimulatedSetup& setup : m_config.simulated) {
    SimulatedController sim;
    // SimulatedModel hands out this same object, so a fault changed through it, such as unplugged,
    // counts at the next ReenumSimulated.
    sim.model = std::make_shared<touchsim::Controller>(setup.controller);
    sim.model->GetFaults() = setup.faults;
    sim.filterDriver = setup.filterDriver;
    m_sims.push_back(std::move(sim));
  }
  // ReenumSimulated scans the HID stack as well, so these two calls fill the whole list before the
  // device watch starts.
  ScanSerial(false);
  ReenumSimulated();
  StartDeviceWatch();
}

void Library::NoteStoreProblem() {
  if (!m_store.Problem().empty()) m_trace.Note("store " + m_store.Path(), m_store.Problem());
}

// Automatic rate: the one this port answered at last time first, then the common
// rates fastest first.
std::vector<int> Library::BaudsToTry(const std::string& port) const {
  // A configured rate is the only one tried; 0 means that none is set for the port.
  if (int fixed = m_config.BaudFor(port)) return {fixed};
  std::vector<int> rates;
  if (int known = m_store.PortBaud(port)) rates.push_back(known);
  // The remembered rate is skipped when the common ones reach it, so that no probe time goes to
  // trying it twice.
  for (int rate : AutomaticBauds())
    if (std::find(rates.begin(), rates.end(), rate) == rates.end()) rates.push_back(rate);
  return rates;
}

// The ports the configuration has probed: the system's (automatic) or its list.
std::vector<std::string> Library::SerialPortsToProbe() const {
  // Stays empty in any mode other than the two below, and then no port is probed.
  std::vector<std::string> ports;
  if (m_config.portMode == PortMode::Auto) {
    // Ports beyond kMaxPorts are left out. The names are made canonical here because
    // RescanChangedPorts compares them with canonical names.
    for (const std::string& port : SystemSerialPorts())
      if (ports.size() < kMaxPorts) ports.push_back(CanonicalPortName(port));
  }
  if (m_config.portMode == PortMode::List) ports = m_config.ports;
  return ports;
}

int Library::ScanSerial(bool fresh) {
  // A list from the service settles the scan, even an empty one: no port is probed here then.
  if (auto listed = ServiceControllers(fresh)) return AdoptServiceControllers(*listed);
  const std::vector<std::string> ports = SerialPortsToProbe();
  std::vector<std::unique_ptr<ControllerEntry>> serial, others;
  for (auto& e : m_entries) {
    // Serial entries are not carried over. They stay behind in m_entries until Rebuild destroys
    // them, and the probe makes new ones, so a full scan gives new handles to the serial
    // controllers it finds itself.
    if (!IsSerial(*e)) {
      others.push_back(std::move(e));
    } else if (e->transport) {
      e->transport->Close();  // the port is probed afresh below
    }
  }
  serial = ProbeSerialPorts(ports);
  int found = static_cast<int>(serial.size());
  Rebuild(std::move(serial), std::move(others), false);
  if (m_trace.On())
    m_trace.Note("library", "serial scan: " + std::to_string(found) + " controller(s) on " +
                                std::to_string(ports.size()) + " port(s)");
  return found;
}

// Probes again just the ports that the last probe found busy. Controllers already listed keep
// their entries, and new ones are added behind them, not in port order. The result counts the new
// ones alone.
int Library::ProbeBusyPorts() {
  std::vector<std::unique_ptr<ControllerEntry>> serial, others;
  for (auto& e : m_entries) (IsSerial(*e) ? serial : others).push_back(std::move(e));
  std::vector<std::string> ports;
  // The ports are copied to a list of their own because ProbeSerialPorts clears m_busyPorts before
  // it reads its argument, and then fills it with those still busy. A port that has a controller
  // in the list by now is passed over.
  for (const std::string& port : m_busyPorts) {
    bool listed = false;
    for (auto& e : serial) listed = listed || (e->transport && e->transport->Where() == port);
    if (!listed) ports.push_back(port);
  }
  std::vector<std::unique_ptr<ControllerEntry>> more = ProbeSerialPorts(ports);
  const int found = static_cast<int>(more.size());
  for (auto& e : more) serial.push_back(std::move(e));
  Rebuild(std::move(serial), std::move(others), false);
  if (m_trace.On())
    m_trace.Note("library", "busy port(s) probed again: " + std::to_string(found) + " controller(s) on " +
                                std::to_string(ports.size()) + " port(s), " + std::to_string(m_busyPorts.size()) +
                                " still busy");
  return found;
}

// Controllers reached through the touch service count as serial too.
bool Library::IsSerial(const ControllerEntry& e) { return !e.simulated && !e.hid; }

// Probes the ports together and makes an entry with a new handle for each one that answered.
// m_busyPorts is replaced by the ports of this call that were held elsewhere, so it describes the
// latest probe only. The caller puts the entries into the list.
std::vector<std::unique_ptr<ControllerEntry>> Library::ProbeSerialPorts(const std::vector<std::string>& ports) {
  m_busyPorts.clear();
  std::vector<ProbeSetup> setups;
  size_t mostRates = 0;
  for (const std::string& port : ports) {
    setups.push_back({port, BaudsToTry(port), m_config.receiveTimeoutMs, {}});
    // With a fixed rate there is nothing to look up. The callback copies the path and the port
    // name, because a probe that misses the deadline goes on after this method has returned.
    if (!m_config.BaudFor(port))
      setups.back().rememberedBaud = [path = m_store.Path(), port] {
        Store now;  // the file as it is now, read by this probe's thread alone
        now.Load(path);
        return now.PortBaud(port);
      };
    // The ports are probed side by side, so the one with the most rates sets the deadline, not the
    // sum over all ports.
    mostRates = std::max(mostRates, setups.back().bauds.size());
  }
  std::vector<std::unique_ptr<ControllerEntry>> serial;
  if (setups.empty()) return serial;
  const int timeout = m_config.receiveTimeoutMs;
  int deadline = DiscoveryDeadlineMs(mostRates, timeout);
  // A prober keeps claiming its port (from other programs probing it too) until just
  // before the deadline (a receive timeout and a little more, so that a probe that got no
  // port says why before discovery ends), and keeps it through its probe.
  constexpr int kProbeReportMarginMs = 50;
  // For example, a deadline of 1000 ms and a timeout of 50 ms let a prober claim its port until
  // 900 ms from now.
  const int64_t discoveryUntil = NowMicros() + int64_t(deadline - timeout - kProbeReportMarginMs) * 1000;
  std::vector<ProbeOutcome> outcomes = ProbePorts(
      setups,
      [timeout, discoveryUntil](const std::string& port) {
        return MakeSerialTransport(port, 0, timeout, discoveryUntil);
      },
      deadline);
  for (ProbeOutcome& o : outcomes) {
    // The notes are written here, port by port on the calling thread, so lines of ports probed at
    // the same time do not mix.
    if (m_trace.On())
      for (const std::string& note : o.notes) m_trace.Note(o.port, note);
    // Recorded before the next test, since a busy port has no transport and would be skipped
    // there.
    if (o.busy) m_busyPorts.push_back(o.port);
    if (!o.transport) continue;
    auto e = std::make_unique<ControllerEntry>();
    e->handle = m_nextHandle++;
    e->name = o.name;
    e->line.identity = o.identity;
    e->transport = std::move(o.transport);
    // A rate the store held already when the probe began is not written again.
    if (!m_config.BaudFor(o.port) && m_store.PortBaud(o.port) != o.baud && !o.baudWasRemembered)
      m_store.SetPortBaud(o.port, o.baud);
    // The rate is remembered: the port may go to the programs that wait to probe it.
    e->transport->EndDiscovery();
    serial.push_back(std::move(e));
  }
  return serial;
}

// A device change: a controller whose port the system no longer has is dropped, the
// ports without a controller are probed, and every other controller stays as it is (its
// handle and its open port with it: a port held is never probed).
int Library::RescanChangedPorts() {
  std::vector<std::string> ports;  // those the system has now (the automatic list has only those)
  for (const std::string& port : SerialPortsToProbe())
    if (m_config.portMode == PortMode::Auto || SerialPortExists(port)) ports.push_back(port);
  std::vector<std::unique_ptr<ControllerEntry>> kept, others;
  for (auto& e : m_entries) {
    if (!IsSerial(*e)) {
      others.push_back(std::move(e));
      continue;
    }
    // A controller reached through a service that ended is the library's to find again.
    const bool present =
        e->transport && !e->viaService && std::any_of(ports.begin(), ports.end(), [&](const std::string& port) {
          return CanonicalPortName(e->transport->Where()) == port;
        });
    // An entry not kept stays in m_entries and is destroyed by Rebuild. Its port, if it is still
    // there, counts as unheld and is probed below.
    if (present) {
      kept.push_back(std::move(e));
    } else if (e->transport) {
      if (m_trace.On()) m_trace.Note(e->transport->Where(), "the port is gone: controller " + e->name + " dropped");
      e->transport->Close();
    }
  }
  std::vector<std::string> unheld;
  for (const std::string& port : ports)
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const auto& e) { return CanonicalPortName(e->transport->Where()) == port; }))
      unheld.push_back(port);
  std::vector<std::unique_ptr<ControllerEntry>> found = ProbeSerialPorts(unheld);
  // The list in the order of the ports, as a full scan gives it.
  std::vector<std::unique_ptr<ControllerEntry>> serial;
  // Moving an entry out leaves a null in its group, which the test of e skips on later rounds.
  for (const std::string& port : ports)
    for (auto* group : {&kept, &found})
      for (auto& e : *group)
        if (e && CanonicalPortName(e->transport->Where()) == port) serial.push_back(std::move(e));
  // Counts the kept controllers and the new ones together, unlike ProbeBusyPorts.
  const int count = static_cast<int>(serial.size());
  Rebuild(std::move(serial), std::move(others), false);
  if (m_trace.On())
    m_trace.Note("library", "serial scan: " + std::to_string(count) + " controller(s) on " +
                                std::to_string(ports.size()) + " port(s), the " + std::to_string(unheld.size()) +
                                " without one probed");
  return count;
}

// Brings the serial and HID controllers up to date and tells whether the list changed. Simulated
// ones are carried along as they are.
bool Library::FollowDeviceChange() {
  // Handles are compared rather than the count, so a replaced controller shows: 3, 4 before and 3,
  // 5 after is a change although both lists have two. A different order counts as a change too.
  std::vector<intptr_t> before;
  for (auto& e : m_entries) before.push_back(e->handle);
  if (auto listed = ServiceControllers(false))
    AdoptServiceControllers(*listed);  // the service holds the ports and follows them
  else
    RescanChangedPorts();
  ReenumHid();
  std::vector<intptr_t> after;
  for (auto& e : m_entries) after.push_back(e->handle);
  return after != before;
}

// The touch service holds the ports: its controllers, reached through it. A controller
// the service still lists keeps its entry (and handle).
int Library::AdoptServiceControllers(const std::vector<ServiceController>& listed) {
  m_busyPorts.clear();  // the service's to care for
  std::vector<std::unique_ptr<ControllerEntry>> serial, others, old;
  // The old serial entries are set aside for matching; HID and simulated ones pass through
  // untouched.
  for (auto& e : m_entries) (IsSerial(*e) ? old : others).push_back(std::move(e));
  for (const ServiceController& c : listed) {
    std::unique_ptr<ControllerEntry> e;
    // Name, port and viaService must all agree. An entry whose port the library had opened itself
    // is therefore not reused, even for the same controller: it is closed below and a new one goes
    // through the service. A reused entry leaves a null in old, so no second item can take it.
    for (auto& o : old)
      if (o && o->transport && o->name == c.name && o->transport->Where() == c.port && o->viaService) {
        e = std::move(o);
        break;
      }
    if (!e) {
      e = std::make_unique<ControllerEntry>();
      e->handle = m_nextHandle++;
      e->name = c.name;
      e->transport = MakeServiceTransport(c.port);
      e->viaService = true;
    }
    serial.push_back(std::move(e));
  }
  // What is left was either dropped by the service or held by the library directly, and its
  // transport is closed.
  for (auto& o : old)
    if (o && o->transport) o->transport->Close();
  const int found = static_cast<int>(serial.size());
  Rebuild(std::move(serial), std::move(others), false);
  if (m_trace.On())
    m_trace.Note("library", "serial scan: " + std::to_string(found) + " controller(s) from the touch service");
  return found;
}

// Lets go of every transport except the simulated ones, HID included. The entries stay in the
// list, so their handles remain valid.
void Library::LetGoOfPorts() {
  for (auto& e : m_entries) {
    if (e->simulated || !e->transport) continue;
    e->transport->LetGo();
    if (m_trace.On()) m_trace.Note(e->transport->Where(), "let go (for a companion program)");
  }
}

// Matches the HID interfaces present now against the listed ones: known ones keep their entry and
// handle, new ones are probed once, and those that left are closed.
int Library::ReenumHid() {
  std::vector<std::unique_ptr<ControllerEntry>> serial, hid, simulated, old;
  // simulated is tested before hid because a simulated controller may have both set; the other way
  // round it would land in old and be closed as a device that left.
  for (auto& e : m_entries) (e->simulated ? simulated : e->hid ? old : serial).push_back(std::move(e));
  std::vector<std::string> notes;
  // Inside the service no HID interface is looked for, so the list holds no real HID controller
  // there.
  const std::vector<HidInterfaceFound> found =
      InsideService() ? std::vector<HidInterfaceFound>() : FindHidControllers(m_config.hidIds, notes);
  if (m_trace.On())
    for (const std::string& note : notes) m_trace.Note("library", note);
  for (const HidInterfaceFound& f : found) {
    // Derived from the IDs and the path, so the same interface gets the same name at each scan and
    // can be matched by it.
    const std::string where = HidWhere(f.id, f.path);
    std::unique_ptr<ControllerEntry> entry;
    for (auto& o : old)
      if (o && o->transport->Where() == where) entry = std::move(o);
    if (!entry) {
      entry = std::make_unique<ControllerEntry>();
      entry->handle = m_nextHandle++;
      entry->hid = true;
      entry->filterDriver = true;
      // What the transport finds wrong goes with the probe's notes while it probes (in
      // their order), to the trace after.
      auto probeNotes = std::make_shared<std::vector<std::string>*>(nullptr);
      // The callback lives as long as the transport and so shares ownership of the pointer. It
      // points to the notes only around ProbePort, because outcome is a local that ends with this
      // round of the loop.
      entry->transport =
          MakeHidTransport(f.path, where, m_config.receiveTimeoutMs, [this, where, probeNotes](const std::string& t) {
            if (*probeNotes)
              (*probeNotes)->push_back(t);
            else if (m_trace.On())
              m_trace.Note(where, t);
          });
      if (m_trace.On()) m_trace.Note(where, HidIdText(f.id) + " at " + f.path);
      // Ours by its IDs and collection: listed even when it does not answer (then under
      // what stands for its path), so that its operations fail where they are asked.
      ProbeOutcome outcome;
      *probeNotes = &outcome.notes;
      // The transport is only lent to the probe: the entry owns it throughout, whether or not the
      // controller answers. The single rate 0 stands for a transport without rates.
      ProbePort(*entry->transport, {where, {0}, m_config.receiveTimeoutMs, {}}, outcome);
      *probeNotes = nullptr;
      if (m_trace.On())
        for (const std::string& note : outcome.notes) m_trace.Note(where, note);
      entry->name = outcome.identity.empty() ? where : outcome.name;
      entry->line.identity = outcome.identity;  // what brings the line back in step after a late reply
      if (outcome.identity.empty() && m_trace.On())
        m_trace.Note(where, "listed all the same: its IDs and collection are ours");
    }
    hid.push_back(std::move(entry));
  }
  for (auto& o : old)
    if (o && o->transport) o->transport->Close();  // it left
  // Counted before the simulated entries join the vector, so that the result covers real HID
  // controllers only.
  const int count = static_cast<int>(hid.size());
  for (auto& e : simulated) hid.push_back(std::move(e));
  Rebuild(std::move(serial), std::move(hid), false);
  if (m_trace.On())
    m_trace.Note("library", "HID scan: " + std::to_string(count) + " controller(s) of " +
                                std::to_string(m_config.hidIds.size()) + " ID pair(s)");
  return count;
}

// Refreshes the HID controllers first and the simulated ones after them. The result is the size of
// the whole list, serial controllers included.
int Library::ReenumSimulated() {
  ReenumHid();
  std::vector<std::unique_ptr<ControllerEntry>> serial, simulated;
  std::vector<std::unique_ptr<ControllerEntry>> old;
  // serial takes everything that is not simulated here, the HID entries just found among them, in
  // their present order.
  for (auto& e : m_entries) (e->simulated ? old : serial).push_back(std::move(e));
  for (const SimulatedController& sim : m_sims) {
    // An unplugged model gets no place in the new list; its entry stays in old and is destroyed
    // when this method returns. Plugged in again, it gets a new handle.
    if (sim.model->GetFaults().unplugged) continue;
    // A controller that stayed plugged in keeps its handle.
    std::unique_ptr<ControllerEntry> entry;
    for (auto& o : old)
      if (o && o->name == sim.model->Name() && o->transport && o->transport->Where() == "sim " + sim.model->Name()) {
        entry = std::move(o);
        entry->line.step.FoundAgain();
        break;
      }
    if (!entry) {
      entry = std::make_unique<ControllerEntry>();
      entry->handle = m_nextHandle++;
      entry->name = sim.model->Name();
      entry->simulated = true;
      entry->line.identity = sim.model->Identity();
      entry->transport = MakeSimTransport(sim.model);
    }
    // Set on kept entries as well as on new ones, so both flags follow the model. The filter
    // driver counts for a HID model only.
    entry->hid = sim.model->GetKind() == touchsim::Kind::Hid;
    entry->filterDriver = entry->hid && sim.filterDriver;
    simulated.push_back(std::move(entry));
  }
  // The one scan here that has the full list traced; the others pass false and write a summary of
  // their own.
  Rebuild(std::move(serial), std::move(simulated), true);
  return static_cast<int>(m_entries.size());
}

// Replaces the list with the first group followed by the second. Clearing destroys every entry the
// caller has not moved out, so what should survive must be in one of the two vectors. Entries are
// moved by pointer: a ControllerEntry pointer stays good as long as its entry is kept.
void Library::Rebuild(std::vector<std::unique_ptr<ControllerEntry>> serial,
                      std::vector<std::unique_ptr<ControllerEntry>> simulated, bool note) {
  m_entries.clear();
  for (auto& e : serial) m_entries.push_back(std::move(e));
  for (auto& e : simulated) m_entries.push_back(std::move(e));
  if (note && m_trace.On()) {
    std::string list;
    for (auto& e : m_entries)
      list += " [" + e->name + (e->hid ? " hid" : " serial") + " " + e->transport->Where() + "]";
    m_trace.Note("library", std::to_string(m_entries.size()) + " controller(s):" + list);
  }
}

// Simulated HID controllers are counted too.
int Library::HidCount() const {
  int n = 0;
  for (auto& e : m_entries) n += e->hid ? 1 : 0;
  return n;
}

int Library::FilterDriverCount() const {
  int n = 0;
  for (auto& e : m_entries) n += e->filterDriver ? 1 : 0;
  return n;
}

// An index is good only until the next scan, which may shift the positions; a handle lasts across
// scans as long as its entry is kept.
ControllerEntry* Library::ByIndex(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  return m_entries[static_cast<size_t>(index)].get();
}

// Gives null for a handle whose controller has been dropped, so callers must test the result.
ControllerEntry* Library::ByHandle(intptr_t handle) {
  for (auto& e : m_entries)
    if (e->handle == handle) return e.get();
  return nullptr;
}

intptr_t Library::Open(int index) {
  ControllerEntry* e = ByIndex(index);
  if (!e) return -1;
  // Opens are not counted: opening an open controller returns the same handle again, and a single
  // Close shuts it for all who hold that handle.
  if (!e->transport->IsOpen() && !e->transport->Open()) {
    m_trace.Note(e->transport->Where(), std::string("open failed: ") + e->transport->Problem());
    return -1;
  }
  return e->handle;
}

bool Library::Close(intptr_t handle) {
  ControllerEntry* e = ByHandle(handle);
  if (!e) return false;
  // Only the transport is closed. The entry stays listed, and opening it again gives the same
  // handle.
  e->transport->Close();
  return true;
}

// A TracedLine is made for each call, while what must last from one exchange to the next is kept
// in entry.line. With the trace off the note stays empty, which spares building the callback.
TracedLine Library::Line(ControllerEntry& entry) {
  TracedLine::Note note;
  if (m_trace.On())
    note = [this, where = entry.transport->Where()](const std::string& text) { m_trace.Note(where, text); };
  return TracedLine(*entry.transport, entry.line, m_config.receiveTimeoutMs, std::move(note));
}

int Library::Send(ControllerEntry& entry, const uint8_t* bytes, int length) {
  // A closed transport is not opened here; the caller gets 0, as for a frame that could not be
  // sent.
  if (!entry.transport->IsOpen()) return 0;
  // Asked before the bytes go out, so that the doubt is already in place when the line sends.
  if (int n = entry.transport->TakeHandOvers()) {
    entry.line.step.Doubt();  // the other program's exchange may have left a reply on its way
    if (m_trace.On())
      m_trace.Note(entry.transport->Where(),
                   "went to another program " + std::to_string(n) + " time(s) since the last exchange; claimed again");
  }
  int sent = Line(entry).Send(AsText(bytes, length));
  if (sent <= 0 && m_trace.On())
    m_trace.Note(entry.transport->Where(), std::string("not sent: ") + entry.transport->Problem());
  return sent;
}

int Library::Receive(ControllerEntry& entry, uint8_t* buffer, int length) {
  return Line(entry).Receive(buffer, length, m_config.receiveTimeoutMs);
}

// Sends the request up to attempts times until accept takes a reply. A refusal does not end the
// loop: it is asked again like silence or noise. When nothing is accepted, the answer still
// carries the last reply, from which MakePermanent tells a refusal.
Answer Library::Ask(ControllerEntry& entry, std::string_view request,
                    const std::function<bool(std::string_view)>& accept, int attempts) {
  Answer answer;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    Send(entry, AsBytes(request), static_cast<int>(request.size()));
    bool gone = false;
    answer.reply = Line(entry).Receive(m_config.receiveTimeoutMs, &gone);
    if (accept(answer.reply)) {
      answer.accepted = true;
      return answer;
    }
    // Tested after accept, so a good reply counts even if the device left right behind it. Without
    // this, each further attempt would go to a device that is no longer there.
    if (gone) break;
  }
  return answer;
}

std::optional<uint16_t> Library::ReadWord(ControllerEntry& entry, int index) {
  // The parser serves as the test and is run again for the value. An empty result means no valid
  // reply, which keeps a failure apart from a word that is 0.
  Answer answer = Ask(entry, ReadWordRequest(index), [](std::string_view r) { return ParseWordReply(r).has_value(); });
  return answer.accepted ? ParseWordReply(answer.reply) : std::nullopt;
}

bool Library::WriteWord(ControllerEntry& entry, int index, uint16_t value) {
  // True only for an acknowledgement; a refusal and no answer at all both give false. The value is
  // not read back.
  return Ask(entry, WriteWordRequest(index, value), IsAcknowledge).accepted;
}

bool Library::Command(ControllerEntry& entry, char a, char b) {
  return Ask(entry, CommandRequest(a, b), IsAcknowledge).accepted;
}

bool Library::MakePermanent(ControllerEntry& entry) {
  Answer answer = Ask(entry, CommandRequest('W', 'P'), IsAcknowledge);
  // Only an explicit refusal is noted here; without an answer the method just returns false.
  if (!answer.accepted && IsRefusal(answer.reply))
    m_trace.Note(entry.transport->Where(),
                 "the controller refused to make its parameters permanent ('W''P' answered SOH '1' CR)");
  return answer.accepted;
}

std::shared_ptr<touchsim::Controller> Library::SimulatedModel(const std::string& name) const {
  // The models are searched, not the entries, so an unplugged controller is found too and can be
  // plugged in again. An unknown name gives null.
  for (const SimulatedController& sim : m_sims)
    if (sim.model->Name() == name) return sim.model;
  return nullptr;
}

}  // namespace sensilink
