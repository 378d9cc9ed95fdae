// A small Windows program for the end-to-end check of a COM port that is a touchsim
// pseudo-terminal: finds the controller, reads and writes a parameter word through the
// raw channel and makes it permanent. Prints what it saw; exit code 0 when all held.
//   sensilink_pty_client VALUE     write VALUE (decimal) to word 70
//   sensilink_pty_client noop      only start (used to create the Wine prefix)
//   sensilink_pty_client watch     reads the right-click count 40 times, 100 ms apart,
//                                  printing "rc VALUE" (the test pulls the port meanwhile)
//   sensilink_pty_client loop SECONDS WORD VALUE [ATTEMPTS]
//                                  reads WORD (hex index) as fast as it can for SECONDS,
//                                  while another program does the same on the same port,
//                                  with ATTEMPTS exchanges a read at most (default 4):
//                                  prints "ok N crossed N failed N max_ms N"
//   sensilink_pty_client hold SECONDS
//                                  reads word 0x35, stays idle for SECONDS (holding the
//                                  port), reads it again: "held VALUE VALUE"
//   sensilink_pty_client calibrate FILE
//                                  reads word 0x35, has ExecuteCalibration start this
//                                  program as "companion FILE", reads again
//   sensilink_pty_client companion FILE
//                                  reads word 0x35 and writes "rc VALUE" to FILE
//   sensilink_pty_client reports PORT MS
//                                  opens PORT itself (not through the library), prints
//                                  "listening", takes the touch reports that come in MS
//                                  ms, asks for word 0x3E after the 10th, and prints
//                                  "reports N torn N first .. last .. reply TEXT"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>

#include "protocol/TouchReport.h"
#include "sensilink.h"

namespace {

int g_attempts = 4;

std::string Exchange(SL_HANDLE h, const std::string& request, int asked) {
  for (int attempt = 0; attempt < g_attempts; ++attempt) {
    SendData(h, reinterpret_cast<const unsigned char*>(request.data()), static_cast<int>(request.size()));
    unsigned char buffer[128] = {};
    int got = ReceiveData(h, buffer, asked);
    if (got > 0 && buffer[0] == 0x01 && buffer[got - 1] == 0x0D)
      return std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(got));
  }
  return std::string();
}

int ReadWord(SL_HANDLE h, int index) {
  char request[8];
  std::snprintf(request, sizeof request, "\x01GP%02X\r", index);
  std::string reply = Exchange(h, request, 10);
  if (reply.size() != 6) return -1;
  return static_cast<int>(std::strtol(reply.substr(1, 4).c_str(), nullptr, 16));
}

std::string Describe(const protocol::TouchReport& r) {
  return std::string(r.rightButton ? "right-" : "") + (r.touching ? "down " : "up ") + std::to_string(r.x) + " " +
         std::to_string(r.y);
}

// Reads a controller's line as a touch service would, through Windows' serial API.
int TakeReports(const char* portName, DWORD ms) {
  HANDLE port = CreateFileA((std::string("\\\\.\\") + portName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (port == INVALID_HANDLE_VALUE) return 1;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  GetCommState(port, &dcb);
  dcb.BaudRate = CBR_115200;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fOutX = dcb.fInX = FALSE;
  dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = FALSE;
  SetCommState(port, &dcb);
  COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, 50, 0, 0};
  SetCommTimeouts(port, &timeouts);
  PurgeComm(port, PURGE_RXCLEAR);
  std::printf("listening\n");
  std::fflush(stdout);
  protocol::LineSplitter splitter;
  int reports = 0;
  std::string first, last, reply;
  const DWORD until = GetTickCount() + ms;
  while (static_cast<LONG>(until - GetTickCount()) > 0) {
    unsigned char chunk[256];
    DWORD got = 0;
    if (!ReadFile(port, chunk, sizeof chunk, &got, nullptr)) break;
    for (DWORD i = 0; i < got; ++i) {
      const auto r = splitter.Take(chunk[i]);
      if (r.kind == protocol::LineSplitter::Kind::ReplyByte) reply += static_cast<char>(r.byte);
      if (r.kind != protocol::LineSplitter::Kind::Report) continue;
      last = Describe(r.report);
      if (++reports == 1) first = last;
      if (reports == 10) {
        DWORD sent = 0;
        WriteFile(port, "\x01GP3E\r", 6, &sent, nullptr);
      }
    }
  }
  CloseHandle(port);
  for (char& c : reply)
    if (c == '\x01' || c == '\r') c = '.';
  std::printf("reports %d torn %lu first %s last %s reply %s\n", reports, splitter.TornCount(), first.c_str(),
              last.c_str(), reply.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (std::strcmp(argv[1], "noop") == 0) return 0;
  if (std::strcmp(argv[1], "reports") == 0 && argc == 4) return TakeReports(argv[2], std::atoi(argv[3]));
  InitialSensilink(0, -1);
  if (std::strcmp(argv[1], "loop") == 0 && (argc == 5 || argc == 6)) {
    if (argc == 6) g_attempts = std::atoi(argv[5]);
    const DWORD until = GetTickCount() + static_cast<DWORD>(std::atoi(argv[2])) * 1000;
    const int word = static_cast<int>(std::strtol(argv[3], nullptr, 16)), expected = std::atoi(argv[4]);
    long ok = 0, crossed = 0, failed = 0;
    DWORD longest = 0;
    if (GetTouchPanels() != 1) return 3;
    while (static_cast<LONG>(until - GetTickCount()) > 0) {
      DWORD start = GetTickCount();
      int value = ReadWord(OpenController(0), word);  // opened anew, as every operation does
      DWORD took = GetTickCount() - start;
      if (took > longest) longest = took;
      ++(value == expected ? ok : value == -1 ? failed : crossed);
      if (value != expected && value != -1) std::printf("crossed: word %X read %d\n", word, value);
    }
    std::printf("ok %ld crossed %ld failed %ld max_ms %lu\n", ok, crossed, failed, static_cast<unsigned long>(longest));
    return crossed == 0 && ok > 0 ? 0 : 1;
  }
  if (std::strcmp(argv[1], "hold") == 0 && argc == 3) {
    int before = ReadWord(OpenController(0), 0x35);
    std::printf("holding\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
    std::printf("held %d %d\n", before, ReadWord(OpenController(0), 0x35));
    return 0;
  }
  if (std::strcmp(argv[1], "companion") == 0 && argc == 3) {
    FILE* f = std::fopen(argv[2], "w");
    if (!f) return 1;
    std::fprintf(f, "controllers %d rc %d\n", GetTouchPanels(), ReadWord(OpenController(0), 0x35));
    std::fclose(f);
    return 0;
  }
  if (std::strcmp(argv[1], "calibrate") == 0 && argc == 3) {
    std::printf("before %d\n", ReadWord(OpenController(0), 0x35));
    std::string line = std::string("sensilink_pty_client.exe companion ") + argv[2];
    std::printf("started %d\n", ExecuteCalibration(line.c_str()));
    std::printf("after %d\n", ReadWord(OpenController(0), 0x35));
    return 0;
  }
  if (std::strcmp(argv[1], "watch") == 0) {
    SL_HANDLE h = OpenController(0);
    std::printf("controllers %d\n", GetTouchPanels());
    std::fflush(stdout);
    for (int i = 0; i < 40; ++i) {
      std::printf("rc %d\n", GetRightClickCount(h));
      std::fflush(stdout);
      Sleep(100);
    }
    return 0;
  }
  int value = std::atoi(argv[1]) & 0xFFFF;
  int count = GetTouchPanels();
  std::printf("controllers %d\n", count);
  if (count < 1) return 1;
  char name[20] = {};
  GetControllerName(0, name, 20);
  std::printf("name %s\n", name);
  SL_HANDLE h = OpenController(0);
  if (h == SL_INVALID_HANDLE) return 1;
  std::string identity = Exchange(h, "\x01OI\r", 100);
  std::printf("identity %s\n", identity.size() > 2 ? identity.substr(1, identity.size() - 2).c_str() : "");
  std::printf("word62 %d\n", ReadWord(h, 62));
  char request[16];
  std::snprintf(request, sizeof request, "\x01SP46%04X\r", static_cast<unsigned>(value));
  // clang-format off
  bool written = Exchange(h, request, 10) == std::string("\x01" "0\r");
  // clang-format on
  std::printf("written %d\n", written ? 1 : 0);
  int back = ReadWord(h, 70);
  std::printf("word70 %d\n", back);
  int permanent = PermanentParameter(h);
  std::printf("permanent %d\n", permanent);
  std::printf("reportid %d\n", GetReportID(h));
  return (written && back == value && permanent == 1) ? 0 : 1;
}
