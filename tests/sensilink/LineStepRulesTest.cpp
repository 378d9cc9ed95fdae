// Keeping a line in step: which replies fit their request, when a line must be brought
// back in step, and how one resync reads what comes (LineStepRules.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineStepRules.h"

namespace {

using sensilink::LineStep;
using sensilink::ReplyFits;
using sensilink::Resync;

// clang-format off
TEST(LineStepRules, AReplyFitsItsRequestByShape) {
  struct {
    const char* request;
    std::string reply;
    bool fits;
  } cases[] = {
      {"\x01GP33\r", "\x01" "0001\r", true},
      {"\x01GP33\r", "\x01" "0\r", false},          // an acknowledgement: another request's
      {"\x01GP33\r", "\x01V1.2\r", false},          // an identity reply, as long as a word's
      {"\x01GP33\r", "\x01" "0G5G\r", false},       // garbled digits
      {"\x01GP33\r", "\x01" "025\r", false},        // cut short
      {"\x01GP33\r", "\x01" "0001", false},         // no CR: the time-out came first
      {"\x01GP33\r", "", false},
      {"\x01SP330001\r", "\x01" "0\r", true},
      {"\x01SP330001\r", "\x01" "1\r", true},       // a refusal is an answer
      {"\x01SP330001\r", "\x01" "0001\r", false},
      {"\x01WP\r", "\x01" "0\r", true},
      {"\x01WP\r", "\x01V1.2\r", false},
      {"\x01OI\r", "\x01V1.2\r", true},
      {"\x01OI\r", "\x01" "0\r", true},             // as short as a text may be
      {"\x01ZZ\r", "\x01whatever\r", true},         // not a command the rules know
      {"\x01ZZ\r", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplyFits(c.request, c.reply), c.fits) << c.request << " / " << c.reply;
}
// clang-format on

TEST(LineStepRules, OnlyAnExchangeWithoutItsReplyPutsTheLineOutOfStep) {
  const char* word33 = "\x01GP33\r";
  const char* word34 = "\x01GP34\r";
  LineStep step;
  EXPECT_EQ(step.BeforeRequest(word34, 0), LineStep::Before::Send);
  step.Exchanged(word33,
                 "\x01"
                 "0001\r");
  EXPECT_EQ(step.BeforeRequest(word34, 0), LineStep::Before::Send);
  step.Exchanged(word33, "");
  EXPECT_EQ(step.BeforeRequest(word34, 0), LineStep::Before::Resync);
  // A repeat may take the late reply: it answers the same question.
  EXPECT_EQ(step.BeforeRequest(word33, 0), LineStep::Before::Send);
  // A fitting reply later does not prove the line in step (it may be the late one).
  step.Exchanged(word33,
                 "\x01"
                 "0001\r");
  EXPECT_EQ(step.BeforeRequest(word34, 0), LineStep::Before::Resync);
  EXPECT_EQ(step.BeforeRequest(word33, 0), LineStep::Before::Send);
  // Once replies of two requests may be owed, nothing is sent before a resync.
  step.Exchanged(word34, "");
  EXPECT_EQ(step.BeforeRequest(word33, 0), LineStep::Before::Resync);
  EXPECT_EQ(step.BeforeRequest(word34, 0), LineStep::Before::Resync);
  step.Resynced(true, 0);
  EXPECT_EQ(step.BeforeRequest(word34, 0), LineStep::Before::Send);
}

TEST(LineStepRules, AGoneLineRefusesUntilItIsTriedAgainOrFoundAgain) {
  const char* word33 = "\x01GP33\r";
  LineStep step;
  step.Exchanged(word33, "");
  step.Resynced(false, 1000);
  EXPECT_TRUE(step.Gone());
  EXPECT_EQ(step.BeforeRequest(word33, 1000 + sensilink::kGoneRetryMs - 1), LineStep::Before::Refuse);
  EXPECT_EQ(step.BeforeRequest(word33, 1000 + sensilink::kGoneRetryMs), LineStep::Before::Resync);
  step.FoundAgain();  // by a scan
  EXPECT_EQ(step.BeforeRequest(word33, 1000), LineStep::Before::Resync);
  step.Resynced(true, 1000);
  step.FoundAgain();  // a line in step stays so
  EXPECT_EQ(step.BeforeRequest(word33, 1000), LineStep::Before::Send);
  step.Doubt();  // another program had the port
  EXPECT_EQ(step.BeforeRequest(word33, 1000), LineStep::Before::Resync);
  step.Reset();  // opened anew
  EXPECT_EQ(step.BeforeRequest(word33, 1000), LineStep::Before::Send);
}

// One resync fed what the line brings, receive by receive ("" = a silence): what it asks
// the carrier to do after each, and how it ends.
TEST(LineStepRules, AResyncDropsEverythingUpToTheIdentityReply) {
  using Next = Resync::Next;
  struct {
    const char* what;
    std::vector<std::string> received;
    std::vector<Next> next;
    int dropped;
  } cases[] = {
      {"in step at once", {"\x01V1.2\r"}, {Next::InStep}, 0},
      {"one late reply",
       {"\x01"
        "0001\r",
        "\x01V1.2\r"},
       {Next::Receive, Next::InStep},
       1},
      {"two late replies",
       {"\x01"
        "0\r",
        "\x01"
        "0001\r",
        "\x01V1.2\r"},
       {Next::Receive, Next::Receive, Next::InStep},
       2},
      {"garbage then the identity", {"\x17\x01V1.2\r"}, {Next::InStep}, 0},
      {"a fragment cut off, then the identity",
       {"\x01"
        "00",
        "\x01V1.2\r"},
       {Next::SendRequest, Next::InStep},
       1},
      {"late beyond one silence",
       {"",
        "\x01"
        "0001\r",
        "\x01V1.2\r"},
       {Next::SendRequest, Next::Receive, Next::InStep},
       1},
      {"another identity is not ours", {"\x01V9.9\r", ""}, {Next::Receive, Next::SendRequest}, 1},
      {"a silent line is gone", {"", ""}, {Next::SendRequest, Next::Gone}, 0},
  };
  for (const auto& c : cases) {
    Resync resync("V1.2");
    EXPECT_EQ(resync.Start(), Next::SendRequest) << c.what;
    std::vector<Next> next;
    for (const std::string& bytes : c.received) next.push_back(resync.Took(bytes));
    EXPECT_EQ(next, c.next) << c.what;
    EXPECT_EQ(resync.Dropped(), c.dropped) << c.what;
  }
}

TEST(LineStepRules, ABabblingLineIsGoneAfterABoundedNumberOfFrames) {
  Resync resync("V1.2");
  resync.Start();
  Resync::Next next = Resync::Next::Receive;
  int frames = 0;
  while (next == Resync::Next::Receive && frames < 1000) {
    next = resync.Took(
        "\x01"
        "0001\r");
    ++frames;
  }
  EXPECT_EQ(next, Resync::Next::Gone);
  EXPECT_EQ(frames, sensilink::kResyncFramesMax);
}

}  // namespace
