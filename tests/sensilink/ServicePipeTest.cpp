// The touch service's pipe messages: what a program sends and reads back.
#include <gtest/gtest.h>

#include "ServicePipe.h"

namespace {

using sensilink::DecodeControllerList;
using sensilink::DecodeExchange;
using sensilink::EncodeControllerList;
using sensilink::EncodeExchange;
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

TEST(ServicePipe, TheControllerListKeepsOrderAndSkipsBrokenLines) {
  const std::vector<ServiceController> list = {{"COM5", "SERPANEL-1"}, {"COM6", "TOUCH PANEL 2"}};
  EXPECT_EQ(DecodeControllerList(EncodeControllerList(list)), list);
  EXPECT_EQ(DecodeControllerList("COM7\tA\nbroken\n\tnoport\nCOM8\tB"),
            (std::vector<ServiceController>{{"COM7", "A"}, {"COM8", "B"}}));
  EXPECT_TRUE(DecodeControllerList("").empty());
}

}  // namespace
