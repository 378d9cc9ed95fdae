#include "InkRules.h"

#include <algorithm>

namespace inkcheck {

bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {
constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}
}  // namespace

const std::vector<std::uint32_t>& InkColours() {
  // Dark, saturated and far apart, so that neighbouring strokes are told apart on white.
  static const std::vector<std::uint32_t> colours = {
      Rgb(0, 84, 204),  Rgb(214, 32, 32), Rgb(0, 150, 60),  Rgb(235, 130, 0), Rgb(136, 40, 170),
      Rgb(0, 140, 150), Rgb(220, 0, 130), Rgb(120, 80, 20), Rgb(40, 40, 40),  Rgb(120, 130, 0)};
  return colours;
}

StrokeBook::Contact* StrokeBook::Find(ContactId id) {
  for (auto& c : m_contacts)
    if (c.id == id) return &c;
  return nullptr;
}

const StrokeBook::Contact* StrokeBook::Find(ContactId id) const {
  for (const auto& c : m_contacts)
    if (c.id == id) return &c;
  return nullptr;
}

bool StrokeBook::IsDown(ContactId id) const { return Find(id) != nullptr; }

std::optional<Segment> StrokeBook::Down(ContactId id, Point at) {
  const auto& colours = InkColours();
  if (Contact* c = Find(id)) {
    c->last = at;
    return Segment{at, at, colours[c->colourSlot]};
  }
  if (m_contacts.size() >= kMaxContacts) return std::nullopt;
  // The first colour that no contact down now uses; with more contacts than colours
  // they repeat, in turn.
  std::vector<bool> used(colours.size(), false);
  for (const auto& c : m_contacts) used[c.colourSlot] = true;
  std::size_t slot = m_contacts.size() % colours.size();
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (!used[i]) {
      slot = i;
      break;
    }
  }
  m_contacts.push_back({id, at, slot});
  return Segment{at, at, colours[slot]};
}

std::optional<Segment> StrokeBook::Move(ContactId id, Point at) {
  Contact* c = Find(id);
  if (!c || c->last == at) return std::nullopt;
  Segment segment{c->last, at, InkColours()[c->colourSlot]};
  c->last = at;
  return segment;
}

std::optional<Segment> StrokeBook::Up(ContactId id, Point at) {
  std::optional<Segment> segment = Move(id, at);
  Cancel(id);
  return segment;
}

void StrokeBook::Cancel(ContactId id) {
  m_contacts.erase(std::remove_if(m_contacts.begin(), m_contacts.end(), [id](const Contact& c) { return c.id == id; }),
                   m_contacts.end());
}

Rect SegmentBounds(const Segment& segment, int penWidth) {
  // A round pen reaches half its width past each end; one more pixel for GDI's rounding.
  const int reach = std::max(penWidth, 1) / 2 + 1;
  return {std::min(segment.from.x, segment.to.x) - reach, std::min(segment.from.y, segment.to.y) - reach,
          std::max(segment.from.x, segment.to.x) + reach + 1, std::max(segment.from.y, segment.to.y) + reach + 1};
}

CanvasLayout LayoutCanvas(const Rect& client, int dpi, int labelWidth) {
  if (dpi <= 0) dpi = 96;
  auto fromMm = [dpi](int tenthsMm) { return (tenthsMm * dpi + 127) / 254; };
  CanvasLayout layout;
  // A button at least kFingerMillimetres high and twice as wide, so that a text fits;
  // on a small screen they shrink, but never below the finger size.
  const int margin = fromMm(50);
  const int height = std::max(fromMm(kFingerMillimetres * 10), std::min(fromMm(160), client.height() / 8));
  const int width = std::max(
      {fromMm(kFingerMillimetres * 25), std::min(fromMm(400), client.width() / 5), labelWidth + 2 * fromMm(40)});
  const int bottom = client.bottom - margin;
  layout.closeButton = {client.right - margin - width, bottom - height, client.right - margin, bottom};
  layout.clearButton = {layout.closeButton.left - margin - width, bottom - height, layout.closeButton.left - margin,
                        bottom};
  layout.caption = {client.left + margin, client.top + margin, client.right - margin,
                    client.top + margin + fromMm(200)};
  layout.penWidth = std::max(3, fromMm(15));
  return layout;
}

}  // namespace inkcheck
