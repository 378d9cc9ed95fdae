// The free-drawing test's bookkeeping, portable: which contacts are down, where each was
// last, which colour each draws in, and what a move must repaint. The window turns
// pointer, touch and mouse input into calls here and draws the segments it gets back.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace inkcheck {

struct Point {
  int x = 0;
  int y = 0;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

bool operator==(const Point& a, const Point& b);
bool operator==(const Rect& a, const Rect& b);

// One line to draw: from == to is a dot (a touch that has not moved yet).
struct Segment {
  Point from;
  Point to;
  std::uint32_t colour = 0;  // 0x00BBGGRR, as GDI takes it
};

// Contacts are told apart by the system's pointer or touch id; the mouse is one contact
// of its own.
using ContactId = std::uint64_t;
constexpr ContactId kMouseContact = ContactId(1) << 32;

// The colours that contacts draw in, on the white canvas, in the order they are handed out.
const std::vector<std::uint32_t>& InkColours();

class StrokeBook {
 public:
  // How many contacts can draw at once; more are ignored until one lifts.
  static constexpr std::size_t kMaxContacts = 32;

  // A contact touches down: the dot to draw, in the first colour no contact that is
  // down now uses. A contact already down starts a new stroke in its colour.
  std::optional<Segment> Down(ContactId id, Point at);
  // The segment from the contact's last point; nothing when it is not down or stays put.
  std::optional<Segment> Move(ContactId id, Point at);
  // The contact lifts at a point: its last segment (if it moved), and it is forgotten.
  std::optional<Segment> Up(ContactId id, Point at);
  // The contact is gone without a lift of its own (capture lost, touch cancelled).
  void Cancel(ContactId id);
  bool IsDown(ContactId id) const;
  std::size_t ContactsDown() const { return m_contacts.size(); }

 private:
  struct Contact {
    ContactId id;
    Point last;
    std::size_t colourSlot;
  };
  Contact* Find(ContactId id);
  const Contact* Find(ContactId id) const;
  std::vector<Contact> m_contacts;
};

// The pixels a segment drawn with a round pen of that width can touch: only this is
// repainted for a move.
Rect SegmentBounds(const Segment& segment, int penWidth);

// Where the canvas's parts go on a display of that size at that many dots per inch: the
// Clear and Close buttons in the bottom right corner, big enough for a fingertip and for
// the wider of their labels (labelWidth pixels); the display number and the hint at the
// top left.
struct CanvasLayout {
  Rect clearButton;
  Rect closeButton;
  Rect caption;  // display number and hint
  int penWidth = 0;
};
CanvasLayout LayoutCanvas(const Rect& client, int dpi, int labelWidth = 0);
// Smallest side of a button, in millimetres, that a fingertip hits reliably.
constexpr int kFingerMillimetres = 12;

}  // namespace inkcheck
