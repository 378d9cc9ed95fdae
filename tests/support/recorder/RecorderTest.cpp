// The stand-in's own behaviour that other tests build on: log format, reply queue
// and function, name copying, setters feeding getters.
#include "Recorder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace rec = sensilink_recorder;

TEST(Recorder, LogsCallsWithArgumentsInOrder) {
  rec::Reset();
  rec::CurrentScript().openResult = 7;
  const unsigned char frame[] = {0x01, 'S', 'P', '4', '9', '0', '0', '0', '1', 0x0D};
  InitialSensilink(0, -1);
  SL_HANDLE h = OpenController(0);
  SendData(h, frame, sizeof frame);
  SetSoundType(2);
  ExecuteCalibration("Calibrix.exe -D0 -9 -S -I");
  CloseController(SL_INVALID_HANDLE);
  rec::Note("Pause(100)");
  EXPECT_EQ(rec::Calls(), (std::vector<std::string>{"InitialSensilink(0, -1)", "OpenController(0)",
                                                    "SendData(7, 01 53 50 34 39 30 30 30 31 0D)", "SetSoundType(2)",
                                                    "ExecuteCalibration(Calibrix.exe -D0 -9 -S -I)",
                                                    "CloseController(-1)", "Pause(100)"}));
  EXPECT_EQ(rec::CallNames()[1], "OpenController");
}

TEST(Recorder, RepliesComeFromQueueThenFunctionAndAreCutToLengthAsked) {
  rec::Reset();
  rec::CurrentScript().replies = {{1, 2, 3, 4, 5}, {}};
  rec::CurrentScript().replyFunction = [](SL_HANDLE, const rec::Bytes& sent, int) {
    return rec::Bytes(sent.rbegin(), sent.rend());
  };
  unsigned char buffer[8] = {};
  EXPECT_EQ(ReceiveData(1, buffer, 3), 3);
  EXPECT_EQ(0, std::memcmp(buffer, "\1\2\3\0", 4));
  std::memset(buffer, 0xEE, sizeof buffer);
  EXPECT_EQ(ReceiveData(1, buffer, 8), 0);  // empty entry: silent controller
  EXPECT_EQ(buffer[0], 0xEE);
  const unsigned char out[] = {9, 8};
  SendData(1, out, 2);
  std::memset(buffer, 0, sizeof buffer);
  EXPECT_EQ(ReceiveData(1, buffer, 8), 2);
  EXPECT_EQ(buffer[0], 8);
  EXPECT_EQ(buffer[1], 9);
  auto receives = rec::Receives();
  ASSERT_EQ(receives.size(), 3u);
  EXPECT_TRUE(receives[0].bufferWasZeroed);
  EXPECT_FALSE(receives[1].bufferWasZeroed);
  EXPECT_EQ(receives[1].length, 8);
}

TEST(Recorder, NamesAreCutToSizeAndSettersFeedGetters) {
  rec::Reset();
  rec::CurrentScript().controllerNames[1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  char name[20];
  std::memset(name, 'x', sizeof name);
  GetControllerName(1, name, 20);
  EXPECT_STREQ(name, "ABCDEFGHIJKLMNOPQRS");
  GetControllerName(5, name, 20);
  EXPECT_STREQ(name, "");

  SetReportMode(3, 1);
  EXPECT_EQ(GetReportMode(3), 1);
  rec::CurrentScript().settersStore = false;
  SetDoubleClickSpeed(9);
  EXPECT_EQ(GetDoubleClickSpeed(), 0);
}

TEST(Recorder, FirmwareBehindTheChannelAnswersOneFrameAtATime) {
  rec::Reset();
  touchsim::Controller firmware{rec::BlankController()};
  rec::CurrentScript().firmware = &firmware;
  const std::string write = "\x01SP380001\r", read = "\x01GP38\r";
  const std::string both = write + read;
  SendData(1, reinterpret_cast<const unsigned char*>(both.data()), static_cast<int>(both.size()));
  EXPECT_EQ(firmware.Word(0x38), 1);
  unsigned char buffer[12] = {};
  EXPECT_EQ(ReceiveData(1, buffer, 12), 3);  // the acknowledgement, up to its CR
  // clang-format off
  EXPECT_EQ(0, std::memcmp(buffer, "\x01" "0\r", 3));
  EXPECT_EQ(ReceiveData(1, buffer, 4), 4);  // cut to the length asked; the rest waits
  EXPECT_EQ(ReceiveData(1, buffer + 4, 8), 2);
  EXPECT_EQ(0, std::memcmp(buffer, "\x01" "0001\r", 6));
  // clang-format on
  EXPECT_EQ(ReceiveData(1, buffer, 12), 0);  // nothing left
  EXPECT_EQ(firmware.Word(0x10), 0);         // a blank block
  EXPECT_EQ(rec::SentCount("SP380001"), 0);  // both frames went in one SendData
  SendData(1, reinterpret_cast<const unsigned char*>(read.data()), static_cast<int>(read.size()));
  EXPECT_EQ(rec::SentCount("GP38"), 1);
}
