// The trace file shared by programs: its bound holds for the file, whoever writes it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "TestEnvironment.h"
#include "Trace.h"

namespace {

using sensilink_test::ReadText;

size_t SizeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
}

// Two programs (two traces with their own open files) write one trace file in turns:
// each rotates by the file's own size, so neither file grows past the bound by more than
// a line or two, and the lines of both go on in the new file.
TEST(SensilinkTraceShared, TheBoundHoldsForTheFileWhoeverWritesIt) {
  const long kBound = 64 * 1024;
  const size_t kSlack = 512;  // a line of each program
  std::string path = sensilink_test::MakeScratchDirectory() + "trace.txt";
  sensilink::Trace first, second;
  first.Open(path, kBound);
  second.Open(path, kBound);
  size_t largest = 0, largestOld = 0;
  for (int i = 0; i < 4000; ++i) {
    first.Note("COM1", "a line of the first program, number " + std::to_string(i));
    second.Note("COM2", "a line of the second program, number " + std::to_string(i));
    largest = std::max(largest, SizeOf(path));
    largestOld = std::max(largestOld, SizeOf(path + ".1"));
  }
  EXPECT_LE(largest, kBound + kSlack);
  EXPECT_LE(largestOld, kBound + kSlack);
  EXPECT_GE(largestOld, static_cast<size_t>(kBound));
  std::string both = ReadText(path + ".1") + ReadText(path);
  EXPECT_NE(both.find("COM1 a line of the first program, number 3999\n"), std::string::npos);
  EXPECT_NE(both.find("COM2 a line of the second program, number 3999\n"), std::string::npos);
}

}  // namespace
