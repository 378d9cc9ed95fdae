// The trace file: bounded by rotation, and written only as a plain file.
#include <gtest/gtest.h>

#include <string>

#include "PlantedFiles.h"
#include "TestEnvironment.h"
#include "sensilink.h"

namespace {

using sensilink_test::Configured;
using sensilink_test::ReadText;

void Exchange(SL_HANDLE h) {
  SendData(h, reinterpret_cast<const unsigned char*>("\x01GP3E\r"), 6);
  unsigned char reply[16];
  ReceiveData(h, reply, 16);
}

// Past 4 MiB the trace moves to "trace.txt.1" and starts again: never more than
// twice that on disk, and the newest lines are in trace.txt.
TEST(SensilinkTraceFile, RotatesAtItsSize) {
  Configured env("[library]\ntrace = trace.txt\ntimeout = 0\n[sim T]\n");
  SL_HANDLE h = OpenController(0);
  const size_t kRotate = 4u * 1024 * 1024;
  for (int i = 0; i < 60000; ++i) Exchange(h);  // about 2 x 100 bytes of trace each
  std::string current = ReadText(env.dir + "trace.txt"), earlier = ReadText(env.dir + "trace.txt.1");
  EXPECT_LE(current.size(), kRotate + 512);
  EXPECT_GE(earlier.size(), kRotate);
  EXPECT_LE(earlier.size(), kRotate + 512);
  EXPECT_EQ(current.find("trace continued; the earlier lines are in "), current.find("trace continued"));
  EXPECT_NE(current.find("trace continued"), std::string::npos);
  EXPECT_NE(current.find("in 6: 01 30 32 35 38 0D"), std::string::npos);
}

// The trace is written only as a plain file: a symbolic link (to a file or to nothing), a
// second name of another file or a FIFO in its place leaves the trace off, and neither
// the file it leads to nor a new one is written; a FIFO is not waited on.
TEST(SensilinkTraceFile, NothingButAPlainFileIsWrittenAsTheTrace) {
  struct Case {
    const char* what;
    bool (*plant)(const std::string& dir);
  } cases[] = {
      {"symbolic link",
       [](const std::string& d) { return planted::SymbolicLink(d + "precious.txt", d + "trace.txt"); }},
      {"dangling link", [](const std::string& d) { return planted::SymbolicLink(d + "nowhere.txt", d + "trace.txt"); }},
      {"hard link", [](const std::string& d) { return planted::HardLink(d + "precious.txt", d + "trace.txt"); }},
      {"FIFO", [](const std::string& d) { return planted::Fifo(d + "trace.txt"); }},
  };
  for (const Case& c : cases) {
    std::string dir = sensilink_test::MakeScratchDirectory();
    sensilink_test::WriteText(dir + "precious.txt", "keep me\n");
    if (!c.plant(dir)) {
      ASSERT_STREQ(c.what, "FIFO") << "could not plant a " << c.what;
      continue;  // Windows has no FIFOs
    }
    sensilink_test::WriteText(dir + "sensilink.ini",
                              "[library]\nports = none\nstore = s.txt\ntrace = trace.txt\n[sim T]\n");
    sensilink_test::SetConfigVariable(dir + "sensilink.ini");
    InitialSensilink(0, -1);
    Exchange(OpenController(0));
    EXPECT_EQ(ReadText(dir + "precious.txt"), "keep me\n") << c.what;
    EXPECT_EQ(ReadText(dir + "nowhere.txt"), "") << c.what;
  }
}

// A configuration that is a FIFO is refused at once: no port probed, nothing simulated.
TEST(SensilinkTraceFile, AFifoAsTheConfigurationIsNotWaitedOn) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  if (!planted::Fifo(dir + "sensilink.ini")) GTEST_SKIP() << "no FIFOs in this file system";
  sensilink_test::SetConfigVariable(dir + "sensilink.ini");
  InitialSensilink(0, -1);
  EXPECT_EQ(GetTouchPanels(), 0);
}

}  // namespace
