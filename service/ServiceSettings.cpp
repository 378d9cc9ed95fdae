/*
 * Collects what the input rules need from the library's store, the registry and the system, and
 * hands it out as copies. The slow reading is done before m_lock is taken, so a line's thread
 * calling Get waits only for a few assignments. Reload also notes the store file's write time,
 * which StoreChanged compares later to tell whether another Reload is needed.
 */
#include "ServiceSettings.h"

#include "sensilink/src/Library.h"

namespace touchservice {

namespace {

std::wstring RegistryText(const wchar_t* name) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
  wchar_t text[MAX_PATH + 1] = {};
  // The last character is kept out of the size, so the text stays terminated even when the
  // registry value was stored without its null. A longer value fails the query and gives an empty
  // string.
  DWORD size = sizeof text - sizeof(wchar_t), type = 0;
  const LSTATUS status = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  return text;
}

FILETIME LastWritten(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // A missing file gives a zero time, so its later appearance counts as a change.
  if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return {};
  return data.ftLastWriteTime;
}

}  // namespace

void ServiceSettings::Reload() {
  sensilink::Library& library = sensilink::Library::Instance();
  sensilink::Settings stored;
  {
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    const std::string path = library.Settings().Path();
    // Taken before the load: a write that comes during it leaves a newer time on the file, and
    // StoreChanged has it read again. Taken after, that write could go unnoticed.
    m_storeWritten = LastWritten(path);
    library.Settings().Load(path);
    stored = library.Settings().Get();
  }
  std::lock_guard<std::mutex> l(m_lock);
  m_snapshot.doubleClick = {stored.doubleClickSpeed, stored.doubleClickArea};
  m_sound.type = stored.soundType;
  m_sound.frequency = stored.soundFrequency;
  m_sound.duration = stored.soundDuration;
  m_sound.onDown = stored.pendownSound != 0;
  m_sound.onUp = stored.penupSound != 0;
  m_snapshot.system = {::GetDoubleClickTime(), ::GetSystemMetrics(SM_CXDOUBLECLK), ::GetSystemMetrics(SM_CYDOUBLECLK)};
  // The origin is negative when a display lies left of or above the primary one: left -1920 and
  // width 3840 give right 1920.
  const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN), top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  m_snapshot.desktop = {left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                        top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void ServiceSettings::ReloadSoundFiles() {
  std::wstring down = RegistryText(L"DownSoundName"), up = RegistryText(L"UpSoundName");
  std::lock_guard<std::mutex> l(m_lock);
  m_sound.downFile = down;
  m_sound.upFile = up;
}

bool ServiceSettings::StoreChanged() {
  sensilink::Library& library = sensilink::Library::Instance();
  std::string path;
  {
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    path = library.Settings().Path();
  }
  const FILETIME now = LastWritten(path);
  // Differs in either direction, so an older file copied back is noticed too. The result stays
  // true until Reload notes the new time.
  return ::CompareFileTime(&now, &m_storeWritten) != 0;
}

InputSnapshot ServiceSettings::Get() const {
  std::lock_guard<std::mutex> l(m_lock);
  return m_snapshot;
}

SoundSettings ServiceSettings::Sound() const {
  std::lock_guard<std::mutex> l(m_lock);
  return m_sound;
}

}  // namespace touchservice
