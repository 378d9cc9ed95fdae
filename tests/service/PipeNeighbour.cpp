// pipeneighbour: a program of the session that misuses the touch service's exchange pipe,
// for the end-to-end tests. Each mode prints what it saw; exit code 0 when the service
// behaved as it should, 1 when not, 2 when there was no pipe to reach.
//
//   pipeneighbour flood PORT SECONDS  writes read requests for PORT and never reads a reply;
//                                     0 once the service has closed the connection
//   pipeneighbour tap PORT SECONDS    opens a tap on PORT and never reads its reports;
//                                     0 once the service has closed the connection
//   pipeneighbour connect N           holds N connections that each get the list, then one
//                                     more, which must be refused; 0 when a connection
//                                     works again after one of the N has gone
//   pipeneighbour label               prints the pipe's security descriptor; 0 when it
//                                     carries the medium integrity label (no write up)
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ServicePipe.h"
#include "base/BoundedIo.h"

namespace {

HANDLE Connect() {
  for (int attempt = 0; attempt < 200; ++attempt) {
    HANDLE pipe = CreateFileW(sensilink::ServicePipeName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) {
      DWORD mode = PIPE_READMODE_MESSAGE;
      SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
      return pipe;
    }
    if (GetLastError() != ERROR_PIPE_BUSY) break;
    WaitNamedPipeW(sensilink::ServicePipeName().c_str(), 20);
  }
  return INVALID_HANDLE_VALUE;
}

// The service has closed its end: a peek fails (the program has not closed its own).
bool Dropped(HANDLE pipe) { return !PeekNamedPipe(pipe, nullptr, 0, nullptr, nullptr, nullptr); }

bool WaitDropped(HANDLE pipe, DWORD untilTick) {
  while (!Dropped(pipe)) {
    if (static_cast<int>(GetTickCount() - untilTick) >= 0) return false;
    Sleep(100);
  }
  return true;
}

bool Ask(HANDLE pipe, const std::string& request, std::string& reply) {
  char buffer[4096];
  const base::IoResult r = base::RunBounded(
      pipe,
      [&](OVERLAPPED& io) {
        return TransactNamedPipe(pipe, const_cast<char*>(request.data()), static_cast<DWORD>(request.size()), buffer,
                                 sizeof buffer, nullptr, &io);
      },
      10000);
  if (r.Done()) reply.assign(buffer, r.count);
  return r.Done();
}

int Flood(const std::string& port, int seconds) {
  HANDLE pipe = Connect();
  if (pipe == INVALID_HANDLE_VALUE) return 2;
  const std::string request = sensilink::EncodeExchange(port, 150, "\x01GP37\r");  // word 55
  const DWORD until = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  int written = 0;
  // Requests as fast as the pipe takes them; a write the full pipe holds back is given up
  // and written again, until the service closes the connection.
  while (static_cast<int>(GetTickCount() - until) < 0) {
    const base::IoResult r = base::WriteBounded(pipe, request.data(), static_cast<DWORD>(request.size()), 500);
    if (r.Done()) {
      ++written;
    } else if (r.end != base::IoEnd::TimedOut) {
      std::printf("dropped after %d requests (write error %lu)\n", written, r.error);
      return 0;
    } else if (Dropped(pipe)) {
      break;
    }
  }
  const bool dropped = WaitDropped(pipe, until);
  std::printf("%s after %d requests\n", dropped ? "dropped" : "not dropped", written);
  CloseHandle(pipe);
  return dropped ? 0 : 1;
}

int Tap(const std::string& port, int seconds) {
  HANDLE pipe = Connect();
  if (pipe == INVALID_HANDLE_VALUE) return 2;
  std::string reply;
  if (!Ask(pipe, sensilink::EncodeTapRequest(port, false), reply) || reply != "+") {
    std::printf("tap refused\n");
    return 1;
  }
  std::printf("tap open\n");
  std::fflush(stdout);
  const bool dropped = WaitDropped(pipe, GetTickCount() + static_cast<DWORD>(seconds) * 1000);
  std::printf("%s\n", dropped ? "tap dropped" : "tap not dropped");
  CloseHandle(pipe);
  return dropped ? 0 : 1;
}

int Connections(int n) {
  std::vector<HANDLE> held;
  std::string reply;
  int status = 0;
  for (int i = 0; i < n; ++i) {
    HANDLE pipe = Connect();
    if (pipe == INVALID_HANDLE_VALUE || !Ask(pipe, std::string(1, sensilink::kPipeList), reply)) {
      std::printf("connection %d: no list\n", i + 1);
      status = 1;
    }
    held.push_back(pipe);
  }
  std::printf("%d connections hold the list\n", n);
  HANDLE extra = Connect();
  if (extra != INVALID_HANDLE_VALUE && Ask(extra, std::string(1, sensilink::kPipeList), reply)) {
    std::printf("connection %d: served\n", n + 1);
    status = 1;
  } else {
    std::printf("connection %d: refused\n", n + 1);
  }
  if (extra != INVALID_HANDLE_VALUE) CloseHandle(extra);
  CloseHandle(held.back());
  held.pop_back();
  bool again = false;
  for (int attempt = 0; attempt < 50 && !again; ++attempt) {
    HANDLE pipe = Connect();
    again = pipe != INVALID_HANDLE_VALUE && Ask(pipe, std::string(1, sensilink::kPipeList), reply);
    if (pipe != INVALID_HANDLE_VALUE) CloseHandle(pipe);
    if (!again) Sleep(100);
  }
  std::printf("after one left: %s\n", again ? "served" : "refused");
  for (HANDLE pipe : held)
    if (pipe != INVALID_HANDLE_VALUE) CloseHandle(pipe);
  return again ? status : 1;
}

int Label() {
  HANDLE pipe = Connect();
  if (pipe == INVALID_HANDLE_VALUE) return 2;
  PSECURITY_DESCRIPTOR sd = nullptr;
  PACL sacl = nullptr;
  bool medium = false;
  const DWORD got = GetSecurityInfo(pipe, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION,
                                    nullptr, nullptr, nullptr, &sacl, &sd);
  if (got == ERROR_SUCCESS) {
    wchar_t* text = nullptr;
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(
            sd, SDDL_REVISION_1, DACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION, &text, nullptr)) {
      std::printf("%ls\n", text);
      LocalFree(text);
    }
    PSID mediumSid = nullptr;
    ConvertStringSidToSidW(L"ME", &mediumSid);
    for (DWORD i = 0; sacl && mediumSid && i < sacl->AceCount; ++i) {
      void* ace = nullptr;
      if (!GetAce(sacl, i, &ace) || static_cast<ACE_HEADER*>(ace)->AceType != SYSTEM_MANDATORY_LABEL_ACE_TYPE) continue;
      auto* label = static_cast<SYSTEM_MANDATORY_LABEL_ACE*>(ace);
      if (EqualSid(&label->SidStart, mediumSid) && (label->Mask & SYSTEM_MANDATORY_LABEL_NO_WRITE_UP)) medium = true;
    }
    LocalFree(mediumSid);
    LocalFree(sd);
  } else {
    std::printf("no descriptor (error %lu)\n", got);
  }
  std::printf("%s\n", medium ? "medium label, no write up" : "no medium label");
  CloseHandle(pipe);
  return medium ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  int status = 1;
  if (mode == "flood" && argc > 3) status = Flood(argv[2], std::atoi(argv[3]));
  if (mode == "tap" && argc > 3) status = Tap(argv[2], std::atoi(argv[3]));
  if (mode == "connect" && argc > 2) status = Connections(std::atoi(argv[2]));
  if (mode == "label") status = Label();
  std::fflush(stdout);
  return status;
}
