// The service's own figures for the benchmark (bench/service): the time from the read
// that brought a report's last byte to the return of SendInput for it, and the
// process's private memory, sampled every second: the last sample before it ended (its
// lines still at work) and the largest. Kept only when SENSILINK_TOUCH_FIGURES names a file,
// which gets them when the service ends.
#pragma once

#include <cstdint>

namespace touchservice {

bool FiguresWanted();
int64_t FigureClockMicros();
void NoteReportLatency(int64_t micros);
void NoteMemory();
void WriteFigures();

}  // namespace touchservice
