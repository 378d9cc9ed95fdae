#include "InterruptedWrites.h"

#include <cstdlib>
#include <optional>
#include <sstream>

#include "base/AtomicFile.h"
#include "base/FileTransaction.h"
#include "controller/ControllerOperations.h"
#include "sensilink.h"

namespace companion {

namespace {

const char kHeader[] = "zentrova-pending-writes 1";
constexpr size_t kMaxNoteFile = 64 * 1024;

// Header, then "port<TAB>name" per controller. Lines that do not fit are dropped.
std::vector<ControllerIdentity> ParseNotes(const std::string& text) {
  std::vector<ControllerIdentity> notes;
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line.rfind(kHeader, 0) != 0) return notes;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) continue;
    notes.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return notes;
}

std::string FormatNotes(const std::vector<ControllerIdentity>& notes) {
  std::string text = std::string(kHeader) + "\n";
  for (const ControllerIdentity& n : notes) text += n.port + "\t" + n.name + "\n";
  return text;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// No tab or line break in a field: it would split the note's line.
std::string Clean(std::string field) {
  for (char& c : field)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return field;
}

}  // namespace

ControllerIdentity IdentityOf(int index) {
  char port[64] = {}, name[21] = {};
  GetControllerPort(index, port, sizeof port);
  GetControllerName(index, name, sizeof name);
  return {Clean(port), Clean(name)};
}

WriteNotes WriteNotes::Default() {
  const char* programData = std::getenv("ProgramData");
  const std::string folder = programData && *programData ? std::string(programData) + "\\Zentrova" : ".";
  return WriteNotes(folder + "\\calibrix-pending.txt");
}

bool WriteNotes::Add(const ControllerIdentity& controller) const {
  const std::string folder = FolderOf(m_path);
  if (!folder.empty()) base::MakeDirectories(folder);
  bool noted = false;
  const bool written =
      base::UpdateFile(m_path, kMaxNoteFile, [&](const base::FileRead& current) -> std::optional<std::string> {
        std::vector<ControllerIdentity> notes = ParseNotes(current.data);
        for (const ControllerIdentity& n : notes)
          if (n == controller) noted = true;
        if (noted) return std::nullopt;
        notes.push_back(controller);
        return FormatNotes(notes);
      });
  return written || noted;
}

void WriteNotes::Remove(const ControllerIdentity& controller) const {
  base::UpdateFile(m_path, kMaxNoteFile, [&](const base::FileRead& current) -> std::optional<std::string> {
    if (current.status != base::ReadStatus::Ok) return std::nullopt;
    std::vector<ControllerIdentity> notes = ParseNotes(current.data), kept;
    for (const ControllerIdentity& n : notes)
      if (!(n == controller)) kept.push_back(n);
    if (kept.size() == notes.size()) return std::nullopt;
    return FormatNotes(kept);
  });
}

std::vector<ControllerIdentity> WriteNotes::Pending() const {
  const std::optional<std::string> text = base::ReadWholeFile(m_path, kMaxNoteFile);
  return text ? ParseNotes(*text) : std::vector<ControllerIdentity>{};
}

int RepairInterruptedWrites(const WriteNotes& notes) {
  const std::vector<ControllerIdentity> pending = notes.Pending();
  if (pending.empty()) return 0;
  int repaired = 0;
  for (int index = 0; index < GetTouchPanels(); ++index) {
    const ControllerIdentity controller = IdentityOf(index);
    for (const ControllerIdentity& n : pending) {
      if (!(n == controller) || ResetController(index) != 1) continue;
      notes.Remove(controller);
      ++repaired;
      break;
    }
  }
  return repaired;
}

WriteResult WriteWhole(int index, const WriteNotes& notes, const std::function<WriteResult()>& write) {
  const ControllerIdentity controller = IdentityOf(index);
  // Without the note the write still goes ahead: a refusal is undone all the same, only a
  // kill could not be.
  notes.Add(controller);
  const WriteResult result = write();
  if (result != WriteResult::NotAcknowledged || ResetController(index) == 1) notes.Remove(controller);
  return result;
}

}  // namespace companion
