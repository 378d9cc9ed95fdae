// What each store writer sets in which round, shared by the writer and its tests.
#ifndef SENSILINK_TEST_STOREWRITERVALUES_H
#define SENSILINK_TEST_STOREWRITERVALUES_H

#include "sensilink.h"

namespace store_writer {

constexpr int kSettings = 4;
struct Setting {
  int (*set)(int);
  int (*get)();
  int low, high;
};
inline const Setting& SettingOf(int which) {
  static const Setting settings[kSettings] = {
      {SetSoundFrequency, GetSoundFrequency, 500, 3000},
      {SetSoundDuration, GetSoundDuration, 5, 50},
      {SetDoubleClickSpeed, GetDoubleClickSpeed, 100, 1000},
      {SetDoubleClickArea, GetDoubleClickArea, 20, 60},
  };
  return settings[which];
}
// Every round a different value within the range; the last round's is the final one.
inline int ValueOfRound(int which, long round) {
  const Setting& s = SettingOf(which);
  return s.low + static_cast<int>((round * 7 + which) % (s.high - s.low + 1));
}
inline int Set(int which, int value) { return SettingOf(which).set(value); }

}  // namespace store_writer

#endif
