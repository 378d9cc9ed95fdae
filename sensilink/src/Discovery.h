// Finding the controllers on serial ports: every port is probed at once on a thread of
// its own (the open included, which may block on some ports), all within one deadline;
// the results come back in the order of the list. A port counts as a controller when
// it answers the identity command at one of the rates given.
#ifndef SENSILINK_DISCOVERY_H
#define SENSILINK_DISCOVERY_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Transport.h"

namespace sensilink {

struct ProbeSetup {
  std::string port;
  std::vector<int> bauds;  // tried in this order; {0}: a transport without a rate (HID)
  int timeoutMs = 50;      // one identity probe at one rate, its second attempt included
  // The rate remembered for the port now, asked once the port is ours (another program
  // may have found it while this one waited for the port); 0: none. Optional.
  std::function<int()> rememberedBaud;
};

struct ProbeOutcome {
  std::string port;
  std::unique_ptr<Transport> transport;  // open; only when a controller answered
  std::string name, identity;
  int baud = 0;
  bool busy = false;               // the port could not be had: somebody else holds it
  bool baudWasRemembered = false;  // the store held it already when the probe began
  std::vector<std::string> notes;  // for the trace, in the order they happened
};

using TransportMaker = std::function<std::unique_ptr<Transport>(const std::string& port)>;

// The whole discovery's bound: time for a slow open, every rate's identity probe and
// the name.
int DiscoveryDeadlineMs(size_t rates, int timeoutMs);

// Probes one port on an open-able transport (opening it first).
void ProbePort(Transport& transport, const ProbeSetup& setup, ProbeOutcome& outcome);

// Probes all ports at once and returns by deadlineMs; a probe that has not finished by
// then (an open that never returns) is left to end on its own and counts as no
// controller.
std::vector<ProbeOutcome> ProbePorts(const std::vector<ProbeSetup>& setups, const TransportMaker& make, int deadlineMs);

// A name reply is used when it is plausible: printable, at least two characters, not
// the bare acknowledgement.
bool IsPlausibleName(const std::string& text);

}  // namespace sensilink

#endif
