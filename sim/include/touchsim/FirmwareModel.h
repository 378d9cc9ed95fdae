// The touch controller's firmware as far as the host sees it: a block of 100 16-bit
// parameter words in RAM with a permanent copy, an identity text, a name and a kind,
// answering the ASCII command frames on its serial channel.
//
// Frames: SOH, two command letters, optional uppercase hexadecimal fields, CR.
//   GP ii        -> SOH wwww CR      read word ii
//   SP ii wwww   -> SOH '0' CR       write word ii (RAM)
//   OI           -> SOH text CR      identity
//   PL           -> SOH '0' CR       word 56 (automatic right click) made permanent, alone
//   WP           -> SOH '0' CR       copy RAM to the permanent block (and its file);
//                                    SOH '1' CR when the linearization table in RAM
//                                    neither rises nor is all zeros (see ParameterBlock.h)
//   RS           -> SOH '0' CR       reset: RAM reloaded from the permanent block
//   NM           -> SOH name CR      controller name
// A known command with bad fields is refused with SOH '1' CR; anything else gets no
// reply. Bytes outside a frame are ignored.
//
// While a contact is down the controller also sends touch reports (ContactReporter.h);
// the contact calls take the time and return the report bytes due by then.
#ifndef TOUCHSIM_FIRMWAREMODEL_H
#define TOUCHSIM_FIRMWAREMODEL_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "protocol/Vocabulary.h"
#include "touchsim/ContactReporter.h"
#include "touchsim/ParameterBlock.h"

namespace touchsim {

constexpr size_t kMaxNameLength = 19;

enum class Kind { Serial, Hid };

const char* KindName(Kind kind);  // "serial" / "hid"
std::optional<Kind> ParseKind(const std::string& text);

// What can go wrong on the line, set by tests and by touchsim's commands.
struct Faults {
  bool silent = false;            // requests are swallowed, nothing answers
  bool wrongFirstByte = false;    // replies start with 0x02 instead of SOH
  bool misplacedCr = false;       // the CR of a reply comes one byte early
  bool corruptDigits = false;     // every other value digit of a GP reply is not hex
  bool unplugged = false;         // gone from the bus: no answers, not enumerated
  int delayMs = 0;                // each reply leaves this much later
  int lateEvery = 0, lateMs = 0;  // every lateEvery-th answered request's reply leaves lateMs
                                  // later still (and the replies after it wait behind it)
  int slowPermanentMs = 0;        // the reply to WP leaves this much later (a slow flash write)
  bool refusePermanent = false;   // WP is answered SOH '1' CR and nothing is kept
  int dropNext = 0;               // the next N requests get no reply
  bool refuseWrites = false;      // SP is answered SOH '1' CR and the word kept
  bool splitReplies = false;      // while a contact is down, a touch report falls inside
                                  // each reply (after its first byte); left to the carrier
  bool longReplies = false;       // every reply is padded to kLongReplyLength bytes before its
                                  // CR (longer than a HID report carries)

  bool Any() const;
};

// Applies one fault word ("silent", "wrong-first", "misplaced-cr", "bad-digits",
// "unplugged", "delay=MS", "late=N:MS", "slow-permanent=MS", "drop=N", "refuse-writes",
// "refuse-permanent", "split-replies", "long-replies", "none") to faults.
// False for an unknown word.
constexpr size_t kLongReplyLength = 70;

bool ApplyFaultWord(const std::string& word, Faults& faults);
// A blank- or comma-separated list of fault words; false when any word is unknown
// (the known ones are applied all the same).
bool ApplyFaultList(const std::string& list, Faults& faults);
std::string DescribeFaults(const Faults& faults);

// The block a controller leaves the factory with.
WordBlock FactoryWords();

// The permanent block's file: a text header, the 100 words and a check sum.
std::string EncodeBlock(const WordBlock& words);
std::optional<WordBlock> DecodeBlock(const std::string& text);

struct ControllerSetup {
  std::string name = "SIMPANEL";
  Kind kind = Kind::Serial;
  std::string identity = "V1.2";
  std::map<int, uint16_t> words;  // overrides of the factory block
  std::string stateFile;          // permanent block's file; empty = kept in memory
};

class Controller {
 public:
  explicit Controller(ControllerSetup setup);

  // Takes bytes the host sent and returns the bytes the controller answers with
  // (faults applied; a delay fault is left to the carrier, see ReplyDelayMs).
  std::string Feed(const uint8_t* data, size_t length);
  std::string Feed(const std::string& bytes) {
    return Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  // Forgets a half-received frame (the line was reopened).
  void DiscardInput() { m_frame.clear(); }

  const std::string& Name() const { return m_name; }
  const std::string& Identity() const { return m_identity; }
  Kind GetKind() const { return m_kind; }
  const std::string& StateFile() const { return m_stateFile; }

  uint16_t Word(int index) const { return m_ram.at(static_cast<size_t>(index)); }
  void SetWord(int index, uint16_t value) { m_ram.at(static_cast<size_t>(index)) = value; }
  uint16_t PermanentWord(int index) const { return m_permanent.at(static_cast<size_t>(index)); }
  const WordBlock& Ram() const { return m_ram; }
  const WordBlock& Permanent() const { return m_permanent; }
  // Where a raw touch position is reported: through the linearization table in RAM
  // and the edge compensation.
  Position MapRaw(Position raw) const { return ReportedPosition(m_ram, raw); }

  // Copies RAM into the permanent block and writes its file; false (and the permanent
  // block as it was) when the file could not be written.
  bool MakePermanent();
  // The same for one word, the rest of the permanent block left as it is.
  bool MakeWordPermanent(int index);
  // Power cycle: RAM is loaded from the permanent block.
  void Reset() { m_ram = m_permanent; }

  // A contact on the panel at a raw position (0..4095); each returns the report bytes
  // due by nowMs. Nothing is reported while the controller is unplugged.
  std::string Touch(Position raw, int64_t nowMs) { return Reports(m_contact.Touch(m_ram, raw, nowMs)); }
  std::string Move(Position raw, int64_t nowMs) { return Reports(m_contact.Move(m_ram, raw, nowMs)); }
  std::string Lift(int64_t nowMs) { return Reports(m_contact.Lift(m_ram, nowMs)); }
  std::string Tick(int64_t nowMs) { return Reports(m_contact.Tick(m_ram, nowMs)); }
  bool ContactDown() const { return m_contact.Down(); }
  int64_t NextSampleMs() const { return m_contact.NextSampleMs(); }

  Faults& GetFaults() { return m_faults; }
  const Faults& GetFaults() const { return m_faults; }
  // The delay of the reply the last Feed returned.
  int ReplyDelayMs() const { return m_faults.delayMs + m_lastReplyExtraMs; }

  // Requests served (answered or not) since creation.
  unsigned long RequestCount() const { return m_requests; }

 private:
  std::string Handle(const std::string& body);
  bool KeepPermanently(const WordBlock& block);
  std::string ApplyReplyFaults(std::string reply, bool hexValue) const;
  std::string Reports(std::string bytes) const { return m_faults.unplugged ? std::string() : bytes; }

  std::string m_name;
  std::string m_identity;
  Kind m_kind;
  std::string m_stateFile;
  WordBlock m_ram{};
  WordBlock m_permanent{};
  Faults m_faults;
  std::string m_frame;  // bytes since the last SOH, SOH included
  unsigned long m_requests = 0;
  unsigned long m_answered = 0;
  int m_lastReplyExtraMs = 0;  // what the last Feed's late or slow reply adds to the delay
  ContactReporter m_contact;
};

}  // namespace touchsim

#endif
