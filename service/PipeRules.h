// How the exchange pipe treats the programs on its other end. Plain code; the pipe's
// threads apply it.
//
// Every connection has a thread of its own, so there are at most kConnectionsMax at
// once: a program that connects beyond them finds its connection closed at once (the
// ones connected keep theirs). A reply or a tap's report that the program has not taken
// within kTakeWithinMs (the pipe's buffer is full: it writes and never reads) closes its
// connection; nothing it does holds up a line, a touch or another program. When the
// system refuses the listener an instance of the pipe or a wait for a program, it tries
// again after ListenRetryDelayMs, longer with each failure in a row.
#pragma once

namespace touchservice {

constexpr int kConnectionsMax = 32;
constexpr int kTakeWithinMs = 2000;
constexpr int kListenRetryFirstMs = 100, kListenRetryLastMs = 5000;

// failuresInARow: 1 for the first failure after the pipe last listened.
int ListenRetryDelayMs(int failuresInARow);

}  // namespace touchservice
