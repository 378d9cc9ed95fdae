#include "Config.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "Platform.h"
#include "base/AtomicFile.h"

namespace sensilink {

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "timeout = 50   ; ms" -> "timeout = 50   ": a ';' or '#' after white space starts a
// comment; one inside a word ("COM3;COM4", "a#b") does not.
std::string WithoutComment(const std::string& line) {
  for (size_t i = 1; i < line.size(); ++i)
    if ((line[i] == ';' || line[i] == '#') && IsBlank(line[i - 1])) return line.substr(0, i);
  return line;
}

bool ParseNumber(const std::string& text, long& value) {
  std::string t = Trim(text);
  if (t.empty() || t.size() > 9) return false;
  char* end = nullptr;
  int base = 10;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) base = 16;
  value = std::strtol(t.c_str(), &end, base);
  return end && *end == '\0';
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::string item;
  for (size_t i = 0; i <= text.size(); ++i) {
    char c = i < text.size() ? text[i] : ',';
    if (c == ',' || c == ';' || IsBlank(c)) {
      if (!item.empty()) out.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  return out;
}

// "55 = 1  62: 600" -> "55=1  62:600", so that an item keeps its parts together.
std::string JoinAroundSeparators(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (IsBlank(c)) {
      size_t next = text.find_first_not_of(" \t", i);
      bool beforeSep = next != std::string::npos && (text[next] == '=' || text[next] == ':');
      bool afterSep = !out.empty() && (out.back() == '=' || out.back() == ':');
      if (beforeSep || afterSep) continue;
    }
    out += c;
  }
  return out;
}

std::string Resolve(const std::string& path, const std::string& baseDir) {
  if (path.empty() || IsAbsolutePath(path)) return path;
  return baseDir + path;
}

bool ParseYesNo(const std::string& text, bool& value) {
  std::string l = Lower(text);
  if (l == "1" || l == "yes" || l == "on" || l == "true") return value = true, true;
  if (l == "0" || l == "no" || l == "off" || l == "false") return value = false, true;
  return false;
}

class Parser {
 public:
  Parser(Config& config, const std::string& baseDir) : m_c(config), m_baseDir(baseDir) {}

  void Line(const std::string& raw, int number) {
    m_number = number;
    std::string line = Trim(WithoutComment(raw));
    if (line.empty() || line[0] == ';' || line[0] == '#') return;
    if (line[0] == '[') return Section(line);
    size_t eq = line.find('=');
    if (eq == std::string::npos) return Warn("'" + line + "' is no key = value line: ignored");
    std::string key = Lower(Trim(line.substr(0, eq)));
    std::string value = Trim(line.substr(eq + 1));
    switch (m_section) {
      case Kind::Library:
        return LibraryKey(key, value);
      case Kind::Sim:
        return m_sim ? SimKey(*m_sim, key, value) : void();
      case Kind::Port:
        return PortKey(key, value);
      case Kind::None:
        return Warn("'" + key + "' outside a section: ignored");
      case Kind::Other:
        return;  // already named with its section
    }
  }

 private:
  enum class Kind { None, Library, Sim, Port, Other };

  void Warn(const std::string& text) { m_c.warnings.push_back("line " + std::to_string(m_number) + ": " + text); }

  void Section(const std::string& line) {
    size_t close = line.find(']');
    if (close == std::string::npos) Warn("'" + line + "' lacks its ']'");
    std::string inside = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    std::string name = Lower(inside);
    m_sim = nullptr;
    if (name == "library" || name == "sensilink") {
      m_section = Kind::Library;
    } else if (name.rfind("sim", 0) == 0 && (name.size() == 3 || name[3] == ' ' || name[3] == ':')) {
      m_section = Kind::Sim;
      SimulatedSetup sim;
      // "[sim SIMPANEL-B]" names the controller; a plain "[sim]" gets a lettered name.
      std::string given = name.size() > 3 ? Trim(inside.substr(4)) : "";
      if (!given.empty())
        sim.controller.name = given.substr(0, touchsim::kMaxNameLength);
      else
        sim.controller.name = "SIMPANEL-" + std::string(1, static_cast<char>('A' + m_c.simulated.size() % 26));
      if (m_c.simulated.size() < kMaxSimulated) {
        m_c.simulated.push_back(sim);
        m_sim = &m_c.simulated.back();
      } else if (!m_capWarned) {
        m_capWarned = true;
        Warn("more than " + std::to_string(kMaxSimulated) + " [sim] sections: the rest are ignored");
      }
    } else if (name.rfind("port ", 0) == 0 && !Trim(inside.substr(5)).empty()) {
      m_section = Kind::Port;
      m_port = CanonicalPortName(Trim(inside.substr(5)));
    } else {
      m_section = Kind::Other;
      Warn("unknown section [" + inside + "]: ignored");
    }
  }

  bool Baud(const std::string& value, int& baud) {
    long rate = 0;
    if (Lower(value) == "auto") return baud = 0, true;
    if (ParseNumber(value, rate) && IsKnownBaud(rate)) return baud = static_cast<int>(rate), true;
    Warn("baud '" + value + "' is no serial rate (auto, 1200 .. 921600): ignored");
    return false;
  }

  void LibraryKey(const std::string& key, const std::string& value) {
    if (key == "ports") {
      std::string v = Lower(value);
      if (v == "auto" || v.empty()) {
        m_c.portMode = PortMode::Auto;
      } else if (v == "none") {
        m_c.portMode = PortMode::None;
      } else {
        m_c.portMode = PortMode::List;
        m_c.ports.clear();
        for (const std::string& item : SplitList(value)) {
          std::string port = CanonicalPortName(item);
          if (std::find(m_c.ports.begin(), m_c.ports.end(), port) != m_c.ports.end()) {
            Warn("port " + port + " is listed twice: probed once");
          } else if (m_c.ports.size() >= kMaxPorts) {
            Warn("more than " + std::to_string(kMaxPorts) + " ports: " + port + " is not probed");
          } else {
            m_c.ports.push_back(port);
          }
        }
      }
    } else if (key == "timeout") {
      long ms = 0;
      if (ParseNumber(value, ms) && ms >= 0 && ms <= kMaxReceiveTimeoutMs)
        m_c.receiveTimeoutMs = static_cast<int>(ms);
      else
        Warn("timeout '" + value + "' is not 0 .. " + std::to_string(kMaxReceiveTimeoutMs) + " ms: ignored");
    } else if (key == "baud") {
      Baud(value, m_c.baud);
    } else if (key == "hid") {
      HidKey(value);
    } else if (key == "trace") {
      m_c.traceFile = Resolve(value, m_baseDir);
    } else if (key == "store") {
      m_c.storeFile = Resolve(value, m_baseDir);
    } else {
      Warn("unknown key '" + key + "' in [library]: ignored");
    }
  }

  void HidKey(const std::string& value) {
    if (Lower(value) == "none") return m_c.hidIds.clear();
    for (const std::string& item : SplitList(value)) {
      auto id = ParseHidId(item);
      if (!id)
        Warn("hid '" + item + "' is not VID:PID (four hexadecimal digits each): ignored");
      else if (std::find(m_c.hidIds.begin(), m_c.hidIds.end(), *id) == m_c.hidIds.end())
        m_c.hidIds.push_back(*id);
    }
  }

  void PortKey(const std::string& key, const std::string& value) {
    int baud = 0;
    if (key != "baud")
      Warn("unknown key '" + key + "' in [port " + m_port + "]: ignored");
    else if (Baud(value, baud))
      m_c.portBaud[m_port] = baud;
  }

  void SimKey(SimulatedSetup& sim, const std::string& key, const std::string& v) {
    if (key == "name") {
      if (!v.empty()) sim.controller.name = v.substr(0, touchsim::kMaxNameLength);
    } else if (key == "kind") {
      if (auto kind = touchsim::ParseKind(Lower(v)))
        sim.controller.kind = *kind;
      else
        Warn("kind '" + v + "' is neither serial nor hid: ignored");
    } else if (key == "identity") {
      if (!v.empty() && v.size() <= 64)
        sim.controller.identity = v;
      else
        Warn("identity '" + v + "' is not 1 .. 64 characters: ignored");
    } else if (key == "words") {
      Words(v, sim.controller.words);
    } else if (key == "state") {
      sim.controller.stateFile = Resolve(v, m_baseDir);
    } else if (key == "faults") {
      if (!touchsim::ApplyFaultList(Lower(v), sim.faults)) Warn("faults '" + v + "' holds an unknown fault");
    } else if (key == "filter") {
      if (!ParseYesNo(v, sim.filterDriver)) Warn("filter '" + v + "' is neither yes nor no: ignored");
    } else {
      Warn("unknown key '" + key + "' in [sim " + sim.controller.name + "]: ignored");
    }
  }

  // "51=0 53:120, 62 = 600" -> overrides; bad items are skipped.
  void Words(const std::string& text, std::map<int, uint16_t>& words) {
    for (const std::string& item : SplitList(JoinAroundSeparators(text))) {
      size_t sep = item.find_first_of("=:");
      long index = 0, value = 0;
      if (sep == std::string::npos || !ParseNumber(item.substr(0, sep), index) ||
          !ParseNumber(item.substr(sep + 1), value) || index < 0 || index >= touchsim::kWordCount || value < -32768 ||
          value > 0xFFFF) {
        Warn("word '" + item + "' is not INDEX=VALUE (0 .. 99, -32768 .. 65535): ignored");
        continue;
      }
      words[static_cast<int>(index)] = static_cast<uint16_t>(value);
    }
  }

  Config& m_c;
  const std::string& m_baseDir;
  Kind m_section = Kind::None;
  SimulatedSetup* m_sim = nullptr;
  std::string m_port;
  bool m_capWarned = false;
  int m_number = 0;
};

void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string FromUtf16(const std::string& bytes, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t i) {
    unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    unsigned u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      unsigned low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);  // a lone surrogate
  }
  return out;
}

}  // namespace

int Config::BaudFor(const std::string& port) const {
  auto it = portBaud.find(CanonicalPortName(port));
  return it != portBaud.end() ? it->second : baud;
}

bool IsKnownBaud(long baud) {
  static const long known[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
  return std::find(std::begin(known), std::end(known), baud) != std::end(known);
}

const std::vector<int>& AutomaticBauds() {
  static const std::vector<int> rates = {115200, 57600, 38400, 19200, 9600};
  return rates;
}

std::string CanonicalPortName(const std::string& port) {
  std::string p = port;
  if (p.rfind("\\\\.\\", 0) == 0) p = p.substr(4);
  std::string upper = p;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  bool com = upper.size() > 3 && upper.compare(0, 3, "COM") == 0 &&
             upper.find_first_not_of("0123456789", 3) == std::string::npos;
  return com ? upper : p;
}

std::string DecodeConfigText(const std::string& bytes) {
  auto starts = [&](const char* bom, size_t n) { return bytes.size() >= n && bytes.compare(0, n, bom, n) == 0; };
  if (starts("\xEF\xBB\xBF", 3)) return bytes.substr(3);
  if (starts("\xFF\xFE", 2)) return FromUtf16(bytes, false);
  if (starts("\xFE\xFF", 2)) return FromUtf16(bytes, true);
  return bytes;
}

Config ParseConfig(const std::string& text, const std::string& baseDir) {
  Config config;
  Parser parser(config, baseDir);
  size_t pos = 0;
  int number = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    parser.Line(text.substr(pos, end - pos), ++number);
    pos = end + 1;
  }
  return config;
}

std::string ConfigFilePath() {
  std::string env = EnvironmentValue("SENSILINK_CONFIG");
  if (!env.empty()) return env;
  return LibraryDirectory() + "sensilink.ini";
}

namespace {
// A file that is there but cannot be taken whole probes no port and simulates nothing:
// the defaults would probe every port, which a "ports = none" in it may have forbidden.
// The trace key of a file refused for its size is still taken, so that the refusal can
// be read somewhere.
Config Refused(const std::string& path, const std::string& why, const std::string& traceFile = std::string()) {
  Config config;
  config.portMode = PortMode::None;
  config.traceFile = traceFile;
  config.sourcePath = path;
  config.warnings.push_back(why + ": refused, no port is probed and nothing simulated");
  return config;
}
}  // namespace

Config ConfigFromFile(const std::string& path) {
  std::string head;
  base::FileRead read = base::ReadFileLimited(path, kMaxConfigBytes, &head);
  switch (read.status) {
    case base::ReadStatus::Ok:
      break;
    case base::ReadStatus::Missing:
      return Config();
    case base::ReadStatus::TooLarge:
      return Refused(path, "larger than " + std::to_string(kMaxConfigBytes / 1024) + " KiB",
                     ParseConfig(DecodeConfigText(head), DirectoryOf(path)).traceFile);
    case base::ReadStatus::NotAFile:
      return Refused(path, "no regular file (a FIFO, a device, a directory)");
    case base::ReadStatus::Failed:
      return Refused(path, "cannot be read");
  }
  Config config = ParseConfig(DecodeConfigText(read.data), DirectoryOf(path));
  config.sourcePath = path;
  return config;
}

Config LoadConfig() { return ConfigFromFile(ConfigFilePath()); }

}  // namespace sensilink
