#include "Config.h"

#include <cctype>
#include <cstdlib>

#include "Platform.h"
#include "touchsim/AtomicFile.h"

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
    if (c == ',' || c == ';' || c == ' ' || c == '\t') {
      if (!item.empty()) out.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  return out;
}

std::string Resolve(const std::string& path, const std::string& baseDir) {
  if (path.empty() || IsAbsolutePath(path)) return path;
  return baseDir + path;
}

// "51=0 53:120, 62=600" -> overrides; bad items are skipped.
void ParseWords(const std::string& text, std::map<int, uint16_t>& words) {
  for (const std::string& item : SplitList(text)) {
    size_t sep = item.find_first_of("=:");
    if (sep == std::string::npos) continue;
    long index = 0, value = 0;
    if (!ParseNumber(item.substr(0, sep), index) || !ParseNumber(item.substr(sep + 1), value)) continue;
    if (index < 0 || index >= touchsim::kWordCount) continue;
    if (value < -32768 || value > 0xFFFF) continue;
    words[static_cast<int>(index)] = static_cast<uint16_t>(value);
  }
}

void ApplyLibraryKey(Config& config, const std::string& key, const std::string& value,
                     const std::string& baseDir) {
  if (key == "ports") {
    std::string v = Lower(Trim(value));
    if (v == "auto" || v.empty()) {
      config.portMode = PortMode::Auto;
    } else if (v == "none") {
      config.portMode = PortMode::None;
    } else {
      config.portMode = PortMode::List;
      config.ports = SplitList(Trim(value));
    }
  } else if (key == "timeout") {
    long ms = 0;
    if (ParseNumber(value, ms) && ms >= 0 && ms <= kMaxReceiveTimeoutMs)
      config.receiveTimeoutMs = static_cast<int>(ms);
  } else if (key == "trace") {
    config.traceFile = Resolve(Trim(value), baseDir);
  } else if (key == "store") {
    config.storeFile = Resolve(Trim(value), baseDir);
  }
}

void ApplySimKey(SimulatedSetup& sim, const std::string& key, const std::string& value,
                 const std::string& baseDir) {
  std::string v = Trim(value);
  if (key == "name") {
    if (!v.empty()) sim.controller.name = v.substr(0, touchsim::kMaxNameLength);
  } else if (key == "kind") {
    if (auto kind = touchsim::ParseKind(Lower(v))) sim.controller.kind = *kind;
  } else if (key == "identity") {
    if (!v.empty() && v.size() <= 64) sim.controller.identity = v;
  } else if (key == "words") {
    ParseWords(v, sim.controller.words);
  } else if (key == "state") {
    sim.controller.stateFile = Resolve(v, baseDir);
  } else if (key == "faults") {
    touchsim::ApplyFaultList(Lower(v), sim.faults);
  } else if (key == "filter") {
    std::string l = Lower(v);
    sim.filterDriver = !(l == "0" || l == "no" || l == "off" || l == "false");
  }
}

}  // namespace

Config ParseConfig(const std::string& text, const std::string& baseDir) {
  Config config;
  enum class Section { None, Library, Sim, Other } section = Section::None;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      std::string inside = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      std::string name = Lower(inside);
      if (name == "library" || name == "sensilink") {
        section = Section::Library;
      } else if (name.rfind("sim", 0) == 0) {
        section = Section::Sim;
        SimulatedSetup sim;
        // "[sim SIMPANEL-B]" names the controller; a plain "[sim]" gets a lettered name.
        std::string given = name.size() > 3 && (name[3] == ' ' || name[3] == ':') ? Trim(inside.substr(4)) : "";
        if (!given.empty())
          sim.controller.name = given.substr(0, touchsim::kMaxNameLength);
        else
          sim.controller.name = "SIMPANEL-" + std::string(1, static_cast<char>('A' + config.simulated.size() % 26));
        if (config.simulated.size() < 64) config.simulated.push_back(sim);
      } else {
        section = Section::Other;
      }
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Lower(Trim(line.substr(0, eq)));
    std::string value = line.substr(eq + 1);
    if (section == Section::Library)
      ApplyLibraryKey(config, key, value, baseDir);
    else if (section == Section::Sim && !config.simulated.empty())
      ApplySimKey(config.simulated.back(), key, value, baseDir);
  }
  return config;
}

std::string ConfigFilePath() {
  std::string env = EnvironmentValue("SENSILINK_CONFIG");
  if (!env.empty()) return env;
  return LibraryDirectory() + "sensilink.ini";
}

Config LoadConfig() {
  std::string path = ConfigFilePath();
  auto text = touchsim::ReadWholeFile(path, 256 * 1024);
  if (!text) return Config();
  Config config = ParseConfig(*text, DirectoryOf(path));
  config.sourcePath = path;
  return config;
}

}  // namespace sensilink
