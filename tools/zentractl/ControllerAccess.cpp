#include "tools/zentractl/ControllerAccess.h"

#include "controller/ControllerOperations.h"
#include "controller/Protocol.h"
#include "rules/SettingExchange.h"
#include "sensilink.h"

namespace zentractl {

namespace {

// A read of one controller setting; -1 is every read's "no answer" here, as the
// controller's presence was checked before.
bool ReadOne(int index, Setting id, Value* value) {
  const SettingInfo& row = Info(id);
  if (row.kind == setting::Kind::Words) {
    value->clear();
    for (int word = row.word; word < row.word + row.words; ++word) {
      const int w = row.readBack(index, word);
      if (w == -1) return false;
      value->push_back(w);
    }
    return true;
  }
  const int raw = setting::ReadSetting(row, index);
  *value = Value{setting::ValueOfRead(row, raw)};
  return raw != -1;
}

// A write taken and read back that the controller did not confirm making permanent: it
// holds until the controller is reset or switched off.
std::string NotKept(const std::string& name) {
  return name +
         ": not made permanent (the controller refused or did not answer its permanent store); "
         "it holds only until the controller is reset";
}

WriteResult Judged(Setting id, const setting::Exchanged& exchanged, const Value& wanted) {
  WriteResult r;
  r.wrote = exchanged.sent;
  const std::string name = Info(id).name;
  if (!exchanged.sent) {
    r.failed = true;
    r.error = name + ": the controller did not acknowledge the write";
    return r;
  }
  // A refused write that the row goes on after (made permanent and read back, as the
  // pages do) is judged by its read-back, like every other.
  r.readBack = Value{setting::ValueOfRead(Info(id), exchanged.readBack)};
  if (exchanged.readBack == -1) {
    r.failed = true;
    r.error = name + ": the controller did not answer the read-back";
  } else if (r.readBack != wanted) {
    r.failed = true;
    r.error = name + ": the controller kept another value";
  } else if (!exchanged.kept) {
    r.failed = r.notKept = true;
    r.error = NotKept(name);
  }
  return r;
}

WriteResult WriteTable(int index, const SettingInfo& row, const Value& wanted, const Value& held) {
  const setting::TableExchanged exchanged = setting::ExchangeTable(row, index, wanted, held);
  WriteResult r;
  r.wrote = exchanged.written > 0;
  const std::string name = row.name;
  if (!exchanged.acknowledged) {
    r.failed = true;
    r.error = name + ": the controller did not acknowledge the write";
    return r;
  }
  r.wrote = true;
  r.readBack = exchanged.readBack;
  for (size_t k = 0; k < r.readBack.size(); ++k) {
    if (k < wanted.size() && r.readBack[k] == wanted[k]) continue;
    // The read-back ends at the first word that differs.
    r.failed = true;
    r.error = name + (r.readBack[k] == -1 ? ": the controller did not answer the read-back"
                                          : ": the controller kept other words");
    return r;
  }
  if (!exchanged.kept) {
    r.failed = r.notKept = true;
    r.error = NotKept(name);
  }
  return r;
}

}  // namespace

std::vector<ControllerInfo> ListControllers(bool details) {
  std::vector<ControllerInfo> list;
  const int count = GetTouchPanels();
  for (int i = 0; i < count; ++i) {
    ControllerInfo info;
    info.index = i;
    char name[21] = {};
    GetControllerName(i, name, 20);
    info.name = name;
    char port[64] = {};
    GetControllerPort(i, port, sizeof port);
    info.port = port;
    if (details) {
      char firmware[kIdentityBuffer] = {};
      if (ReadFirmwareVersion(i, firmware)) info.firmware = firmware;
      info.display = ReadScreenNumber(i) + 1;
    }
    const SL_HANDLE handle = OpenController(i);
    info.hid = handle != SL_INVALID_HANDLE && ChkAutoSetHidMode(handle) == 0;
    list.push_back(info);
  }
  return list;
}

Values ReadLibrarySettings(int controllerIndex) {
  Values held;
  for (const SettingInfo& row : AllSettings()) {
    if (row.scope != Scope::Library) continue;
    if (row.id == Setting::SoundUp) continue;  // read together with SoundDown
    if (row.id == Setting::SoundDown) {
      const setting::PlaySounds sounds = setting::ReadPlaySounds();
      const setting::PlayView view = setting::ViewForPlaySounds(sounds.down, sounds.up);
      held[Setting::SoundDown] = Value{view.downChecked ? 1 : 0};
      held[Setting::SoundUp] = Value{view.upChecked ? 1 : 0};
      continue;
    }
    held[row.id] = Value{setting::ValueOfRead(row, setting::ReadSetting(row, controllerIndex))};
  }
  return held;
}

bool ReadControllerSettings(int index, Values* values, std::string* error) {
  for (const auto& s : AllSettings()) {
    if (s.scope != Scope::Controller) continue;
    Value v;
    if (!ReadOne(index, s.id, &v)) {
      if (error) *error = std::string("no answer when reading ") + s.name;
      return false;
    }
    (*values)[s.id] = v;
  }
  return true;
}

WriteResult WriteLibrarySetting(int controllerIndex, Setting id, const Value& wanted, Values* held) {
  setting::Exchange(Info(id), controllerIndex, wanted.at(0));
  // The play sounds change each other: everything is read afresh.
  const Values now = ReadLibrarySettings(controllerIndex);
  for (const auto& [s, value] : now) (*held)[s] = value;
  WriteResult r;
  r.wrote = true;
  r.readBack = now.at(id);
  if (r.readBack != wanted) {
    r.failed = true;
    r.error = std::string(Info(id).name) + ": the library kept another value";
  }
  return r;
}

WriteResult WriteControllerSetting(int index, Setting id, const Value& wanted, const Value& held) {
  const SettingInfo& row = Info(id);
  if (row.kind == setting::Kind::Words) return WriteTable(index, row, wanted, held);
  return Judged(id, setting::Exchange(row, index, wanted.at(0)), wanted);
}

bool KeepControllerParameters(int index) { return KeepParameters(index) == 1; }

}  // namespace zentractl
