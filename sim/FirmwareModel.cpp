/*
 * Models a touch controller as the host meets it on the line. Incoming bytes are gathered into
 * frames, each complete frame is run against the parameter words in RAM, and the reply passes
 * through the configured faults on its way out. Host writes reach RAM alone; after construction
 * the permanent block changes only through a save, and where a file is configured the file must be
 * written first. The same words hold the linearization table, and one check on it decides both
 * whether raw positions are corrected and, unless the table is all zeros, whether RAM may be
 * saved.
 */
#include "touchsim/FirmwareModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "base/AtomicFile.h"
#include "base/FileTransaction.h"
#include "protocol/Vocabulary.h"

namespace touchsim {

namespace {

using protocol::kCr;
using protocol::kSoh;
// The count includes the SOH. Once a frame is dropped for its length, the rest of its bytes are
// skipped until the next SOH.
constexpr size_t kLongestFrame = 32;  // longer frames are line noise
constexpr size_t kLargestBlockFile = 64 * 1024;
// DecodeBlock compares the whole first line with this text, so changing it makes existing block
// files unreadable, and their controllers would start from the factory and setup words.
const char kBlockHeader[] = "touchsim-parameter-block 1";

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Strict hexadecimal field: every character must be a digit.
bool ParseHexField(const std::string& text, size_t pos, size_t count, unsigned& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    int d = HexDigitValue(text[pos + i]);
    if (d < 0) return false;
    value = value * 16 + static_cast<unsigned>(d);
  }
  return true;
}

std::string Framed(const std::string& body) { return std::string(1, kSoh) + body + kCr; }

// At most nine characters keep the value below 2^31, so strtol cannot overflow a 32-bit long and
// the callers' casts to int lose nothing.
bool ParseInt(const std::string& text, long& value) {
  if (text.empty() || text.size() > 9) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return end && *end == '\0' && value >= 0;
}

}  // namespace

const char* KindName(Kind kind) { return kind == Kind::Hid ? "hid" : "serial"; }

std::optional<Kind> ParseKind(const std::string& text) {
  if (text == "serial") return Kind::Serial;
  if (text == "hid" || text == "HID") return Kind::Hid;
  return std::nullopt;
}

// False exactly when DescribeFaults says "none", so a new fault belongs in both. The late fault
// needs both its numbers: lateEvery = 3 with lateMs = 0 delays nothing.
bool Faults::Any() const {
  return silent || wrongFirstByte || misplacedCr || corruptDigits || unplugged || delayMs > 0 || dropNext > 0 ||
         refuseWrites || splitReplies || (lateEvery > 0 && lateMs > 0) || slowPermanentMs > 0 || refusePermanent ||
         longReplies;
}

namespace {
// The faults that a word of their own switches on, in the order DescribeFaults names them.
const std::pair<const char*, bool Faults::*> kFaultSwitches[] = {
    {"silent", &Faults::silent},
    {"wrong-first", &Faults::wrongFirstByte},
    {"misplaced-cr", &Faults::misplacedCr},
    {"bad-digits", &Faults::corruptDigits},
    {"unplugged", &Faults::unplugged},
    {"refuse-writes", &Faults::refuseWrites},
    {"refuse-permanent", &Faults::refusePermanent},
    {"split-replies", &Faults::splitReplies},
    {"long-replies", &Faults::longReplies},
};
}  // namespace

// Numeric words are parsed and range-checked completely before anything is stored, so a word that
// returns false leaves `faults` as it was.
bool ApplyFaultWord(const std::string& word, Faults& faults) {
  if (word == "none") {
    faults = Faults();
    return true;
  }
  for (const auto& [name, fault] : kFaultSwitches) {
    if (word == name) {
      faults.*fault = true;
      return true;
    }
  }
  if (word.rfind("slow-permanent=", 0) == 0) {
    long ms = 0;
    if (!ParseInt(word.substr(15), ms) || ms > 600000) return false;
    faults.slowPermanentMs = static_cast<int>(ms);
    return true;
  }
  if (word.rfind("late=", 0) == 0) {  // late=N:MS
    // For late=3:200 the colon is at 6, so substr(5, 1) gives 3 and the text after the colon 200.
    const size_t colon = word.find(':');
    long every = 0, ms = 0;
    if (colon == std::string::npos || !ParseInt(word.substr(5, colon - 5), every) ||
        !ParseInt(word.substr(colon + 1), ms) || every < 1 || ms > 600000)
      return false;
    faults.lateEvery = static_cast<int>(every);
    faults.lateMs = static_cast<int>(ms);
    return true;
  }
  if (word.rfind("delay=", 0) != 0 && word.rfind("drop=", 0) != 0) return false;
  size_t eq = word.find('=');
  long value = 0;
  if (!ParseInt(word.substr(eq + 1), value) || value > 600000) return false;
  // Only delay= and drop= get this far, and their second letter tells them apart.
  if (word[1] == 'e')
    faults.delayMs = static_cast<int>(value);
  else
    faults.dropNext = static_cast<int>(value);
  return true;
}

bool ApplyFaultList(const std::string& list, Faults& faults) {
  bool ok = true;
  std::string word;
  // Runs one step past the end with a made-up blank, which closes the last word. Words apply from
  // left to right, so "silent,none,drop=2" leaves just drop=2.
  for (size_t i = 0; i <= list.size(); ++i) {
    char c = i < list.size() ? list[i] : ' ';
    if (c == ' ' || c == ',' || c == '\t') {
      if (!word.empty() && !ApplyFaultWord(word, faults)) ok = false;
      word.clear();
    } else {
      word += c;
    }
  }
  return ok;
}

// The result uses the words ApplyFaultWord reads, separated by blanks, so ApplyFaultList can take
// it back.
std::string DescribeFaults(const Faults& f) {
  std::string out;
  auto add = [&out](const std::string& w) { out += (out.empty() ? "" : " ") + w; };
  for (const auto& [name, fault] : kFaultSwitches)
    if (f.*fault) add(name);
  if (f.delayMs > 0) add("delay=" + std::to_string(f.delayMs));
  if (f.dropNext > 0) add("drop=" + std::to_string(f.dropNext));
  if (f.lateEvery > 0 && f.lateMs > 0) add("late=" + std::to_string(f.lateEvery) + ":" + std::to_string(f.lateMs));
  if (f.slowPermanentMs > 0) add("slow-permanent=" + std::to_string(f.slowPermanentMs));
  return out.empty() ? "none" : out;
}

// Words not named here stay zero. A table of zeros does not rise, so MapThroughTable passes raw
// positions through unchanged until a real table is written.
WordBlock FactoryWords() {
  WordBlock w{};
  w[protocol::kReportModeWord] = 0;  // drawing
  w[protocol::kRightClickCountWord] = 120;
  w[protocol::kDisplayNumberWord] = 0;
  w[protocol::kRightClickEnableWord] = 0;  // off
  w[protocol::kSenseLevelWord] = 600;      // level 1
  w[protocol::kReportIdWord] = protocol::kReportIdMouse;
  return w;
}

namespace {

constexpr int kGrid = 5;
constexpr int kUnits = 4095;

// Grid line 0..4 at (10 + 20 * line) % of the display, rounded half up.
double IdealLine(int line) { return (kUnits * (10 + 20 * line) * 2 + 100) / 200; }

struct Corner {
  double x, y;
};

// (s, t) of `p` in the bilinear cell with corners q00, q10 (along s), q01 (along t),
// q11, by Newton's method from the cell's middle.
bool InvertCell(const Corner q[4], Corner p, double& s, double& t) {
  s = t = 0.5;
  for (int i = 0; i < 30; ++i) {
    // fx and fy are how far the cell's point at (s, t) still lies from p; the four values below
    // are their derivatives by s and t.
    const double fx = (1 - s) * (1 - t) * q[0].x + s * (1 - t) * q[1].x + (1 - s) * t * q[2].x + s * t * q[3].x - p.x;
    const double fy = (1 - s) * (1 - t) * q[0].y + s * (1 - t) * q[1].y + (1 - s) * t * q[2].y + s * t * q[3].y - p.y;
    const double xs = (1 - t) * (q[1].x - q[0].x) + t * (q[3].x - q[2].x);
    const double xt = (1 - s) * (q[2].x - q[0].x) + s * (q[3].x - q[1].x);
    const double ys = (1 - t) * (q[1].y - q[0].y) + t * (q[3].y - q[2].y);
    const double yt = (1 - s) * (q[2].y - q[0].y) + s * (q[3].y - q[1].y);
    const double det = xs * yt - xt * ys;
    // A determinant near zero means the cell is degenerate at (s, t), and dividing by it would
    // throw the step far away. The caller then skips this cell.
    if (std::fabs(det) < 1e-9) return false;
    const double ds = (fx * yt - fy * xt) / det, dt = (fy * xs - fx * ys) / det;
    s -= ds;
    t -= dt;
    if (std::fabs(ds) < 1e-9 && std::fabs(dt) < 1e-9) break;
  }
  return std::isfinite(s) && std::isfinite(t);
}

int RoundClamp(double v) { return static_cast<int>(std::lround(std::min<double>(std::max<double>(v, 0), kUnits))); }

}  // namespace

// Point (r, c) keeps x in word 2 * (5r + c) and y in the next one, so row 1, column 2 is words 14
// and 15. x must grow strictly along each row and y strictly down each column; equal neighbours
// fail, which would give cells without width or height.
bool TableRises(const WordBlock& w) {
  auto x = [&w](int r, int c) { return w[static_cast<size_t>(2 * (r * kGrid + c))]; };
  auto y = [&w](int r, int c) { return w[static_cast<size_t>(2 * (r * kGrid + c) + 1)]; };
  for (int a = 0; a < kGrid; ++a)
    for (int b = 0; b + 1 < kGrid; ++b)
      if (x(a, b) >= x(a, b + 1) || y(b, a) >= y(b + 1, a)) return false;
  return true;
}

// Zeros are accepted as "no correction", the state FactoryWords leaves the table in; without that
// exception a controller with no table could not save its other words.
bool TableCanBePermanent(const WordBlock& w) {
  bool zeros = true;
  for (int i = 0; i < 2 * kGrid * kGrid; ++i) zeros = zeros && w[static_cast<size_t>(i)] == 0;
  return zeros || TableRises(w);
}

// The table holds the raw readings at the grid points. The method finds the cell the raw point
// falls in, takes its fractions (s, t) there, and applies the same fractions to the ideal grid.
Position MapThroughTable(const WordBlock& w, Position raw) {
  if (!TableRises(w)) return raw;
  auto corner = [&w](int r, int c) {
    return Corner{static_cast<double>(w[static_cast<size_t>(2 * (r * kGrid + c))]),
                  static_cast<double>(w[static_cast<size_t>(2 * (r * kGrid + c) + 1)])};
  };
  const Corner p{static_cast<double>(raw.x), static_cast<double>(raw.y)};
  // The cell that holds the point; outside the grid, the nearest edge cell extended.
  double bestS = 0, bestT = 0, bestOutside = 1e300;
  int bestR = 0, bestC = 0;
  for (int r = 0; r + 1 < kGrid; ++r) {
    for (int c = 0; c + 1 < kGrid; ++c) {
      const Corner q[4] = {corner(r, c), corner(r, c + 1), corner(r + 1, c), corner(r + 1, c + 1)};
      double s, t;
      if (!InvertCell(q, p, s, t)) continue;
      // Zero for a point inside the cell, otherwise the distance beyond its sides: s = 1.2, t =
      // 0.5 gives 0.2. The smallest wins, and s and t stay unclamped so that the edge cell is
      // extrapolated.
      const double outside = std::max({0.0, -s, s - 1}) + std::max({0.0, -t, t - 1});
      if (outside < bestOutside) {
        bestOutside = outside;
        bestR = r, bestC = c, bestS = s, bestT = t;
      }
    }
  }
  // Still the starting value: no cell could be inverted, so there is nothing to correct with.
  if (bestOutside == 1e300) return raw;
  // The ideal lines lie at 410, 1229, 2048, 2867 and 3686. Column 1 with s = 0.5 gives 1229 + 0.5
  // * 819 = 1638.5, which RoundClamp turns into 1639.
  const double x = IdealLine(bestC) + bestS * (IdealLine(bestC + 1) - IdealLine(bestC));
  const double y = IdealLine(bestR) + bestT * (IdealLine(bestR + 1) - IdealLine(bestR));
  return {RoundClamp(x), RoundClamp(y)};
}

std::string EncodeBlock(const WordBlock& words) {
  std::string out = kBlockHeader;
  out += '\n';
  unsigned long sum = 0;
  char buf[8];
  for (int i = 0; i < kWordCount; ++i) {
    std::snprintf(buf, sizeof buf, "%04X", words[static_cast<size_t>(i)]);
    out += buf;
    out += (i % 10 == 9) ? '\n' : ' ';
    // Each step depends on the sum so far, so the order of words counts, and the + 1 makes zero
    // words count too. Words 0 and 120 give 1, then 31 + 120 + 1 = 152. DecodeBlock must use the
    // same formula.
    sum = (sum * 31 + words[static_cast<size_t>(i)] + 1) % 1000000007UL;
  }
  out += "sum " + std::to_string(sum) + "\n";
  return out;
}

// Returns a block only if the header, all the words and the sum agree; a damaged file never yields
// a partly filled one.
std::optional<WordBlock> DecodeBlock(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kBlockHeader) return std::nullopt;
  WordBlock words{};
  unsigned long sum = 0;
  for (int i = 0; i < kWordCount; ++i) {
    std::string token;
    if (!(in >> token) || token.size() != 4) return std::nullopt;
    unsigned value = 0;
    if (!ParseHexField(token, 0, 4, value)) return std::nullopt;
    words[static_cast<size_t>(i)] = static_cast<uint16_t>(value);
    sum = (sum * 31 + value + 1) % 1000000007UL;
  }
  std::string label, stored;
  if (!(in >> label >> stored) || label != "sum" || stored != std::to_string(sum)) return std::nullopt;
  return words;
}

Controller::Controller(ControllerSetup setup)
    : m_name(setup.name.substr(0, kMaxNameLength)),
      m_identity(setup.identity),
      m_kind(setup.kind),
      m_stateFile(setup.stateFile) {
  // Later sources win: factory words, then the setup's overrides, then a readable state file. The
  // file replaces the whole block, so overrides have no effect once a valid one exists.
  m_permanent = FactoryWords();
  for (const auto& [index, value] : setup.words)
    if (index >= 0 && index < kWordCount) m_permanent[static_cast<size_t>(index)] = value;
  if (!m_stateFile.empty()) {
    if (auto text = base::ReadWholeFile(m_stateFile, kLargestBlockFile))
      if (auto block = DecodeBlock(*text)) m_permanent = *block;
  }
  m_ram = m_permanent;
}

// Under the block file's lock, so that two programs serving one controller (touchsim
// and a library's simulation) replace the block one at a time and clean up the
// temporaries a killed writer left. A failed write leaves the permanent copy as it was.
// The block stands for the controller's flash: it must survive a killed simulator, not
// a power cut of the PC, and waiting for the disk would hold up the acknowledgement.
bool Controller::KeepPermanently(const WordBlock& block) {
  const auto encoded = [&](const base::FileRead&) { return std::optional<std::string>(EncodeBlock(block)); };
  if (!m_stateFile.empty() &&
      !base::UpdateFile(m_stateFile, kLargestBlockFile, encoded, nullptr, base::Durability::SurvivesProcessKill))
    return false;
  // Reached only after the file was written, if there is one, so a failed save cannot leave memory
  // ahead of the file.
  m_permanent = block;
  return true;
}

bool Controller::MakePermanent() { return KeepPermanently(m_ram); }

bool Controller::MakeWordPermanent(int index) {
  // Starts from the permanent block, not from RAM, so other words changed in RAM since the last
  // save stay unsaved.
  WordBlock block = m_permanent;
  block.at(static_cast<size_t>(index)) = m_ram.at(static_cast<size_t>(index));
  return KeepPermanently(block);
}

// m_frame outlives the call, so a frame may arrive in pieces. One call may also complete several
// frames; their replies are joined and their extra delays added up.
std::string Controller::Feed(const uint8_t* data, size_t length) {
  std::string out;
  m_lastReplyExtraMs = 0;
  for (size_t i = 0; i < length; ++i) {
    char c = static_cast<char>(data[i]);
    // An SOH always starts afresh, dropping any unfinished frame, so the host can recover from a
    // broken request by sending the next.
    if (c == kSoh) {
      m_frame.assign(1, kSoh);
      continue;
    }
    if (m_frame.empty()) continue;  // noise between frames
    if (c != kCr) {
      m_frame += c;
      if (m_frame.size() > kLongestFrame) m_frame.clear();
      continue;
    }
    std::string body = m_frame.substr(1);
    m_frame.clear();
    ++m_requests;
    // Tested before dropNext, so requests swallowed here do not use up the drop count.
    if (m_faults.unplugged || m_faults.silent) continue;
    if (m_faults.dropNext > 0) {
      --m_faults.dropNext;
      continue;
    }
    std::string reply = Handle(body);
    // Requests without a reply are not counted as answered and so do not advance the late= cycle.
    if (reply.empty()) continue;
    ++m_answered;
    if (m_faults.lateEvery > 0 && m_answered % static_cast<unsigned long>(m_faults.lateEvery) == 0)
      m_lastReplyExtraMs += m_faults.lateMs;
    if (body == "WP") m_lastReplyExtraMs += m_faults.slowPermanentMs;
    // Only a successful GP reply has six bytes (SOH, four digits, CR). A refusal has three and
    // keeps its digit.
    out += ApplyReplyFaults(reply, body.size() == 4 && body[0] == 'G' && body[1] == 'P' && reply.size() == 6);
  }
  return out;
}

std::string Controller::Handle(const std::string& body) {
  if (body.size() < 2) return std::string();
  const std::string command = body.substr(0, 2);
  const std::string refused = Framed("1");
  const std::string acknowledged = Framed("0");
  unsigned index = 0, value = 0;
  if (command == "GP") {
    // Two hex digits reach 255 but there are 100 words: 63 (99) is the last index accepted, and 64
    // is refused.
    if (body.size() != 4 || !ParseHexField(body, 2, 2, index) || index >= kWordCount) return refused;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", m_ram[index]);
    return Framed(buf);
  }
  if (command == "SP") {
    if (body.size() != 8 || !ParseHexField(body, 2, 2, index) || index >= kWordCount ||
        !ParseHexField(body, 4, 4, value))
      return refused;
    if (m_faults.refuseWrites) return refused;
    m_ram[index] = static_cast<uint16_t>(value);
    return acknowledged;
  }
  // The remaining commands take no fields: extra bytes get a known one refused, while an unknown
  // one stays unanswered.
  if (body.size() != 2)
    return command == "OI" || command == "PL" || command == "WP" || command == "RS" || command == "NM" ? refused
                                                                                                       : std::string();
  if (command == "OI") return Framed(m_identity);
  if (command == "PL") return MakeWordPermanent(protocol::kRightClickEnableWord) ? acknowledged : refused;
  if (command == "NM") return Framed(m_name);
  // The order matters: MakePermanent runs last, so a refused WP writes nothing.
  if (command == "WP")
    return !m_faults.refusePermanent && TableCanBePermanent(m_ram) && MakePermanent() ? acknowledged : refused;
  if (command == "RS") {
    Reset();
    m_contact.Forget();
    return acknowledged;
  }
  return std::string();
}

// The faults can combine, and their order counts. Digits are spoiled while they are still at their
// usual places, and the padding goes in before whatever byte is last by then.
std::string Controller::ApplyReplyFaults(std::string reply, bool hexValue) const {
  if (m_faults.corruptDigits && hexValue) {
    // Index 0 is the SOH, so this hits the second and fourth digits: 0078 becomes 0G7G.
    for (size_t i = 2; i + 1 < reply.size(); i += 2) reply[i] = 'G';
  }
  if (m_faults.misplacedCr && reply.size() >= 3) {
    // SOH a b c CR  ->  SOH a b CR c
    std::swap(reply[reply.size() - 1], reply[reply.size() - 2]);
  }
  // A three-byte acknowledgement gets 67 dots, making 70 bytes.
  if (m_faults.longReplies && !reply.empty() && reply.size() < kLongReplyLength)
    reply.insert(reply.size() - 1, kLongReplyLength - reply.size(), '.');
  if (m_faults.wrongFirstByte) reply[0] = 0x02;
  return reply;
}

}  // namespace touchsim
