// The touch service's pipe messages: what a program sends and reads back.
#include <gtest/gtest.h>

#include "ServiceList.h"
#include "ServicePipe.h"

namespace {

using sensilink::DecodeControllerList;
using sensilink::DecodeExchange;
using sensilink::DecodeTapReport;
using sensilink::DecodeTapRequest;
using sensilink::EncodeControllerList;
using sensilink::EncodeExchange;
using sensilink::EncodeTapReport;
using sensilink::EncodeTapRequest;
using sensilink::ServiceController;

TEST(ServicePipe, AnExchangeComesThroughWhole) {
  const std::string request("\x01SP3300\x80\x01\r", 10);  // bytes with bit 7 set travel too
  std::string port, got;
  int timeout = 0;
  ASSERT_TRUE(DecodeExchange(EncodeExchange("COM12", 150, request), port, timeout, got));
  EXPECT_EQ(port, "COM12");
  EXPECT_EQ(timeout, 150);
  EXPECT_EQ(got, request);
  ASSERT_TRUE(DecodeExchange(EncodeExchange("COM1", 70000, ""), port, timeout, got));
  EXPECT_EQ(timeout, 0xFFFF);  // held in its two bytes
  EXPECT_EQ(got, "");
}

TEST(ServicePipe, MalformedExchangesAreRefused) {
  std::string port, got;
  int timeout = 0;
  for (const std::string& bad : {std::string(), std::string("X"), std::string("X\x10\x00", 3),
                                 std::string("X\x10\x00\x09"
                                             "COM",
                                             7),
                                 std::string("L\x10\x00\x01"
                                             "C",
                                             5),
                                 std::string("X\x10\x00\x00"
                                             "abc",
                                             7)})
    EXPECT_FALSE(DecodeExchange(bad, port, timeout, got)) << bad;
}

// A program gives an answer up only after the service has had the time the request may
// take: the exchange's own timeout after the other programs' exchanges, a rescan's probe.
TEST(ServicePipe, AProgramWaitsForAnAnswerAsLongAsItsRequestMayTake) {
  struct Case {
    std::string request;
    int limitMs;
  } cases[] = {
      {EncodeExchange("COM5", 150, "\x01RW51\r"), 150 + sensilink::kServiceQueueMs},
      {EncodeExchange("COM5", 70000, "\x01RS\r"), 0xFFFF + sensilink::kServiceQueueMs},
      {std::string(1, sensilink::kPipeList), sensilink::kServiceListMs},
      {std::string(1, sensilink::kPipeScan), sensilink::kServiceScanMs},
      {std::string("X\x10"), sensilink::kServiceListMs},  // no exchange at all: the service answers at once
  };
  for (const Case& c : cases) EXPECT_EQ(sensilink::ServiceAnswerLimitMs(c.request), c.limitMs) << c.request;
}

TEST(ServicePipe, TheControllerListKeepsOrderAndSkipsBrokenLines) {
  const std::vector<ServiceController> list = {{"COM5", "SERPANEL-1"}, {"COM6", "TOUCH PANEL 2"}};
  EXPECT_EQ(DecodeControllerList(EncodeControllerList(list)), list);
  EXPECT_EQ(DecodeControllerList("COM7\tA\nbroken\n\tnoport\nCOM8\tB"),
            (std::vector<ServiceController>{{"COM7", "A"}, {"COM8", "B"}}));
  EXPECT_TRUE(DecodeControllerList("").empty());
}

// The published list belongs to the window on its first line and to no other.
TEST(ServicePipe, APublishedListIsTakenOnlyFromItsOwner) {
  const std::vector<ServiceController> list = {{"COM5", "SERPANEL-1"}, {"COM6", "TOUCH PANEL 2"}};
  EXPECT_EQ(sensilink::DecodeServiceList(sensilink::EncodeServiceList(4242, list), 4242), list);
  EXPECT_EQ(sensilink::DecodeServiceList(sensilink::EncodeServiceList(4242, {}), 4242),
            std::vector<ServiceController>{});
  const uint64_t wide = 0x100000042ULL;  // handles are 64-bit numbers
  EXPECT_EQ(sensilink::DecodeServiceList(sensilink::EncodeServiceList(wide, list), wide), list);
  EXPECT_FALSE(sensilink::DecodeServiceList(sensilink::EncodeServiceList(wide, list), 0x42));
  for (const std::string& value : {sensilink::EncodeServiceList(4242, list), std::string("42420\nCOM5\tA\n"),
                                   std::string("COM5\tA\n"), std::string("\nCOM5\tA\n"), std::string("")})
    EXPECT_FALSE(sensilink::DecodeServiceList(value, 42)) << value;
}

// A report's bytes may hold a tab (X = 9) and the port none: the port is what comes before
// the last six bytes.
TEST(ServicePipe, TapReportsComeThroughWhole) {
  const protocol::TouchReport cases[] = {{true, false, 9, 9 << 7}, {false, true, 4095, 0}, {true, false, 0, 4095}};
  for (const std::string port : {"COM5", "", "\\\\.\\COM12"})
    for (const protocol::TouchReport& report : cases) {
      std::string gotPort = "x";
      protocol::TouchReport got;
      ASSERT_TRUE(DecodeTapReport(EncodeTapReport(port, report), gotPort, got)) << port;
      EXPECT_EQ(gotPort, port);
      EXPECT_EQ(got, report);
    }
  std::string port;
  protocol::TouchReport report;
  for (const std::string bad :
       {"", "COM5", "COM5\t\x81\x01\x01\x01", "COM5x\x81\x01\x01\x01\x01", "COM5\t\x01\x01\x01\x01\x01"})
    EXPECT_FALSE(DecodeTapReport(bad, port, report)) << bad;
}

TEST(ServicePipe, TapRequestsSayPortAndReset) {
  std::string port;
  bool reset = false;
  ASSERT_TRUE(DecodeTapRequest(EncodeTapRequest("COM5", true), port, reset));
  EXPECT_EQ(port, "COM5");
  EXPECT_TRUE(reset);
  ASSERT_TRUE(DecodeTapRequest(EncodeTapRequest("", false), port, reset));
  EXPECT_EQ(port, "");
  EXPECT_FALSE(reset);
  for (const std::string bad : {"", "T", "T2COM5", "X1COM5"}) EXPECT_FALSE(DecodeTapRequest(bad, port, reset)) << bad;
}

}  // namespace
