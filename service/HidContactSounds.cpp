#include "HidContactSounds.h"

#include "base/SystemHid.h"

#include <thread>

#include "ServiceTrace.h"
#include "protocol/HidInterface.h"
#include "sensilink/src/HidDevices.h"
#include "sensilink/src/Library.h"
#include "sensilink/src/Platform.h"

namespace touchservice {

struct HidContactSounds::Reader {
  std::string path;
  HANDLE device = INVALID_HANDLE_VALUE;
  HANDLE stop = nullptr;
  std::thread thread;

  ~Reader() {
    if (stop) ::SetEvent(stop);
    if (thread.joinable()) thread.join();
    if (device != INVALID_HANDLE_VALUE) ::CloseHandle(device);
    if (stop) ::CloseHandle(stop);
  }
  bool Done() const { return !thread.joinable() || ::WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; }
};

namespace {

// Reads input reports until stop or the device fails (it left); plays the sound of every
// contact event.
void ReadContactEvents(HANDLE device, HANDLE stop, ServiceSettings& settings, TouchSound& sound,
                       const std::string& where) {
  HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  uint8_t report[64];
  for (;;) {
    OVERLAPPED o = {};
    o.hEvent = done;
    ::ResetEvent(done);
    DWORD got = 0;
    if (!::ReadFile(device, report, sizeof report, &got, &o)) {
      if (::GetLastError() != ERROR_IO_PENDING) break;
      const HANDLE events[] = {stop, done};
      if (::WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0) {
        ::CancelIo(device);
        ::GetOverlappedResult(device, &o, &got, TRUE);
        break;
      }
      if (!::GetOverlappedResult(device, &o, &got, FALSE)) break;
    }
    // Windows hands the vendor collection's reports alone; Wine, one interface for the
    // device, every collection's.
    if (got >= protocol::kHidContactEventReportBytes && report[0] == protocol::kHidContactEventReportId)
      sound.Play(ChooseSound(report[1] != 0, settings.Sound()));
  }
  TraceNote(where, "contact events end (the controller left)");
  ::SetEvent(stop);  // marks the reader done
  ::CloseHandle(done);
}

}  // namespace

HidContactSounds::HidContactSounds(ServiceSettings& settings, TouchSound& sound)
    : m_settings(settings), m_sound(sound) {}

HidContactSounds::~HidContactSounds() { Stop(); }

void HidContactSounds::Follow() {
  std::vector<sensilink::HidId> ids;
  {
    sensilink::Library& library = sensilink::Library::Instance();
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    ids = library.GetConfig().hidIds;
  }
  std::vector<std::string> notes;
  const std::vector<sensilink::HidInterfaceFound> found = sensilink::FindHidControllers(ids, notes);
  std::vector<std::unique_ptr<Reader>> kept;
  for (auto& r : m_readers) {
    bool present = false;
    for (const auto& f : found) present = present || f.path == r->path;
    if (present && !r->Done()) kept.push_back(std::move(r));
  }
  m_readers = std::move(kept);  // the others end here
  for (const auto& f : found) {
    bool read = false;
    for (const auto& r : m_readers) read = read || r->path == f.path;
    if (read) continue;
    auto reader = std::make_unique<Reader>();
    reader->path = f.path;
    reader->device =
        ::CreateFileW(sensilink::Wide(f.path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    const std::string where = sensilink::HidWhere(f.id, f.path);
    if (reader->device == INVALID_HANDLE_VALUE) {
      TraceNote(where, "cannot be opened for its contact events (error " + std::to_string(::GetLastError()) + ")");
      continue;
    }
    reader->stop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    reader->thread =
        std::thread(ReadContactEvents, reader->device, reader->stop, std::ref(m_settings), std::ref(m_sound), where);
    TraceNote(where, "contact events read for the touch sound");
    m_readers.push_back(std::move(reader));
  }
}

void HidContactSounds::Stop() { m_readers.clear(); }

}  // namespace touchservice
