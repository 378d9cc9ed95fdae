/*
 * Checks the rules for the HID controls as plain function calls, with no window or controller
 * involved. The expected result is a value holding one Change per check mark and enable state plus
 * a mode, so a whole refresh is compared at once. A table covers the refresh itself, and the other
 * tests cover which inputs a refresh has to read and what a click on the Auto box changes.
 */
#include "pages/compensation/CompensationRules.h"

#include <gtest/gtest.h>

using namespace compensation;

namespace {

// ---- HID view ---------------------------------------------------------------------

constexpr Change K = Change::Keep, Off = Change::Off, On = Change::On;

// Check marks come first, then enable states, each group in the order mouse, digitizer, auto. All
// six share one type, so swapped arguments still compile.
HidView View(Change mouse, Change digitizer, Change autoBox, Change mouseEn, Change digitizerEn, Change autoEn,
             int mode) {
  HidView v;
  v.mouseCheck = mouse;
  v.digitizerCheck = digitizer;
  v.autoCheck = autoBox;
  v.mouseEnable = mouseEn;
  v.digitizerEnable = digitizerEn;
  v.autoEnable = autoEn;
  v.hidMode = mode;
  return v;
}

struct HidCase {
  const char* name;
  int controllerNumber, versionClass, autoFlag, reportId;
  HidView view;
};

TEST(HidView, RefreshShowsWhatTheClassAndTheLibraryAllow) {
  const HidCase cases[] = {
      // Legacy and older classes: mouse, automatic, nothing to choose.
      {"2003 auto off", 1, 2003, 0, 3, View(On, Off, On, Off, Off, Off, 2)},
      {"2003 auto on", 2, 2003, 1, 3, View(On, Off, On, Off, Off, Off, 2)},
      {"2000", 1, 2000, 0, -1, View(On, Off, On, Off, Off, Off, 2)},
      {"class unknown", 1, 0, 0, 3, View(On, Off, On, Off, Off, Off, 2)},
      // 2006, automatic: digitizer, radios locked, the Auto box's enable state untouched.
      {"2006 auto on", 1, 2006, 1, 2, View(Off, On, On, Off, Off, K, 3)},
      // 2006, by hand: the controller's report ID decides.
      {"2006 id 3", 1, 2006, 0, 3, View(Off, On, Off, On, On, K, 3)},
      {"2006 id 2", 1, 2006, 0, 2, View(On, Off, Off, On, On, K, 2)},
      {"2006 read failed", 1, 2006, 0, -1, View(Off, Off, Off, On, On, K, -1)},
      {"2006 odd id", 1, 2006, 0, 5, View(K, K, Off, On, On, K, 5)},
      // No controller: check marks only, enable states as they were.
      {"none auto off", 0, 2006, 0, 3, View(Off, Off, K, K, K, K, -1)},
      {"none auto on 2006", 0, 2006, 1, 3, View(K, On, K, K, K, K, -1)},
      {"none auto on 2003", 0, 2003, 1, 3, View(On, K, K, K, K, K, -1)},
      {"negative number", -1, 2003, 0, 3, View(Off, Off, K, K, K, K, -1)},
  };
  for (const auto& c : cases) {
    // The case name goes into the failure message because all rows fail on the same source line.
    EXPECT_EQ(DecideHidView(c.controllerNumber, c.versionClass, c.autoFlag, c.reportId), c.view) << c.name;
  }
}

TEST(HidView, RefreshAsksOnlyWhatItUses) {
  // Without a controller the flag still decides the check marks, so it is read for both classes.
  // With a 2003 controller, flags 0 and 1 give the same view and the read is skipped.
  EXPECT_TRUE(RefreshReadsAutoFlag(0, 2003));
  EXPECT_TRUE(RefreshReadsAutoFlag(0, 2006));
  EXPECT_TRUE(RefreshReadsAutoFlag(1, 2006));
  EXPECT_FALSE(RefreshReadsAutoFlag(1, 2003));

  EXPECT_TRUE(RefreshReadsReportId(1, 2006, 0));
  EXPECT_FALSE(RefreshReadsReportId(1, 2006, 1));
  EXPECT_FALSE(RefreshReadsReportId(1, 2003, 0));
  EXPECT_FALSE(RefreshReadsReportId(0, 2006, 0));
}

TEST(HidView, AutoClickLocksOrFreesTheRadios) {
  const HidView on = AutoClickedView(1);
  EXPECT_EQ(on.mouseEnable, Off);
  EXPECT_EQ(on.digitizerEnable, Off);
  EXPECT_EQ(on.autoCheck, On);
  const HidView off = AutoClickedView(0);
  EXPECT_EQ(off.mouseEnable, On);
  EXPECT_EQ(off.digitizerEnable, On);
  EXPECT_EQ(off.autoCheck, Off);
  for (const HidView& v : {on, off}) {
    EXPECT_EQ(v.mouseCheck, K);
    EXPECT_EQ(v.digitizerCheck, K);
    EXPECT_EQ(v.autoEnable, K);
  }
}

}  // namespace
