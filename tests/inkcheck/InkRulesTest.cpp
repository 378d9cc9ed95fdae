// The free-drawing test's contact bookkeeping, repaint bounds and layout.
#include <gtest/gtest.h>

#include <set>

#include "companions/inkcheck/InkRules.h"

namespace {

using inkcheck::ContactId;
using inkcheck::InkColours;
using inkcheck::kMouseContact;
using inkcheck::Point;
using inkcheck::Rect;
using inkcheck::Segment;
using inkcheck::StrokeBook;

TEST(InkStrokes, AStrokeIsADotThenOneSegmentPerMove) {
  StrokeBook book;
  auto dot = book.Down(kMouseContact, {10, 20});
  ASSERT_TRUE(dot);
  EXPECT_EQ((Point{10, 20}), dot->from);
  EXPECT_EQ((Point{10, 20}), dot->to);

  auto first = book.Move(kMouseContact, {15, 22});
  ASSERT_TRUE(first);
  EXPECT_EQ((Point{10, 20}), first->from);
  EXPECT_EQ((Point{15, 22}), first->to);
  EXPECT_EQ(dot->colour, first->colour);
  // A move to the same point draws nothing; the next one starts where the last ended.
  EXPECT_FALSE(book.Move(kMouseContact, {15, 22}));
  auto second = book.Move(kMouseContact, {30, 40});
  ASSERT_TRUE(second);
  EXPECT_EQ((Point{15, 22}), second->from);

  auto last = book.Up(kMouseContact, {31, 41});
  ASSERT_TRUE(last);
  EXPECT_EQ((Point{30, 40}), last->from);
  EXPECT_FALSE(book.IsDown(kMouseContact));
  // Hovering after the lift draws nothing.
  EXPECT_FALSE(book.Move(kMouseContact, {50, 50}));
  EXPECT_FALSE(book.Up(kMouseContact, {50, 50}));
}

TEST(InkStrokes, ContactsDownTogetherDrawInDifferentColoursAndTheirOwnLines) {
  StrokeBook book;
  std::set<std::uint32_t> colours;
  for (ContactId id = 100; id < 105; ++id) colours.insert(book.Down(id, {int(id), 0})->colour);
  EXPECT_EQ(5u, colours.size());

  // Interleaved moves: each segment continues its own contact's stroke.
  auto a = book.Move(101, {101, 50});
  auto b = book.Move(103, {103, 60});
  auto a2 = book.Move(101, {101, 70});
  EXPECT_EQ((Point{101, 0}), a->from);
  EXPECT_EQ((Point{103, 0}), b->from);
  EXPECT_EQ((Point{101, 50}), a2->from);
  EXPECT_NE(a->colour, b->colour);
  // Another contact's lift leaves the others down.
  book.Up(102, {102, 0});
  EXPECT_EQ(4u, book.ContactsDown());
  EXPECT_TRUE(book.Move(103, {103, 61}));
}

TEST(InkStrokes, ALiftedContactsColourGoesToTheNextNewContact) {
  StrokeBook book;
  const auto c0 = book.Down(1, {0, 0})->colour;
  const auto c1 = book.Down(2, {0, 0})->colour;
  EXPECT_EQ(InkColours()[0], c0);
  EXPECT_EQ(InkColours()[1], c1);
  book.Up(1, {0, 0});
  // The first colour is free again; the second stays with contact 2.
  EXPECT_EQ(c0, book.Down(3, {0, 0})->colour);
  EXPECT_EQ(InkColours()[2], book.Down(4, {0, 0})->colour);
  // A new touch alone, after everyone lifted, draws in the first colour again.
  for (ContactId id : {2, 3, 4}) book.Cancel(id);
  EXPECT_EQ(c0, book.Down(9, {0, 0})->colour);
}

TEST(InkStrokes, ADownForAContactAlreadyDownStartsANewStrokeInItsColour) {
  // A lost lift (capture taken away) must not join the old stroke to the new touch.
  StrokeBook book;
  const auto colour = book.Down(7, {0, 0})->colour;
  book.Down(8, {0, 0});
  auto again = book.Down(7, {500, 500});
  EXPECT_EQ(colour, again->colour);
  EXPECT_EQ((Point{500, 500}), again->from);
  EXPECT_EQ((Point{500, 500}), book.Move(7, {510, 510})->from);
  EXPECT_EQ(2u, book.ContactsDown());
}

TEST(InkStrokes, MoreContactsThanColoursShareColoursAndTheLimitHolds) {
  StrokeBook book;
  const std::size_t colours = InkColours().size();
  for (ContactId id = 0; id < StrokeBook::kMaxContacts; ++id) ASSERT_TRUE(book.Down(id, {0, 0}));
  EXPECT_FALSE(book.Down(StrokeBook::kMaxContacts, {0, 0}));
  EXPECT_FALSE(book.Move(StrokeBook::kMaxContacts, {1, 1}));
  book.Cancel(3);
  EXPECT_TRUE(book.Down(1000, {0, 0}));
  EXPECT_GT(StrokeBook::kMaxContacts, colours);
}

TEST(InkStrokes, SegmentBoundsCoverThePenOnEitherDirection) {
  const struct {
    Segment segment;
    int pen;
    Rect bounds;
  } cases[] = {
      {{{10, 10}, {10, 10}, 0}, 6, {6, 6, 15, 15}},  // a dot
      {{{10, 10}, {40, 20}, 0}, 6, {6, 6, 45, 25}},
      {{{40, 20}, {10, 10}, 0}, 6, {6, 6, 45, 25}},  // drawn backwards
      {{{0, 0}, {0, 100}, 0}, 1, {-1, -1, 2, 102}},  // thin pen, off the top left
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.bounds, inkcheck::SegmentBounds(c.segment, c.pen));
  }
}

TEST(InkCanvasLayout, ButtonsAreFingerSizedInsideTheDisplayAndApart) {
  const struct {
    Rect client;
    int dpi;
    int label;  // the wider label's width in pixels
  } cases[] = {
      {{0, 0, 1920, 1080}, 96, 60},   {{0, 0, 1024, 768}, 96, 60},   {{0, 0, 800, 600}, 96, 60},
      {{0, 0, 3840, 2160}, 192, 120}, {{0, 0, 1280, 800}, 144, 90},  {{-1920, 0, 0, 1080}, 96, 60},
      {{0, 0, 640, 480}, 120, 70},    {{0, 0, 1280, 1024}, 96, 190},  // a long word ("Schließen" in a large face)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.client.width() << "x" << c.client.height() << " at " << c.dpi);
    const auto layout = inkcheck::LayoutCanvas(c.client, c.dpi, c.label);
    const int finger = inkcheck::kFingerMillimetres * c.dpi * 10 / 254;
    for (const Rect& b : {layout.clearButton, layout.closeButton}) {
      EXPECT_GE(b.height(), finger);
      EXPECT_GE(b.width(), finger);
      EXPECT_GT(b.width(), c.label) << "the label fits";
      EXPECT_GE(b.left, c.client.left);
      EXPECT_LE(b.right, c.client.right);
      EXPECT_GE(b.top, layout.caption.bottom);
      EXPECT_LE(b.bottom, c.client.bottom);
    }
    EXPECT_LT(layout.clearButton.right, layout.closeButton.left);
    EXPECT_GT(layout.penWidth, 1);
  }
}

}  // namespace
