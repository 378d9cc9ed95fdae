// The console tools' logic against the recording library: library calls, output
// lines, exit codes, the marker file, and the filter-driver probe over a fake device.
#include "ApiInit.h"
#include "FilterCheck.h"
#include "HidReset.h"
#include "Recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace rec = sensilink_recorder;
using Calls = std::vector<std::string>;

namespace {

// The name joins two random numbers, which keeps parallel or repeated runs from sharing files.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::random_device random;
    m_path = fs::temp_directory_path() / ("zt-tools-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(m_path);
  }
  ~ScratchDirectory() {
    // The error_code overload does not throw on a file that cannot be removed; an exception
    // leaving a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  fs::path operator/(const std::string& name) const { return m_path / name; }

 private:
  fs::path m_path;
};

// A missing file reads as an empty string, so a test that needs absence asks fs::exists instead.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs the filter check with output and errors captured in files.
struct FilterRun {
  int exitCode;
  std::string out, err;
};
// Replaces the driver probe with a function that returns probeValue and, if asked, counts its
// calls. Both streams are binary, so expected lines end in \n here, whereas the real program's
// text-mode output ends in \r\n.
FilterRun RunCheck(unsigned char probeValue, const fs::path& marker, const ScratchDirectory& scratch,
                   int* probeCalls = nullptr) {
  std::FILE* out = std::fopen((scratch / "out").string().c_str(), "w+b");
  std::FILE* err = std::fopen((scratch / "err").string().c_str(), "w+b");
  int exitCode = RunFilterCheck(
      [&] {
        if (probeCalls) ++*probeCalls;
        return probeValue;
      },
      out, err, marker.string().c_str());
  // Closing flushes the buffered output; Contents could otherwise miss it.
  std::fclose(out);
  std::fclose(err);
  return {exitCode, Contents(scratch / "out"), Contents(scratch / "err")};
}

// Records what the probe hands to Control. returnedOnEntry starts at 99 so that a 0 seen later
// proves the probe cleared its counter before the call.
struct FakeDevice : FilterDevice {
  bool opens = true;
  unsigned long answerCount = 1;
  unsigned char answer = 0;
  unsigned long returnedOnEntry = 99;
  unsigned long outputSize = 0;
  int closes = 0;
  bool Open() override { return opens; }
  void Control(unsigned char* output, unsigned long size, unsigned long* returned) override {
    returnedOnEntry = *returned;
    outputSize = size;
    output[0] = answer;
    *returned = answerCount;
  }
  void Close() override { ++closes; }
};

}  // namespace

// A count of 1 passes the byte through, 0x80 included; counts 0 and 2 give 0 although the device
// wrote 0x01. A device that does not open gives 0 too and must not be closed.
TEST(FilterCheck, ProbeTakesTheByteOnlyWhenExactlyOneCameBack) {
  struct Case {
    bool opens;
    unsigned long count;
    unsigned char answer;
    unsigned char value;
  };
  const Case cases[] = {
      {true, 1, 0x01, 0x01}, {true, 1, 0x80, 0x80}, {true, 1, 0xFF, 0xFF},  {true, 1, 0x00, 0x00},
      {true, 0, 0x01, 0x00}, {true, 2, 0x01, 0x00}, {false, 1, 0x01, 0x00},
  };
  for (const auto& c : cases) {
    FakeDevice device;
    device.opens = c.opens;
    device.answerCount = c.count;
    device.answer = c.answer;
    EXPECT_EQ(ProbeFilterDriver(device), c.value) << c.opens << " " << c.count << " " << int(c.answer);
    EXPECT_EQ(device.closes, c.opens ? 1 : 0);
    if (c.opens) {
      EXPECT_EQ(device.returnedOnEntry, 0u);
      EXPECT_EQ(device.outputSize, 1u);
    }
  }
}

// Success needs a panel and a nonzero probe byte. With no panel the probe is not even called,
// though it would have answered 1; with a panel and byte 0 the check fails without a line of
// output.
TEST(FilterCheck, OutputsExitCodesAndMarker) {
  struct Case {
    int touchPanels;
    unsigned char probe;
    const char* out;
    int exitCode;
    bool markerWritten;
    bool probed;
  };
  const Case cases[] = {
      {0, 1, "There is no touch panel.\n", 1, false, false},
      {2, 1, "Filter driver exitst.\n", 0, true, true},
      {1, 0x80, "Filter driver exitst.\n", 0, true, true},  // the byte counts as unsigned
      {1, 0, "", 1, false, true},
  };
  for (const auto& c : cases) {
    // Run both ways because a failing check must leave the marker as it found it, absent or
    // filled, while a passing one replaces the old text whole: "earlier\r\ncontent" becomes "ok".
    for (bool earlierMarker : {false, true}) {
      SCOPED_TRACE(std::to_string(c.touchPanels) + " panels, probe " + std::to_string(c.probe) +
                   (earlierMarker ? ", marker left by an earlier run" : ""));
      ScratchDirectory scratch;
      fs::path marker = scratch / "filter.txt";
      if (earlierMarker) Write(marker, "earlier\r\ncontent");
      rec::Reset();
      rec::CurrentScript().touchPanels = c.touchPanels;
      int probes = 0;
      FilterRun run = RunCheck(c.probe, marker, scratch, &probes);
      EXPECT_EQ(run.exitCode, c.exitCode);
      EXPECT_EQ(run.out, c.out);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(probes, c.probed ? 1 : 0);
      EXPECT_EQ(rec::Calls(), (Calls{"InitialSensilink(0, -1)", "GetTouchPanels()"}));
      if (c.markerWritten) {
        EXPECT_EQ(Contents(marker), "ok");
      } else if (earlierMarker) {
        EXPECT_EQ(Contents(marker), "earlier\r\ncontent");
      } else {
        EXPECT_FALSE(fs::exists(marker));
      }
    }
  }
}

// Truncation is what is tested: appending would leave "okok".
TEST(FilterCheck, RunningTwiceLeavesExactlyOk) {
  ScratchDirectory scratch;
  fs::path marker = scratch / "filter.txt";
  rec::Reset();
  EXPECT_EQ(RunCheck(1, marker, scratch).exitCode, 0);
  EXPECT_EQ(RunCheck(1, marker, scratch).exitCode, 0);
  EXPECT_EQ(Contents(marker), "ok");
}

// The marker is part of the result, so failing to write it turns a positive probe into exit code
// 1. The success line is absent as well, and the error stream names the path.
TEST(FilterCheck, AMarkerThatCannotBeWrittenIsNotReportedAsSuccess) {
  ScratchDirectory scratch;
  fs::create_directories(scratch / "filter.txt");  // a directory stands where the file goes
  const fs::path unwritable[] = {scratch / "missing" / "filter.txt", scratch / "filter.txt"};
  for (const auto& marker : unwritable) {
    rec::Reset();
    FilterRun run = RunCheck(1, marker, scratch);
    EXPECT_EQ(run.exitCode, 1) << marker;
    EXPECT_EQ(run.out, "") << marker;
    EXPECT_EQ(run.err, "filtercheck: cannot write " + marker.string() + "\n");
  }
}

// Only a count above zero leads to ResetDevice; -1 is handled like 0. Three HID controllers still
// cause a single reset call.
TEST(HidResetAndApiInit, ExitCodesAndLibraryCalls) {
  struct Case {
    int hid;
    int exitCode;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {0, 0, {"InitialSensilink(0, -1)", "GetHIDTouchPanels()"}},
      {-1, 0, {"InitialSensilink(0, -1)", "GetHIDTouchPanels()"}},
      {1, 1, {"InitialSensilink(0, -1)", "GetHIDTouchPanels()", "ResetDevice()"}},
      {3, 1, {"InitialSensilink(0, -1)", "GetHIDTouchPanels()", "ResetDevice()"}},
  };
  for (const auto& c : cases) {
    rec::Reset();
    rec::CurrentScript().touchPanels = 4;  // serial controllers alone do not count
    rec::CurrentScript().hidTouchPanels = c.hid;
    rec::CurrentScript().resetDeviceResult = 0;  // exit 1 means requested, not done
    EXPECT_EQ(RunHidReset(), c.exitCode) << c.hid;
    EXPECT_EQ(rec::Calls(), c.calls) << c.hid;
  }
  // RunApiInit initialises the library and asks nothing further, so its exit code is 1 with or
  // without panels.
  for (int panels : {0, 2}) {
    rec::Reset();
    rec::CurrentScript().touchPanels = panels;
    EXPECT_EQ(RunApiInit(), 1);
    EXPECT_EQ(rec::Calls(), (Calls{"InitialSensilink(0, -1)"}));
  }
}
