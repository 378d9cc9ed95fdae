// The settings store's file as the store reads and changes it: which remembered rates
// count, and what it does with a FIFO or a link where its files are.
#include <gtest/gtest.h>

#include <string>

#include "PlantedFiles.h"
#include "Store.h"
#include "TestEnvironment.h"

namespace {

using sensilink_test::ReadText;
using sensilink_test::WriteText;

// A remembered rate shortens the automatic search, so only the rates that search tries
// are taken; anything else reads as nothing remembered.
TEST(SensilinkStoreFile, OnlyTheRatesOfTheAutomaticSearchAreRemembered) {
  std::string path = sensilink_test::MakeScratchDirectory() + "settings.txt";
  WriteText(path,
            "sensilink-settings 1\nPortBaud.COM1=12345\nPortBaud.COM2=9600\nPortBaud.COM3=230400\n"
            "PortBaud.COM4=115200x\nPortBaud.COM5=0\nPortBaud.COM6=-9600\nPortBaud.COM7=115200\n");
  sensilink::Store store;
  store.Load(path);
  const struct {
    const char* port;
    int baud;
  } expected[] = {{"COM1", 0}, {"COM2", 9600}, {"COM3", 0}, {"COM4", 0}, {"COM5", 0}, {"COM6", 0}, {"COM7", 115200}};
  for (const auto& e : expected) EXPECT_EQ(store.PortBaud(e.port), e.baud) << e.port;
  EXPECT_FALSE(store.SetPortBaud("COM8", 12345));
  EXPECT_EQ(ReadText(path).find("COM8"), std::string::npos);
  EXPECT_TRUE(store.SetPortBaud("COM8", 57600));
  EXPECT_EQ(store.PortBaud("COM8"), 57600);
}

// A FIFO in place of the store is neither waited on nor replaced, and says so.
TEST(SensilinkStoreFile, AFifoInPlaceOfTheStoreIsRefusedAtOnce) {
  std::string path = sensilink_test::MakeScratchDirectory() + "settings.txt";
  ASSERT_TRUE(planted::Fifo(path));
  sensilink::Store store;
  store.Load(path);
  EXPECT_NE(store.Problem().find("is no regular file"), std::string::npos) << store.Problem();
  EXPECT_EQ(store.Get().doubleClickSpeed, 400);
  EXPECT_FALSE(store.Set(&sensilink::Settings::doubleClickSpeed, 500));
  EXPECT_NE(store.Problem().find("DoubleClickSpeed not written"), std::string::npos) << store.Problem();
}

// A link under a temporary's name stays, the change goes through, and the problem text
// (which the library writes to its trace) names the link.
TEST(SensilinkStoreFile, ALinkUnderATemporarysNameIsNamed) {
  std::string dir = sensilink_test::MakeScratchDirectory(), path = dir + "settings.txt";
  WriteText(dir + "precious.txt", "keep me\n");
  ASSERT_TRUE(planted::SymbolicLink(dir + "precious.txt", path + ".tmp77"));
  sensilink::Store store;
  store.Load(path);
  EXPECT_TRUE(store.Set(&sensilink::Settings::soundDuration, 30));
  EXPECT_EQ(store.Problem(), "left alone, not a temporary of this library: settings.txt.tmp77: a symbolic link");
  EXPECT_EQ(ReadText(dir + "precious.txt"), "keep me\n");
  EXPECT_EQ(ReadText(path), "sensilink-settings 1\nSoundDuration=30\n");
}

}  // namespace
