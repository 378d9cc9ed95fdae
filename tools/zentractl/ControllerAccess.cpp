#include "ControllerAccess.h"

#include "CompensationRules.h"
#include "ControllerOperations.h"
#include "Protocol.h"
#include "SettingsRules.h"
#include "sensilink.h"

namespace zentractl {

namespace {

constexpr int kDisplayNumberParameter = 55;

int EdgeParameter(Setting setting) {
  switch (setting) {
    case Setting::EdgeUp:
      return compensation::kUpEdgeParameter;
    case Setting::EdgeBottom:
      return compensation::kBottomEdgeParameter;
    case Setting::EdgeRight:
      return compensation::kRightEdgeParameter;
    default:
      return compensation::kLeftEdgeParameter;
  }
}

bool IsEdge(Setting s) {
  return s == Setting::EdgeUp || s == Setting::EdgeBottom || s == Setting::EdgeRight || s == Setting::EdgeLeft;
}

// A read of one controller setting; -1 is every read's "no answer" here, as the
// controller's presence was checked before.
bool ReadOne(int index, Setting setting, Value* value) {
  auto single = [&](int v) {
    *value = Value{v};
    return v != -1;
  };
  switch (setting) {
    case Setting::TouchMode:
      return single(ReadReportMode(index));
    case Setting::RightClick:
      return single(ReadParameter(index, settings::RightClickEnableParameter));
    case Setting::RightClickTime:
      return single(ReadRightClickCount(index));
    case Setting::Sensitivity:
      return single(ReadParameter(index, compensation::kSenseLevelParameter));
    case Setting::HidMode:
      return single(ReadReportId(index));
    case Setting::Display:
      return single(ReadScreenNumber(index));
    case Setting::Linearization: {
      value->clear();
      for (int word = 0; word < kLinearizationWords; ++word) {
        const int w = ReadParameter(index, word);
        if (w == -1) return false;
        value->push_back(w);
      }
      return true;
    }
    default:
      if (IsEdge(setting)) {
        const int w = ReadParameter(index, EdgeParameter(setting));
        *value = Value{compensation::EdgeWordFromRead(w)};
        return w != -1;
      }
      return false;
  }
}

void ReadPlaySounds(Values* held) {
  const settings::PlayView view = settings::ViewForPlaySounds(GetPendownSound(), GetPenupSound());
  (*held)[Setting::SoundDown] = Value{view.downChecked ? 1 : 0};
  (*held)[Setting::SoundUp] = Value{view.upChecked ? 1 : 0};
}

int ReadDoubleClick(int index, Setting setting) {
  const bool speed = setting == Setting::DoubleClickSpeed;
  if (index < 0) return speed ? GetDoubleClickSpeed() : GetDoubleClickArea();
  return speed ? ReadDoubleClickSpeed(index) : ReadDoubleClickArea(index);
}

WriteResult ReadBack(int index, Setting setting, const Value& wanted) {
  WriteResult r;
  r.wrote = true;
  if (!ReadOne(index, setting, &r.readBack)) {
    r.failed = true;
    r.error = std::string(Info(setting).name) + ": the controller did not answer the read-back";
  } else if (r.readBack != wanted) {
    r.failed = true;
    r.error = std::string(Info(setting).name) + ": the controller kept another value";
  }
  return r;
}

WriteResult Unacknowledged(Setting setting, bool wrote) {
  WriteResult r;
  r.wrote = wrote;
  r.failed = true;
  r.error = std::string(Info(setting).name) + ": the controller did not acknowledge the write";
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
  held[Setting::SoundType] = Value{GetSoundType()};
  held[Setting::SoundDuration] = Value{GetSoundDuration()};
  held[Setting::SoundFrequency] = Value{GetSoundFrequency()};
  ReadPlaySounds(&held);
  held[Setting::DoubleClickSpeed] = Value{ReadDoubleClick(controllerIndex, Setting::DoubleClickSpeed)};
  held[Setting::DoubleClickArea] = Value{ReadDoubleClick(controllerIndex, Setting::DoubleClickArea)};
  held[Setting::HidAuto] = Value{GetAutoSetHidReg() != 0 ? 1 : 0};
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

WriteResult WriteLibrarySetting(int controllerIndex, Setting setting, const Value& wanted, Values* held) {
  const int v = wanted.at(0);
  switch (setting) {
    case Setting::SoundType:
      SetSoundType(static_cast<unsigned char>(v));
      break;
    case Setting::SoundDuration:
      SetSoundDuration(v);
      break;
    case Setting::SoundFrequency:
      SetSoundFrequency(v);
      break;
    case Setting::SoundDown:
    case Setting::SoundUp: {
      // As a click on the play box: switching one sound on switches the other off.
      const auto box =
          setting == Setting::SoundDown ? settings::PlaySoundWrite::PenDown : settings::PlaySoundWrite::PenUp;
      const settings::PlayClickWrites writes = settings::WritesForPlayClick(box, v != 0);
      for (int k = 0; k < writes.count; ++k) {
        const auto& call = writes.calls[k];
        if (call.setter == settings::PlaySoundWrite::PenDown)
          SetPendownSound(call.value);
        else
          SetPenupSound(call.value);
      }
      break;
    }
    case Setting::DoubleClickSpeed:
    case Setting::DoubleClickArea: {
      const bool speed = setting == Setting::DoubleClickSpeed;
      if (controllerIndex < 0) {
        speed ? SetDoubleClickSpeed(v) : SetDoubleClickArea(v);
      } else {
        speed ? WriteDoubleClickSpeed(controllerIndex, v) : WriteDoubleClickArea(controllerIndex, v);
        CommitParameters(controllerIndex);
      }
      break;
    }
    case Setting::HidAuto:
      SetAutoSetHidReg(v != 0 ? 1 : 0);
      AutoSetTouchMode();
      break;
    default:
      break;
  }
  const Values now = ReadLibrarySettings(controllerIndex);
  for (const auto& [s, value] : now) (*held)[s] = value;
  WriteResult r;
  r.wrote = true;
  r.readBack = now.at(setting);
  if (r.readBack != wanted) {
    r.failed = true;
    r.error = std::string(Info(setting).name) + ": the library kept another value";
  }
  return r;
}

WriteResult WriteControllerSetting(int index, Setting setting, const Value& wanted, const Value& held) {
  const int v = wanted.at(0);
  switch (setting) {
    case Setting::TouchMode: {
      WriteReportMode(index, static_cast<short>(v));
      CommitParameters(index);
      WriteResult r = ReadBack(index, setting, wanted);
      UpdateReportMode();
      return r;
    }
    case Setting::RightClick:
      // The Settings page makes this word last with 'P''L', not with the permanent store.
      if (WriteParameter(index, settings::RightClickEnableParameter, v) == 0) return Unacknowledged(setting, false);
      if (SendPlCommand(index) == 0) return Unacknowledged(setting, true);
      return ReadBack(index, setting, wanted);
    case Setting::RightClickTime:
      WriteRightClickCount(index, static_cast<short>(v));
      CommitParameters(index);
      return ReadBack(index, setting, wanted);
    case Setting::Sensitivity:
      if (WriteParameter(index, compensation::kSenseLevelParameter, v) == 0) return Unacknowledged(setting, false);
      CommitParameters(index);
      return ReadBack(index, setting, wanted);
    case Setting::HidMode:
      // As the HID radios: in automatic mode the library decides, else the report ID.
      if (compensation::HidChoiceWritesReportId(GetAutoSetHidReg())) {
        WriteReportId(index, static_cast<short>(v));
        CommitParameters(index);
      } else {
        AutoSetTouchMode();
      }
      return ReadBack(index, setting, wanted);
    case Setting::Display:
      if (WriteParameter(index, kDisplayNumberParameter, v) == 0) return Unacknowledged(setting, false);
      CommitParameters(index);
      return ReadBack(index, setting, wanted);
    case Setting::Linearization: {
      std::vector<int> written;
      for (int word = 0; word < kLinearizationWords; ++word) {
        const size_t k = static_cast<size_t>(word);
        if (k < held.size() && held[k] == wanted[k]) continue;
        if (WriteParameter(index, word, wanted[k]) == 0) return Unacknowledged(setting, !written.empty());
        written.push_back(word);
      }
      CommitParameters(index);
      WriteResult r;
      r.wrote = true;
      r.readBack = held;
      r.readBack.resize(static_cast<size_t>(kLinearizationWords), -1);
      for (int word : written) {
        const int w = ReadParameter(index, word);
        r.readBack[static_cast<size_t>(word)] = w;
        if (w == -1) {
          r.failed = true;
          r.error = "linearization: the controller did not answer the read-back";
          return r;
        }
      }
      if (r.readBack != wanted) {
        r.failed = true;
        r.error = "linearization: the controller kept other words";
      }
      return r;
    }
    default:
      if (IsEdge(setting)) {
        const uint16_t word = compensation::EdgePositionToWord(v + compensation::kEdgeZeroPosition);
        if (WriteParameter(index, EdgeParameter(setting), word) == 0) return Unacknowledged(setting, false);
        CommitParameters(index);
        return ReadBack(index, setting, wanted);
      }
      return WriteResult{};
  }
}

}  // namespace zentractl
