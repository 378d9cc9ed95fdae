#include "Library.h"

#include <algorithm>

#include "Discovery.h"
#include "Frames.h"
#include "Platform.h"

namespace sensilink {

Library& Library::Instance() {
  static Library* library = new Library();  // lives until the process ends
  return *library;
}

void Library::InitializeOnce() {
  if (!initialized_) Initialize();
}

void Library::Initialize() { InitializeWith(LoadConfig()); }

void Library::InitializeWith(const Config& config) {
  for (auto& e : entries_)
    if (e->transport) e->transport->Close();
  entries_.clear();
  config_ = config;
  initialized_ = true;
  trace_.Open(config_.traceFile);
  if (trace_.On())
    trace_.Note("library", "configuration " +
                               (config_.sourcePath.empty() ? std::string("(none)") : config_.sourcePath) +
                               ", receive timeout " + std::to_string(config_.receiveTimeoutMs) + " ms");
  for (const std::string& warning : config_.warnings) trace_.Note("configuration", warning);
  store_.Load(config_.storeFile.empty() ? DefaultStorePath() : config_.storeFile);
  NoteStoreProblem();
  sims_.clear();
  for (const SimulatedSetup& setup : config_.simulated) {
    SimulatedController sim;
    sim.model = std::make_shared<touchsim::Controller>(setup.controller);
    sim.model->GetFaults() = setup.faults;
    sim.filterDriver = setup.filterDriver;
    sims_.push_back(std::move(sim));
  }
  ScanSerial();
  ReenumSimulated();
}

void Library::NoteStoreProblem() {
  if (!store_.Problem().empty()) trace_.Note("store " + store_.Path(), store_.Problem());
}

// Automatic rate: the one this port answered at last time first, then the common
// rates fastest first.
std::vector<int> Library::BaudsToTry(const std::string& port) const {
  if (int fixed = config_.BaudFor(port)) return {fixed};
  std::vector<int> rates;
  if (int known = store_.PortBaud(port)) rates.push_back(known);
  for (int rate : AutomaticBauds())
    if (std::find(rates.begin(), rates.end(), rate) == rates.end()) rates.push_back(rate);
  return rates;
}

int Library::ScanSerial() {
  std::vector<std::string> ports;
  if (config_.portMode == PortMode::Auto) {
    for (const std::string& port : SystemSerialPorts())
      if (ports.size() < kMaxPorts) ports.push_back(CanonicalPortName(port));
  }
  if (config_.portMode == PortMode::List) ports = config_.ports;
  std::vector<std::unique_ptr<ControllerEntry>> serial, simulated;
  for (auto& e : entries_) {
    if (e->simulated) {
      simulated.push_back(std::move(e));
    } else if (e->transport) {
      e->transport->Close();  // the port is probed afresh below
    }
  }
  std::vector<ProbeSetup> setups;
  size_t mostRates = 0;
  for (const std::string& port : ports) {
    setups.push_back({port, BaudsToTry(port), config_.receiveTimeoutMs});
    mostRates = std::max(mostRates, setups.back().bauds.size());
  }
  const int timeout = config_.receiveTimeoutMs;
  int deadline = DiscoveryDeadlineMs(mostRates, timeout);
  std::vector<ProbeOutcome> outcomes = ProbePorts(
      setups, [timeout](const std::string& port) { return MakeSerialTransport(port, 0, timeout); }, deadline);
  for (ProbeOutcome& o : outcomes) {
    if (trace_.On())
      for (const std::string& note : o.notes) trace_.Note(o.port, note);
    if (!o.transport) continue;
    auto e = std::make_unique<ControllerEntry>();
    e->handle = nextHandle_++;
    e->name = o.name;
    e->transport = std::move(o.transport);
    serial.push_back(std::move(e));
    if (!config_.BaudFor(o.port) && store_.PortBaud(o.port) != o.baud) store_.SetPortBaud(o.port, o.baud);
  }
  int found = static_cast<int>(serial.size());
  Rebuild(std::move(serial), std::move(simulated), false);
  if (trace_.On())
    trace_.Note("library", "serial scan: " + std::to_string(found) + " controller(s) on " +
                               std::to_string(ports.size()) + " port(s)");
  return found;
}

void Library::LetGoOfPorts() {
  for (auto& e : entries_) {
    if (e->simulated || !e->transport) continue;
    e->transport->LetGo();
    if (trace_.On()) trace_.Note(e->transport->Where(), "let go (for a companion program)");
  }
}

int Library::ReenumSimulated() {
  std::vector<std::unique_ptr<ControllerEntry>> serial, simulated;
  std::vector<std::unique_ptr<ControllerEntry>> old;
  for (auto& e : entries_) (e->simulated ? old : serial).push_back(std::move(e));
  for (const SimulatedController& sim : sims_) {
    if (sim.model->GetFaults().unplugged) continue;
    // A controller that stayed plugged in keeps its handle.
    std::unique_ptr<ControllerEntry> entry;
    for (auto& o : old)
      if (o && o->name == sim.model->Name() && o->transport && o->transport->Where() == "sim " + sim.model->Name()) {
        entry = std::move(o);
        break;
      }
    if (!entry) {
      entry = std::make_unique<ControllerEntry>();
      entry->handle = nextHandle_++;
      entry->name = sim.model->Name();
      entry->simulated = true;
      entry->transport = MakeSimTransport(sim.model);
    }
    entry->hid = sim.model->GetKind() == touchsim::Kind::Hid;
    entry->filterDriver = entry->hid && sim.filterDriver;
    simulated.push_back(std::move(entry));
  }
  Rebuild(std::move(serial), std::move(simulated), true);
  return static_cast<int>(entries_.size());
}

void Library::Rebuild(std::vector<std::unique_ptr<ControllerEntry>> serial,
                      std::vector<std::unique_ptr<ControllerEntry>> simulated, bool note) {
  entries_.clear();
  for (auto& e : serial) entries_.push_back(std::move(e));
  for (auto& e : simulated) entries_.push_back(std::move(e));
  if (note && trace_.On()) {
    std::string list;
    for (auto& e : entries_) list += " [" + e->name + (e->hid ? " hid" : " serial") + " " + e->transport->Where() + "]";
    trace_.Note("library", std::to_string(entries_.size()) + " controller(s):" + list);
  }
}

int Library::HidCount() const {
  int n = 0;
  for (auto& e : entries_) n += e->hid ? 1 : 0;
  return n;
}

int Library::FilterDriverCount() const {
  int n = 0;
  for (auto& e : entries_) n += e->filterDriver ? 1 : 0;
  return n;
}

ControllerEntry* Library::ByIndex(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  return entries_[static_cast<size_t>(index)].get();
}

ControllerEntry* Library::ByHandle(intptr_t handle) {
  for (auto& e : entries_)
    if (e->handle == handle) return e.get();
  return nullptr;
}

intptr_t Library::Open(int index) {
  ControllerEntry* e = ByIndex(index);
  if (!e) return -1;
  if (!e->transport->IsOpen() && !e->transport->Open()) {
    trace_.Note(e->transport->Where(), "open failed");
    return -1;
  }
  return e->handle;
}

bool Library::Close(intptr_t handle) {
  ControllerEntry* e = ByHandle(handle);
  if (!e) return false;
  e->transport->Close();
  return true;
}

int Library::Send(ControllerEntry& entry, const uint8_t* bytes, int length) {
  if (!entry.transport->IsOpen()) return 0;
  if (trace_.On())
    if (int n = entry.transport->TakeHandOvers())
      trace_.Note(entry.transport->Where(),
                  "went to another program " + std::to_string(n) + " time(s) since the last exchange; claimed again");
  entry.transport->DiscardInput();  // a late reply to an earlier request is not this one's
  int sent = entry.transport->Send(bytes, length);
  if (trace_.On()) trace_.Frame(entry.transport->Where(), "out", bytes, sent > 0 ? sent : 0);
  return sent;
}

int Library::Receive(ControllerEntry& entry, uint8_t* buffer, int length) {
  int got = entry.transport->Receive(buffer, length, config_.receiveTimeoutMs);
  if (trace_.On()) {
    if (got > 0)
      trace_.Frame(entry.transport->Where(), "in", buffer, got);
    else
      trace_.Note(entry.transport->Where(), got < 0 ? "in: line gone" : "in: timeout");
  }
  return got;
}

std::string Library::Exchange(ControllerEntry& entry, const std::string& request, int attempts) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    Send(entry, reinterpret_cast<const uint8_t*>(request.data()), static_cast<int>(request.size()));
    uint8_t buffer[128] = {};
    int got = Receive(entry, buffer, sizeof buffer);
    if (got > 0 && buffer[0] == kSoh && buffer[got - 1] == kCr)
      return std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(got));
    if (got < 0) break;  // the line is gone; more attempts would only wait
  }
  return std::string();
}

std::optional<uint16_t> Library::ReadWord(ControllerEntry& entry, int index) {
  for (int attempt = 0; attempt < kTypedAttempts; ++attempt) {
    std::string reply = Exchange(entry, ReadWordRequest(index), 1);
    if (auto value = ParseWordReply(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int>(reply.size())))
      return value;
  }
  return std::nullopt;
}

bool Library::WriteWord(ControllerEntry& entry, int index, uint16_t value) {
  for (int attempt = 0; attempt < kTypedAttempts; ++attempt) {
    std::string reply = Exchange(entry, WriteWordRequest(index, value), 1);
    if (IsAcknowledge(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int>(reply.size()))) return true;
  }
  return false;
}

bool Library::Command(ControllerEntry& entry, char a, char b) {
  for (int attempt = 0; attempt < kTypedAttempts; ++attempt) {
    std::string reply = Exchange(entry, CommandRequest(a, b), 1);
    if (IsAcknowledge(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int>(reply.size()))) return true;
  }
  return false;
}

std::shared_ptr<touchsim::Controller> Library::SimulatedModel(const std::string& name) const {
  for (const SimulatedController& sim : sims_)
    if (sim.model->Name() == name) return sim.model;
  return nullptr;
}

}  // namespace sensilink
