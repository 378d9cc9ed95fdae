// The configuration file's parser: what each key does and what it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <sys/stat.h>

#include "Config.h"
#include "PlantedFiles.h"
#include "TestEnvironment.h"

using sensilink::Config;
using sensilink::ParseConfig;
using sensilink::PortMode;

namespace {

// These tests give ParseConfig short texts, with "/cfg/" as the directory that relative paths hang
// from, and check the Config it returns. Bad input is not an error there: the default or the
// earlier value stands, and a warning names what was not understood. The documented sample goes
// through DecodeConfigText first, because it also comes as UTF-16 or with a byte-order mark. The
// last test uses real files and ConfigFromFile, which can refuse a file as a whole. No test
// depends on another.
TEST(SensilinkConfigParser, LibrarySection) {
  // The header's capital letter, the blanks around values, the CR LF ending and the mixed "," and
  // ";" between ports must all make no difference.
  Config c = ParseConfig(
      "; comment\n[Library]\n  ports = COM3, COM7;/dev/pts/4  \ntimeout = 120\r\n"
      "trace = logs/trace.txt\nstore = /abs/store.txt\n",
      "/cfg/");
  EXPECT_EQ(c.portMode, PortMode::List);
  EXPECT_EQ(c.ports, (std::vector<std::string>{"COM3", "COM7", "/dev/pts/4"}));
  EXPECT_EQ(c.receiveTimeoutMs, 120);
  EXPECT_EQ(c.traceFile, "/cfg/logs/trace.txt");  // relative to the file's directory
  EXPECT_EQ(c.storeFile, "/abs/store.txt");

  // Each row gives a text and the mode and timeout it must lead to; 50 is the default timeout. A
  // timeout out of range (5001, -1) or with a tail (12ms) is dropped whole, neither clamped nor
  // read as 12. A ";" after a blank starts a comment, so "none ; not auto" is None, but "none;" is
  // a list with one entry.
  struct {
    const char* text;
    PortMode mode;
    int timeout;
  } cases[] = {
      {"", PortMode::Auto, 50},
      {"[library]\nports = none\n", PortMode::None, 50},
      {"[library]\nports = AUTO\ntimeout = 0\n", PortMode::Auto, 0},
      {"[library]\ntimeout = 5001\n", PortMode::Auto, 50},
      {"[library]\ntimeout = -1\n", PortMode::Auto, 50},
      {"[library]\ntimeout = 12ms\n", PortMode::Auto, 50},
      {"[other]\nports = none\ntimeout = 9\n", PortMode::Auto, 50},  // keys of other sections
      {"[library]\nports = none ; not auto\ntimeout = 70\t# ms\n", PortMode::None, 70},
      {"[library]  ; the library's own\nports=none\ntimeout   =   80\n", PortMode::None, 80},
      {"[library]\nports = none;\n", PortMode::List, 50},  // ";" ends a list item here
      {"ports = none\n", PortMode::Auto, 50},              // or of none
  };
  for (const auto& k : cases) {
    Config d = ParseConfig(k.text, "/cfg/");
    EXPECT_EQ(d.portMode, k.mode) << k.text;
    EXPECT_EQ(d.receiveTimeoutMs, k.timeout) << k.text;
    // No row has a [sim] section, so a simulated controller must not appear by default.
    EXPECT_TRUE(d.simulated.empty());
  }
}

TEST(SensilinkConfigParser, SimulatedControllers) {
  // The three headers show the accepted forms: a name after a blank, no name, and a name after a
  // colon, which may itself contain a blank.
  Config c = ParseConfig(
      "[sim SER-1]\nkind = serial\nidentity = V9.9\nwords = 51=1, 62:0x3E8 55=-1 100=5 70=70000\n"
      "state = blocks/ser.block\nfaults = delay=30 drop=2\n"
      "[sim]\nkind = HID\nfilter = no\nfaults = silent bogus\n"
      "[sim:Named Panel]\nkind = gadget\n",
      "/cfg/");
  // This has to be an ASSERT, since the lines below index elements 0 to 2.
  ASSERT_EQ(c.simulated.size(), 3u);
  const auto& a = c.simulated[0];
  EXPECT_EQ(a.controller.name, "SER-1");
  EXPECT_EQ(a.controller.kind, touchsim::Kind::Serial);
  EXPECT_EQ(a.controller.identity, "V9.9");
  // Both "=" and ":" join a pair. 0x3E8 is 1000 and -1 wraps to 0xFFFF, while 100=5 is dropped for
  // its number (word numbers stay below 100) and 70=70000 because the value does not fit 16 bits.
  EXPECT_EQ(a.controller.words, (std::map<int, uint16_t>{{51, 1}, {62, 1000}, {55, 0xFFFF}}));
  EXPECT_EQ(a.controller.stateFile, "/cfg/blocks/ser.block");
  EXPECT_EQ(a.faults.delayMs, 30);
  EXPECT_EQ(a.faults.dropNext, 2);
  const auto& b = c.simulated[1];
  // A section without a name still gets one; this is the second section, and its name ends in B.
  EXPECT_EQ(b.controller.name, "SIMPANEL-B");
  EXPECT_EQ(b.controller.kind, touchsim::Kind::Hid);
  EXPECT_FALSE(b.filterDriver);
  EXPECT_TRUE(b.faults.silent);  // the known word counts, the unknown one is ignored
  EXPECT_EQ(c.simulated[2].controller.name, "Named Panel");
  EXPECT_EQ(c.simulated[2].controller.kind, touchsim::Kind::Serial);  // unknown kind: default
}

// Puts the byte-order mark first and then two bytes for each character, one of them zero, so it is
// right for ASCII only. "A" becomes 41 00 in little-endian order and 00 41 in big-endian.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    out += bigEndian ? '\0' : c;
    out += bigEndian ? c : '\0';
  }
  return out;
}

// Cuts the first ini block after the configuration heading out of the documentation. It returns an
// empty string when the file cannot be read or a marker is not found, which the caller must check.
std::string DocumentedSample() {
  std::ifstream in(ZENTROVA_SOURCE_DIR "/docs/touch-library.md");
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  size_t section = text.find("## The touch library's configuration");
  size_t start = text.find("```ini\n", section);
  // The 7 is the length of the opening fence with its newline; without it the search would find
  // the opening fence again.
  size_t end = text.find("```", start + 7);
  // A failed search leads to npos in the next ones or to a wrapped offset, so all three results
  // are checked before substr uses them.
  if (section == std::string::npos || start == std::string::npos || end == std::string::npos) return "";
  return text.substr(start + 7, end - start - 7);
}

// The sample of docs/touch-library.md, copied as it stands (also as Notepad saves it:
// with a byte-order mark, in UTF-16 and with CR LF), gives what its comments promise.
TEST(SensilinkConfigParser, TheDocumentedSampleAsItStands) {
  std::string sample = DocumentedSample();
  // Stops here when the documentation has no sample, instead of failing on every value below.
  ASSERT_NE(sample.find("[sim SIMPANEL-A]"), std::string::npos) << "no sample in docs/touch-library.md";
  std::string crlf;
  for (char c : sample) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // Five forms of one text: plain, UTF-8 with a mark, UTF-16 in both byte orders with CR LF, and
  // UTF-8 with a mark and CR LF.
  const std::string files[] = {sample, "\xEF\xBB\xBF" + sample, Utf16(crlf, false), Utf16(crlf, true),
                               "\xEF\xBB\xBF" + crlf};
  for (const std::string& bytes : files) {
    Config c = ParseConfig(sensilink::DecodeConfigText(bytes), "/cfg/");
    SCOPED_TRACE(bytes.substr(0, 4));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(c.warnings.empty()) << c.warnings.front();
    EXPECT_EQ(c.portMode, PortMode::Auto);
    EXPECT_EQ(c.receiveTimeoutMs, 50);
    EXPECT_EQ(c.baud, 0);
    // COM7 has a rate of its own in the sample; COM3 has none and falls back to the general 0,
    // which means automatic.
    EXPECT_EQ(c.BaudFor("COM7"), 9600);
    EXPECT_EQ(c.BaudFor("COM3"), 0);
    EXPECT_EQ(c.traceFile, "/cfg/trace.txt");
    EXPECT_EQ(c.storeFile, "/cfg/settings.txt");
    ASSERT_EQ(c.simulated.size(), 1u);
    const auto& sim = c.simulated[0];
    EXPECT_EQ(sim.controller.name, "SIMPANEL-A");
    EXPECT_EQ(sim.controller.kind, touchsim::Kind::Serial);
    EXPECT_EQ(sim.controller.identity, "V1.2");
    EXPECT_EQ(sim.controller.words, (std::map<int, uint16_t>{{55, 1}, {62, 600}}));
    EXPECT_EQ(sim.controller.stateFile, "/cfg/a.block");
    EXPECT_FALSE(sim.faults.Any());
    EXPECT_TRUE(sim.filterDriver);
  }
}

TEST(SensilinkConfigParser, PortsBaudRatesAndWhatIsNotUnderstood) {
  // Almost each line holds something to be refused, so one parse shows that a bad entry does not
  // spoil its neighbours. The escaped \\.\COM3 is the same port as com3 and counts as a repeat.
  Config c = ParseConfig(
      "[library]\nports = com3, \\\\.\\COM3 COM7 /dev/ttyUSB0 COM7\nbaud = 19200\ncolour = blue\n"
      "timeout = soon\n[port COM7]\nbaud = 9600\n[port /dev/ttyUSB0]\nbaud = auto\nparity = odd\n"
      "[port COM9]\nbaud = 12345\n[sim S]\nkind = pen\nwords = 55 = 1  62: 600 x=1\nfilter = maybe\n"
      "faults = sleepy\ncolour = red\n[extra]\nkey = 1\nstray line\n",
      "/cfg/");
  EXPECT_EQ(c.ports, (std::vector<std::string>{"COM3", "COM7", "/dev/ttyUSB0"}));
  EXPECT_EQ(c.BaudFor("COM3"), 19200);
  // The lookup brings its argument to the same form, so prefix and small letters still find [port
  // COM7].
  EXPECT_EQ(c.BaudFor("\\\\.\\com7"), 9600);
  EXPECT_EQ(c.BaudFor("/dev/ttyUSB0"), 0);  // automatic for this one
  EXPECT_EQ(c.BaudFor("COM9"), 19200);      // its own rate made no sense
  EXPECT_EQ(c.receiveTimeoutMs, 50);
  ASSERT_EQ(c.simulated.size(), 1u);
  // Blanks around "=" and after ":" do not break a pair apart, and x=1 costs only itself.
  EXPECT_EQ(c.simulated[0].controller.words, (std::map<int, uint16_t>{{55, 1}, {62, 600}}));
  // The warnings are joined so that the checks depend neither on their order nor on how many there
  // are.
  std::string all;
  for (const std::string& w : c.warnings) all += w + "\n";
  for (const char* named :
       {"line 2: port COM3 is listed twice", "line 2: port COM7 is listed twice", "'colour' in [library]",
        "timeout 'soon'", "'parity' in [port /dev/ttyUSB0]", "baud '12345'", "kind 'pen'", "word 'x=1'",
        "filter 'maybe'", "faults 'sleepy'", "'colour' in [sim S]", "section [extra]", "'stray line'"})
    EXPECT_NE(all.find(named), std::string::npos) << named << " not in\n" << all;
  EXPECT_EQ(all.find("'key'"), std::string::npos) << "keys of an unknown section are named with it";
}

// Random configurations with many sections and long port lists: the caps hold exactly
// (every section or port up to the cap is kept, in order, and none beyond it).
TEST(SensilinkConfigParser, FuzzReachesTheCaps) {
  // The fixed seed makes each run produce the same 300 texts, so a failure can be repeated.
  std::mt19937 rng(12);
  for (int round = 0; round < 300; ++round) {
    int sims = static_cast<int>(rng() % 100);
    int ports = static_cast<int>(rng() % 60);
    std::string text = "[library]\nports =";
    std::vector<std::string> distinct;
    for (int i = 0; i < ports; ++i) {
      // Up to 59 draws from 80 names give repeats; distinct keeps the first of each, in order, as
      // the parser should.
      std::string port = "COM" + std::to_string(1 + rng() % 80);
      text += (rng() % 2 ? ", " : " ") + port;
      if (std::find(distinct.begin(), distinct.end(), port) == distinct.end()) distinct.push_back(port);
    }
    text += ports == 0 ? " COM1\n" : "\n";
    // With no port drawn the text lists COM1, so the key never stands empty.
    if (ports == 0) distinct = {"COM1"};
    // Each section has its own identity, so the loop below notices a lost or reordered one.
    for (int i = 0; i < sims; ++i) text += "[sim P" + std::to_string(i) + "]\nidentity = I" + std::to_string(i) + "\n";
    Config c = ParseConfig(text, "/cfg/");
    size_t keptSims = std::min<size_t>(static_cast<size_t>(sims), sensilink::kMaxSimulated);
    ASSERT_EQ(c.simulated.size(), keptSims) << sims;
    for (size_t i = 0; i < keptSims; ++i) ASSERT_EQ(c.simulated[i].controller.identity, "I" + std::to_string(i));
    // The cut comes after the repeats are gone: a repeated port must not use up a place under the
    // cap.
    if (distinct.size() > sensilink::kMaxPorts) distinct.resize(sensilink::kMaxPorts);
    ASSERT_EQ(c.ports, distinct);
    // Compares two truths, so the warning must be there above the cap and absent at or below it.
    ASSERT_EQ(static_cast<size_t>(sims) > sensilink::kMaxSimulated,
              std::any_of(c.warnings.begin(), c.warnings.end(),
                          [](const std::string& w) { return w.find("[sim] sections") != std::string::npos; }));
  }
}

// A file that is there but cannot be taken whole is refused visibly and probes no port:
// the defaults would probe every one, which the file may have forbidden. An oversized
// file's trace key still names where the refusal is written.
TEST(SensilinkConfigFile, ARefusedFileProbesNoPortAndSimulatesNothing) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  // The [sim A] section and ports = none make it visible whether the content was taken or refused.
  std::string head = "[library]\nports = none\ntrace = t.txt\n[sim A]\n";
  // The filler alone reaches the limit, so the file exceeds it by the length of head.
  sensilink_test::WriteText(dir + "big.ini", head + std::string(sensilink::kMaxConfigBytes, ';'));
  mkdir((dir + "directory.ini").c_str(), 0755);
  ASSERT_TRUE(planted::Fifo(dir + "fifo.ini"));
  struct Case {
    const char* file;
    const char* why;
    std::string trace;
  } cases[] = {
      {"big.ini", "larger than 256 KiB", dir + "t.txt"},
      {"directory.ini", "no regular file", ""},
      {"fifo.ini", "no regular file", ""},  // refused at once, not waited on
  };
  for (const Case& c : cases) {
    Config config = sensilink::ConfigFromFile(dir + c.file);
    EXPECT_EQ(config.portMode, PortMode::None) << c.file;
    EXPECT_TRUE(config.ports.empty()) << c.file;
    EXPECT_TRUE(config.simulated.empty()) << c.file;
    EXPECT_EQ(config.traceFile, c.trace) << c.file;
    ASSERT_EQ(config.warnings.size(), 1u) << c.file;
    // Position 0 means that the warning begins with the reason.
    EXPECT_EQ(config.warnings[0].find(c.why), 0u) << config.warnings[0];
    EXPECT_NE(config.warnings[0].find("refused, no port is probed"), std::string::npos) << config.warnings[0];
  }
  // Exactly kMaxConfigBytes long: the limit itself is still accepted, and the section is read.
  sensilink_test::WriteText(dir + "fits.ini", head + std::string(sensilink::kMaxConfigBytes - head.size(), '\n'));
  Config fits = sensilink::ConfigFromFile(dir + "fits.ini");
  EXPECT_EQ(fits.portMode, PortMode::None);
  EXPECT_EQ(fits.simulated.size(), 1u);
  // A missing file is no refusal: the defaults apply, without a warning.
  Config missing = sensilink::ConfigFromFile(dir + "missing.ini");
  EXPECT_EQ(missing.portMode, PortMode::Auto) << "no file at all: every port";
  EXPECT_TRUE(missing.warnings.empty());
}

}  // namespace
