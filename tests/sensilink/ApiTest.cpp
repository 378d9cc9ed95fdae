// The library's interface against simulated controllers named in its configuration.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "TestEnvironment.h"
#include "sensilink.h"

using sensilink_test::Configured;
using sensilink_test::ReadText;
using sensilink_test::WriteText;

namespace {

// Word indexes are decimal here but hexadecimal on the raw channel: 62 is word 3E, whose 600 is
// read back as 0258, and 55 is word 37, the screen number. The second controller sets no words, so
// its block starts with the simulation's own defaults.
const char kTwoControllers[] =
    "[sim SERPANEL-A]\nkind = serial\nidentity = V1.2\nwords = 55=1 62=600\n"
    "[sim HIDPANEL-B]\nkind = hid\nidentity = H2.0\n";

using sensilink_test::Exchange;

// The buffer is filled with 'x' first, so a name that was never written or never terminated shows
// up as x's instead of passing for an empty one. The strnlen keeps the read inside the 20 bytes
// even then.
std::string Name(int index) {
  char buffer[20];
  std::memset(buffer, 'x', sizeof buffer);
  GetControllerName(index, buffer, 20);
  return std::string(buffer, strnlen(buffer, sizeof buffer));
}

// The value for failure depends on the call: a getter gives -1 for an invalid handle, since 0 is a
// valid report mode, while setters, sends and closes give 0.
TEST(SensilinkDiscovery, NoConfiguredControllersMeansNoneAndNoHandles) {
  Configured env("");
  EXPECT_EQ(GetTouchPanels(), 0);
  EXPECT_EQ(GetHIDTouchPanels(), 0);
  EXPECT_EQ(OpenController(0), SL_INVALID_HANDLE);
  EXPECT_EQ(OpenController(-1), SL_INVALID_HANDLE);
  EXPECT_EQ(CloseController(SL_INVALID_HANDLE), 0);
  EXPECT_EQ(Name(0), "");
  EXPECT_EQ(GetReportMode(SL_INVALID_HANDLE), -1);
  EXPECT_EQ(SetReportMode(SL_INVALID_HANDLE, 1), 0);
  EXPECT_EQ(SendData(SL_INVALID_HANDLE, reinterpret_cast<const unsigned char*>("\x01OI\r"), 4), 0);
  EXPECT_EQ(FilterDriverInstallNumber(), 0);
  EXPECT_EQ(ResetDevice(), 0);
}

// Serial and HID controllers share one run of indexes, in the order of their sections, so the HID
// controller is opened with index 1 although it is the first of its kind.
TEST(SensilinkDiscovery, SimulatedControllersAppearInConfigurationOrder) {
  Configured env(kTwoControllers);
  ASSERT_EQ(GetTouchPanels(), 2);
  EXPECT_EQ(GetHIDTouchPanels(), 1);
  EXPECT_EQ(Name(0), "SERPANEL-A");
  EXPECT_EQ(Name(1), "HIDPANEL-B");
  EXPECT_EQ(Name(2), "");
  EXPECT_EQ(OpenController(2), SL_INVALID_HANDLE);
  // Rescans keep the same controllers in the same places.
  EXPECT_EQ(ScanSerialDevice(), 0);
  // These two return the number of all controllers, simulated ones included, whereas the serial
  // scan above returns 0 even though a simulated serial controller is listed.
  EXPECT_EQ(ReenumDevice(), 2);
  EXPECT_EQ(ScanAllDevice(), 2);
  EXPECT_EQ(Name(1), "HIDPANEL-B");
}

// The size passed in includes the terminator: 6 bytes hold "ABCDE" and its zero, and the 20 bytes
// used by Name hold 19 of the 26 letters.
TEST(SensilinkDiscovery, NameIsCutToTheCallersBuffer) {
  Configured env("[sim ABCDEFGHIJKLMNOPQRSTUVWXYZ]\n");
  char small[6];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(GetControllerName(0, small, 6), 1);
  EXPECT_STREQ(small, "ABCDE");
  EXPECT_EQ(Name(0), "ABCDEFGHIJKLMNOPQRS");  // 19 characters at most
}

// The unplugged controller leaves no gap in the indexes: B, second in the configuration, becomes
// index 0.
TEST(SensilinkDiscovery, UnpluggedSimulatedControllerIsNotListed) {
  Configured env("[sim A]\nfaults = unplugged\n[sim B]\n");
  ASSERT_EQ(GetTouchPanels(), 1);
  EXPECT_EQ(Name(0), "B");
}

TEST(SensilinkRawChannel, ParameterWordsReadAndWrite) {
  Configured env(kTwoControllers);
  SL_HANDLE h = OpenController(0);
  ASSERT_NE(h, SL_INVALID_HANDLE);
  EXPECT_EQ(OpenController(0), h);  // opened again without a close: the same usable handle
  // clang-format off
  EXPECT_EQ(Exchange(h, "\x01GP3E\r"), "\x01" "0258\r");
  // A reply is split into two literals wherever a hex digit follows the \x01, because a hex escape
  // takes in every hex digit after it; written in one piece, the 0 would become part of the
  // escape. Before a letter such as V or G no split is needed.
  EXPECT_EQ(Exchange(h, "\x01SP49FFF6\r"), "\x01" "0\r");
  EXPECT_EQ(Exchange(h, "\x01GP49\r"), "\x01" "FFF6\r");
  EXPECT_EQ(Exchange(h, "\x01OI\r", 100), "\x01V1.2\r");
  EXPECT_EQ(Exchange(h, "\x01PL\r"), "\x01" "0\r");
  // Malformed requests: refusal or silence, never a crash.
  EXPECT_EQ(Exchange(h, "\x01GPZZ\r"), "\x01" "1\r");
  EXPECT_EQ(Exchange(h, "\x01SP64FFFF\r"), "\x01" "1\r");  // index 100 does not exist
  // clang-format on
  EXPECT_EQ(Exchange(h, "\x01QQ\r"), "");
  // The other controller has its own block.
  SL_HANDLE other = OpenController(1);
  // clang-format off
  EXPECT_EQ(Exchange(other, "\x01GP49\r"), "\x01" "0000\r");
  // clang-format on
  EXPECT_EQ(Exchange(other, "\x01OI\r", 100), "\x01H2.0\r");
}

// Both exchanges together must take less than 1.5 s, half of a single 3 s timeout, so the test
// fails even if only one of them waits its timeout out. The 0078 is 120, the default right click
// count.
TEST(SensilinkRawChannel, ReceiveReturnsAtTheReplysCrNotAtTheTimeout) {
  Configured env("[library]\ntimeout = 3000\n[sim A]\n");
  SL_HANDLE h = OpenController(0);
  auto start = std::chrono::steady_clock::now();
  // clang-format off
  EXPECT_EQ(Exchange(h, "\x01GP35\r", 100), "\x01" "0078\r");
  // clang-format on
  EXPECT_EQ(Exchange(h, "\x01OI\r", 100), "\x01V1.2\r");
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::milliseconds(1500)) << "waited out the 3 s receive timeout";
}

// Closing makes the handle useless for the raw channel, which then yields an empty reply. The new
// handle is not compared with the old one, so callers must use what the second open returns.
TEST(SensilinkRawChannel, ClosedHandleNeedsAnotherOpen) {
  Configured env(kTwoControllers);
  SL_HANDLE h = OpenController(0);
  EXPECT_EQ(CloseController(h), 1);
  EXPECT_EQ(Exchange(h, "\x01GP3E\r"), "");
  SL_HANDLE again = OpenController(0);
  ASSERT_NE(again, SL_INVALID_HANDLE);
  // clang-format off
  EXPECT_EQ(Exchange(again, "\x01GP3E\r"), "\x01" "0258\r");
  // clang-format on
}

// The typed calls and the raw channel work on the same words: 33 holds the report mode, 35 the
// right click count and 45 the report ID. A value written by a setter therefore appears in hex in
// a raw read, 250 as 00FA.
TEST(SensilinkTypedSettings, TravelOnTheirParameterWords) {
  Configured env(kTwoControllers);
  SL_HANDLE h = OpenController(0);
  EXPECT_EQ(GetReportMode(h), 0);
  EXPECT_EQ(GetRightClickCount(h), 120);
  EXPECT_EQ(GetScreenNumber(h), 1);
  EXPECT_EQ(GetReportID(h), 2);
  EXPECT_EQ(SetReportMode(h, 1), 1);
  EXPECT_EQ(SetRightClickCount(h, 250), 1);
  EXPECT_EQ(SetReportID(h, 3), 1);
  EXPECT_EQ(GetReportMode(h), 1);
  EXPECT_EQ(GetRightClickCount(h), 250);
  EXPECT_EQ(GetReportID(h), 3);
  // The same words are visible on the raw channel.
  // clang-format off
  EXPECT_EQ(Exchange(h, "\x01GP33\r"), "\x01" "0001\r");
  EXPECT_EQ(Exchange(h, "\x01GP35\r"), "\x01" "00FA\r");
  EXPECT_EQ(Exchange(h, "\x01GP45\r"), "\x01" "0003\r");
  // clang-format on
  EXPECT_EQ(SetRightClickCount(h, -2), 1);
  // The -2 travels as FFFE and must be sign-extended when read; taken as unsigned it would come
  // back as 65534. A setting of -1 would look the same as a failed read.
  EXPECT_EQ(GetRightClickCount(h), -2);  // 16-bit signed both ways
}

// PermanentParameter keeps the words as they are at the moment of the call. The 77 set after it
// lives only in the simulated controller's RAM, so after the restart the count is back at its
// default of 120.
TEST(SensilinkTypedSettings, PermanentParameterSurvivesARestartAndRamDoesNot) {
  std::string body = "[sim P]\nstate = p.block\n";
  Configured env(body);
  SL_HANDLE h = OpenController(0);
  EXPECT_EQ(SetReportMode(h, 1), 1);
  EXPECT_EQ(PermanentParameter(h), 1);
  EXPECT_EQ(SetRightClickCount(h, 77), 1);  // not made permanent
  EXPECT_NE(ReadText(env.dir + "p.block"), "");

  // The handle is opened again because the one from before the restart belongs to a library state
  // that is gone.
  InitialSensilink(0, -1);  // the library (and its simulated controller) start afresh
  h = OpenController(0);
  EXPECT_EQ(GetReportMode(h), 1);
  EXPECT_EQ(GetRightClickCount(h), 120);
}

// Neither mode was made permanent, so a controller that reloads falls back to 0 while the serial
// one keeps its 1. Both handles stay usable across the reset.
TEST(SensilinkTypedSettings, ResetDeviceReloadsTheHidControllersOnly) {
  Configured env(kTwoControllers);
  SL_HANDLE serial = OpenController(0), hid = OpenController(1);
  SetReportMode(serial, 1);
  SetReportMode(hid, 1);
  EXPECT_EQ(ResetDevice(), 1);
  EXPECT_EQ(GetReportMode(serial), 1);
  EXPECT_EQ(GetReportMode(hid), 0);
}

// The third controller is HID but has no filter driver, which makes the two counts differ: two HID
// panels, one filter installation. ChkAutoSetHidMode tells three cases apart: 1 for serial, 0 for
// HID, -1 for an invalid handle.
TEST(SensilinkTypedSettings, HidModeCallsAreDeterministic) {
  Configured env(kTwoControllers + std::string("[sim HIDPANEL-C]\nkind = hid\nfilter = no\n"));
  SL_HANDLE serial = OpenController(0), hid = OpenController(1);
  EXPECT_EQ(ChkAutoSetHidMode(serial), 1);
  EXPECT_EQ(ChkAutoSetHidMode(hid), 0);
  EXPECT_EQ(ChkAutoSetHidMode(SL_INVALID_HANDLE), -1);
  EXPECT_EQ(GetHIDTouchPanels(), 2);
  EXPECT_EQ(FilterDriverInstallNumber(), 1);
  EXPECT_EQ(GetHidModeReg(), 3);

  EXPECT_EQ(GetAutoSetHidReg(), 0);
  EXPECT_EQ(AutoSetTouchMode(), 0);  // off: nothing changes
  EXPECT_EQ(GetReportID(hid), 2);
  // From here on AutoSetTouchMode acts: its result matches the two HID controllers, and the open
  // one moves from report ID 2 to 3, the value GetHidModeReg gave above.
  SetAutoSetHidReg(1);
  EXPECT_EQ(AutoSetTouchMode(), 2);
  EXPECT_EQ(GetReportID(hid), 3);
  EXPECT_EQ(GetReportID(serial), 2);  // serial controllers have no HID mode
}

// One fault seen from two sides: the raw channel hands over whatever bytes arrive, while a typed
// call has to judge them and fail with -1.
struct FaultCase {
  const char* faults;
  bool readFails;
  const char* rawReply;  // the 'G''P' 3E reply as it arrives
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing case would be printed as raw bytes, pointers included.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.faults; }

// The instantiation below runs as Table/SensilinkFaults, so the plain tests named SensilinkFaults
// further down form a separate suite and need no parameter.
class SensilinkFaults : public ::testing::TestWithParam<FaultCase> {};

// The raw exchange has to come first, because a drop count is used up by requests in order. With
// drop=1 it takes the loss and the typed call succeeds; the other way round, the typed call's
// second attempt would succeed and the raw reply would arrive after all. The 20 ms timeout keeps
// the silent cases short and lets delay=200 count as no answer.
TEST_P(SensilinkFaults, ShowInRepliesAndFailTheTypedCalls) {
  const FaultCase& c = GetParam();
  Configured env(std::string("[library]\ntimeout = 20\n[sim F]\nfaults = ") + c.faults + "\n");
  SL_HANDLE h = OpenController(0);
  ASSERT_NE(h, SL_INVALID_HANDLE);
  EXPECT_EQ(Exchange(h, "\x01GP3E\r"), c.rawReply);
  EXPECT_EQ(GetReportMode(h) == -1, c.readFails);
}

// In the wrong-first, misplaced-cr and bad-digits cases a complete line ending in CR does arrive,
// so the typed call must reject it for its first byte, its length or its digits, not for a
// timeout.
INSTANTIATE_TEST_SUITE_P(Table, SensilinkFaults,
                         // clang-format off
    ::testing::Values(FaultCase{"none", false, "\x01" "0258\r"},
                      FaultCase{"silent", true, ""},
                      FaultCase{"wrong-first", true, "\x02" "0258\r"},
                      FaultCase{"misplaced-cr", true, "\x01" "025\r"},  // receive stops at the CR
                      FaultCase{"bad-digits", true, "\x01" "0G5G\r"},
                                           // clang-format on
                                           FaultCase{"delay=200", true, ""},
                                           FaultCase{"drop=1", false, ""},  // only the first request is lost
                                           FaultCase{"drop=3", true, ""}),  // raw + both typed attempts lost
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, and each name must be unique. So "delay=200" becomes
                           // "delay_200", and a new fault must not differ from another in
                           // punctuation alone.
                           std::string name;
                           for (const char* p = info.param.faults; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// The first wait ends after 20 ms and the reply comes at 40 ms, so after the 60 ms sleep it is
// waiting on the line when the next request goes out. The test only rules out that stale 0258: an
// empty result is accepted, since the second answer is also slower than the timeout.
TEST(SensilinkFaults, ALateReplyIsNotTakenForTheNextOne) {
  Configured env("[library]\ntimeout = 20\n[sim D]\nfaults = delay=40\n");
  SL_HANDLE h = OpenController(0);
  EXPECT_EQ(Exchange(h, "\x01GP3E\r"), "");                    // the reply is still on its way
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // now it has arrived
  // clang-format off
  EXPECT_NE(Exchange(h, "\x01OI\r", 100), "\x01" "0258\r");
  // clang-format on
}

// The controller answers 30 ms after a request, the library waits 20 ms: each reply
// comes while the next request is waited for.
TEST(SensilinkFaults, ALateReplyIsNotTakenForADifferentRequestThatFollowsAtOnce) {
  Configured env("[library]\ntimeout = 20\n[sim D]\nfaults = delay=30\n");
  SL_HANDLE h = OpenController(0);
  // This gives up at 20 ms, about 10 ms before the reply, with no sleep before the next request.
  // Discarding what has already arrived is therefore not enough here, as nothing has arrived yet.
  EXPECT_EQ(Exchange(h, "\x01GP3E\r"), "");
  // clang-format off
  EXPECT_NE(Exchange(h, "\x01OI\r", 100), "\x01" "0258\r");  // the line fell silent first
  // clang-format on
}

// The late reply comes about 10 ms into the second wait, well before the second request's own
// answer. Taking it is correct because the question is identical and nothing was written to word
// 3E in between.
TEST(SensilinkFaults, ARepeatedRequestMayTakeItsOwnLateReply) {
  Configured env("[library]\ntimeout = 20\n[sim D]\nfaults = delay=30\n");
  SL_HANDLE h = OpenController(0);
  EXPECT_EQ(Exchange(h, "\x01GP3E\r"), "");
  // clang-format off
  EXPECT_EQ(Exchange(h, "\x01GP3E\r"), "\x01" "0258\r");  // the same question: the same answer, no wait
  // clang-format on
}

TEST(SensilinkTypedSettings, ARefusalToMakeParametersPermanentIsNamedInTheTrace) {
  // The controller cannot keep its block (its file's folder is missing): it refuses 'W''P'.
  Configured env("[library]\ntrace = trace.txt\n[sim KEEPLESS]\nstate = missing-folder/k.block\n");
  // The controller still opens and works without its folder; only the attempt to keep the block
  // fails, with a 0 for the caller and the reason in the trace.
  SL_HANDLE h = OpenController(0);
  EXPECT_EQ(PermanentParameter(h), 0);
  const std::string trace = ReadText(env.dir + "trace.txt");
  EXPECT_NE(trace.find("sim KEEPLESS the controller refused to make its parameters permanent"), std::string::npos)
      << trace;
}

#ifdef _WIN32
// Another program of the session made the port's mutex first and never lets go: the port
// is busy (a trace line), found by nobody, and discovery ends by its deadline.
TEST(SensilinkPorts, APortWhoseMutexAnotherProgramKeepsIsBusyNotHung) {
  // Both flags are atomic because the two threads share them without a lock. The mutex needs a
  // thread of its own: a wait by the thread that already owns a mutex succeeds at once, so holding
  // it on this thread would not make the port look busy to calls made from here.
  std::atomic<bool> stop{false}, holding{false};
  std::thread squatter([&] {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, L"Local\\sensilink-port-COM41");
    // Set only after the mutex exists and is owned; the main thread waits for this, otherwise
    // discovery could get to the port first.
    holding = true;
    while (!stop) Sleep(5);
    // A Windows mutex can be released only by the thread that owns it, so this cannot be moved to
    // the main thread.
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  });
  while (!holding) Sleep(1);
  // Only the construction of the configured environment is timed, because the library starts and
  // searches its ports there.
  const auto start = std::chrono::steady_clock::now();
  Configured env("[library]\nports = COM41\nbaud = 115200\ntimeout = 50\ntrace = trace.txt\n");
  const auto took = std::chrono::steady_clock::now() - start;
  // The checks from here to the join must not be ASSERTs: returning early would destroy a thread
  // that is still joinable, which terminates the whole test program.
  EXPECT_EQ(GetTouchPanels(), 0);
  EXPECT_LT(took, std::chrono::seconds(5));
  const std::string trace = ReadText(env.dir + "trace.txt");
  EXPECT_NE(trace.find("COM41 is busy: held by another program that did not let go"), std::string::npos) << trace;
  // The flag has to be set before the join, since the other thread loops until it sees it.
  stop = true;
  squatter.join();
}
#endif

// For the double click speed and area only a range is checked, not a number. Its ends fit the
// limits that the setters hold values to in the test further down.
TEST(SensilinkSettingsStore, DefaultsWithinTheirRanges) {
  Configured env("");
  EXPECT_EQ(GetSoundType(), 1);
  EXPECT_EQ(GetSoundFrequency(), 1000);
  EXPECT_EQ(GetSoundDuration(), 20);
  EXPECT_EQ(GetPendownSound(), 1);
  EXPECT_EQ(GetPenupSound(), 0);
  EXPECT_GE(GetDoubleClickSpeed(), 100);
  EXPECT_LE(GetDoubleClickSpeed(), 1000);
  EXPECT_GE(GetDoubleClickArea(), 20);
  EXPECT_LE(GetDoubleClickArea(), 60);
  EXPECT_EQ(GetAutoSetHidReg(), 0);
  EXPECT_EQ(GetHidModeReg(), 3);
}

// The sound values and the HID choice all differ from the defaults checked above, so a value that
// was not stored would show as its default after the restart. All of them lie inside their ranges,
// so none is altered on the way in.
TEST(SensilinkSettingsStore, ValuesSurviveARestart) {
  Configured env("");
  EXPECT_EQ(SetSoundType(2), 1);
  EXPECT_EQ(SetSoundFrequency(2500), 1);
  EXPECT_EQ(SetSoundDuration(45), 1);
  EXPECT_EQ(SetPendownSound(0), 1);
  EXPECT_EQ(SetPenupSound(1), 1);
  EXPECT_EQ(SetDoubleClickSpeed(700), 1);
  EXPECT_EQ(SetDoubleClickArea(33), 1);
  EXPECT_EQ(SetAutoSetHidReg(1), 1);
  InitialSensilink(0, -1);
  EXPECT_EQ(GetSoundType(), 2);
  EXPECT_EQ(GetSoundFrequency(), 2500);
  EXPECT_EQ(GetSoundDuration(), 45);
  EXPECT_EQ(GetPendownSound(), 0);
  EXPECT_EQ(GetPenupSound(), 1);
  EXPECT_EQ(GetDoubleClickSpeed(), 700);
  EXPECT_EQ(GetDoubleClickArea(), 33);
  EXPECT_EQ(GetAutoSetHidReg(), 1);
}

// Numbers are moved to the nearest limit, 100 to 500 and 99999 to 3000, and any nonzero switch is
// stored as 1. The sound type is a choice and not a quantity, so 7 is refused with 0 and the old
// type stays.
TEST(SensilinkSettingsStore, OutOfRangeValuesAreHeldInRange) {
  Configured env("");
  SetSoundFrequency(100);
  EXPECT_EQ(GetSoundFrequency(), 500);
  SetSoundFrequency(99999);
  EXPECT_EQ(GetSoundFrequency(), 3000);
  SetSoundDuration(0);
  EXPECT_EQ(GetSoundDuration(), 5);
  SetDoubleClickSpeed(-5);
  EXPECT_EQ(GetDoubleClickSpeed(), 100);
  SetDoubleClickArea(1000);
  EXPECT_EQ(GetDoubleClickArea(), 60);
  EXPECT_EQ(SetSoundType(7), 0);
  EXPECT_EQ(GetSoundType(), 1);
  SetPenupSound(5);
  EXPECT_EQ(GetPenupSound(), 1);
}

// A stored value is treated more strictly than one passed to a setter: a frequency of 12 in the
// file gives the default 1000, not the lower limit 500. Text that is no number and digits too
// large for an int fall back in the same way.
TEST(SensilinkSettingsStore, GarbageInTheStoreGivesDefaults) {
  Configured env("");
  const char* garbage[] = {"", "\x01\x02\xFF\xFE",
                           "sensilink-settings 1\nSoundFrequency=12\nSoundDuration=abc\nSoundType=2\n",
                           "sensilink-settings 1\nSoundFrequency=99999999999999999999\n", "SoundType=2\n"};
  for (const char* text : garbage) {
    WriteText(env.dir + "settings.txt", text);
    // The store is read when the library starts, so each new text needs a restart to take effect.
    InitialSensilink(0, -1);
    EXPECT_EQ(GetSoundFrequency(), 1000) << text;
    EXPECT_EQ(GetSoundDuration(), 20) << text;
  }
  // A valid line among garbage still counts.
  WriteText(env.dir + "settings.txt", "sensilink-settings 1\n\xFF\xFF=\nSoundType=2\n");
  InitialSensilink(0, -1);
  EXPECT_EQ(GetSoundType(), 2);
}

#ifdef _WIN32
// The ProgramData variable must be changed before the library starts with this configuration,
// which names no store. The setter is also expected to create the missing folder below it.
TEST(SensilinkSettingsStore, WithoutAConfiguredPathTheStoreLivesUnderProgramData) {
  std::string programData = sensilink_test::MakeScratchDirectory();
  SetEnvironmentVariableA("ProgramData", programData.c_str());
  Configured env("[library]\nports = none\n", false);
  EXPECT_EQ(SetSoundDuration(33), 1);
  std::string text = ReadText(programData + "Zentrova\\sensilink-settings.txt");
  EXPECT_NE(text.find("SoundDuration=33"), std::string::npos) << text;
  InitialSensilink(0, -1);
  EXPECT_EQ(GetSoundDuration(), 33);
}
#endif

// Each text is appended to a valid [library] section, so ports and store are already settled
// before the nonsense begins.
TEST(SensilinkConfiguration, GarbageGivesDefaults) {
  const char* garbage[] = {
      "\xFF\xFE\x00\x01",
      "[library\nports\ntimeout = -4\ntimeout = 99999999999\n[sim",
      "[sim]\nkind = toaster\nwords = 999=1 x=y 51=70000 :::\nfaults = explode\n",
      "[[[]]]\n=\n==\n[sim \n",
  };
  for (const char* text : garbage) {
    Configured env(std::string("[library]\nports = none\nstore = s.txt\n") + text, false);
    EXPECT_GE(GetTouchPanels(), 0);
    EXPECT_EQ(GetSoundFrequency(), 1000);
    // How many controllers such a text yields is left open, but each one listed must open and
    // answer. Word 51 is hex 33, the report mode, so the 0 also shows that 70000, too large for 16
    // bits, was dropped: its low 16 bits would give 4464.
    for (int i = 0; i < GetTouchPanels(); ++i) {
      SL_HANDLE h = OpenController(i);
      EXPECT_EQ(GetReportMode(h), 0);
    }
  }
}

TEST(SensilinkConfiguration, MissingOrUnreadableFileSimulatesNothing) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  for (const std::string& path : {dir + "absent.ini", dir}) {  // no file; a directory
    sensilink_test::SetConfigVariable(path);
    InitialSensilink(0, -1);
    EXPECT_EQ(GetHIDTouchPanels(), 0) << path;
    EXPECT_EQ(FilterDriverInstallNumber(), 0) << path;
    // The number of panels is not checked, because without a readable file there is no "ports =
    // none" to keep real ports out. The rfind with position 0 is a prefix test: no name may begin
    // with SIMPANEL.
    for (int i = 0; i < GetTouchPanels(); ++i) EXPECT_EQ(Name(i).rfind("SIMPANEL", 0), std::string::npos);
  }
}

// The number before the bytes counts the whole frame with its 01 and 0D: 47 50 33 45 is "GP3E" and
// 30 32 35 38 is "0258", which makes six bytes each way.
TEST(SensilinkTrace, RecordsFramesBothWaysWhenConfigured) {
  Configured env("[library]\ntrace = trace.txt\n[sim T]\n");
  SL_HANDLE h = OpenController(0);
  Exchange(h, "\x01GP3E\r");
  std::string trace = ReadText(env.dir + "trace.txt");
  EXPECT_NE(trace.find("out 6: 01 47 50 33 45 0D"), std::string::npos) << trace;
  EXPECT_NE(trace.find("in 6: 01 30 32 35 38 0D"), std::string::npos) << trace;
}

// The exchange is the same as in the test before, so the missing trace key is the only reason for
// the empty result.
TEST(SensilinkTrace, OffWithoutConfiguration) {
  Configured env("[sim T]\n");
  SL_HANDLE h = OpenController(0);
  Exchange(h, "\x01GP3E\r");
  EXPECT_EQ(ReadText(env.dir + "trace.txt"), "");
}

// A port list that names files: each is checked to be a communications device before
// a byte is written, so neither a file nor the library's own store is touched.
TEST(SensilinkPorts, FilesAndDirectoriesNamedAsPortsAreNeverWritten) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  WriteText(dir + "victim.txt", "precious");
  WriteText(dir + "settings.txt", "sensilink-settings 1\nDoubleClickSpeed=700\n");
  // The store is deliberately listed as a port as well, and the last entry is the directory
  // itself, so a file, a file in use by the library and something that cannot be opened like a
  // file are all covered.
  Configured env("[library]\nports = " + dir + "victim.txt, " + dir + "settings.txt, " + dir + "\nstore = " + dir +
                     "settings.txt\ntrace = " + dir + "trace.txt\n",
                 false);
  EXPECT_EQ(GetTouchPanels(), 0);
  EXPECT_EQ(ReadText(dir + "victim.txt"), "precious");
  EXPECT_EQ(GetDoubleClickSpeed(), 700);
  // Compared only after a value has been read from it, so this also shows that loading and reading
  // settings does not rewrite the store.
  EXPECT_EQ(ReadText(dir + "settings.txt"), "sensilink-settings 1\nDoubleClickSpeed=700\n");
  std::string trace = ReadText(dir + "trace.txt");
  EXPECT_NE(trace.find("victim.txt is no serial port"), std::string::npos) << trace;
  EXPECT_NE(trace.find("settings.txt is no serial port"), std::string::npos) << trace;
}

// Notepad's ways of saving the file, and what the library could not use named in the trace.
TEST(SensilinkConfiguration, Utf16FilesAreReadAndWhatMakesNoSenseIsTraced) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  const std::string text =
      "[library]\r\nports = none   ; no real ports\r\ncolour = blue\r\ntrace = trace.txt\r\n"
      "[sim U16-PANEL]\r\n";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  // The text is plain ASCII, so adding a zero byte after or before each character is a complete
  // UTF-16 conversion. Each string already begins with its byte order mark.
  for (char c : text) {
    le += c, le += '\0';
    be += '\0', be += c;
  }
  // The same file is overwritten for every encoding, so each round needs the restart below to be
  // read at all.
  for (const std::string& bytes : {le, be, "\xEF\xBB\xBF" + text}) {
    WriteText(dir + "sensilink.ini", bytes);
    sensilink_test::SetConfigVariable(dir + "sensilink.ini");
    InitialSensilink(0, -1);
    ASSERT_EQ(GetTouchPanels(), 1);
    EXPECT_EQ(Name(0), "U16-PANEL");
  }
  std::string trace = ReadText(dir + "trace.txt");
  EXPECT_NE(trace.find("configuration line 3: unknown key 'colour' in [library]"), std::string::npos) << trace;
}

}  // namespace
