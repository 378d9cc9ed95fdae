// The service's end of the exchange pipe (sensilink/src/ServicePipe.h): every program of
// the session that uses the library connects while the service runs; a thread per
// connection (PipeRules.h: how many, and how long a program has to take what it asked
// for) carries its exchanges on the controllers' lines, one at a time per line, so each
// program gets the reply to its own request. Only the connection's own thread reads from
// or writes to the program's pipe: a line's thread never waits on a program.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LineRegistry.h"
#include "ListPublisher.h"
#include "sensilink/src/ServicePipe.h"

namespace touchservice {

class ExchangeServer {
 public:
  // rescanMessage is posted to `window` before a list asked for fresh (wParam: a ticket),
  // and the list waits until the window says it rescanned, or the server ends. The pipe
  // listens when it returns, unless it could not be made; `published` shows the
  // controller list exactly while it listens.
  ExchangeServer(LineRegistry& lines, ListPublisher& published, HWND window, UINT rescanMessage);
  ~ExchangeServer();  // ends every connection
  // The window's side of a posted rescan: whether the ticket still waits (a rescan
  // serves every request posted before it began), and, once it has rescanned, that the
  // requests up to `served` (BeginRescan's answer) have been.
  bool RescanWanted(WPARAM ticket);
  uint64_t BeginRescan();
  void Rescanned(uint64_t served);

 private:
  struct Client {
    std::thread thread;
    std::atomic<bool> done{false};
  };
  HANDLE MakeInstance(bool first);
  void Listen(HANDLE first);
  enum class Arrival { Program, Gone, Stop, Failed };
  Arrival WaitForProgram(HANDLE pipe, OVERLAPPED& connect);
  // A thread that serves the connected instance, then closes it; false (the instance
  // left to the caller) when no thread can be had.
  bool StartClient(HANDLE pipe);
  int Connected();  // the connections served now (the ended ones' threads joined)
  void NoteDropped(HANDLE pipe, const std::string& why);
  void Serve(HANDLE pipe);
  // A tap's connection until the program closes it (TapServer.cpp).
  void ServeTap(HANDLE pipe, const std::string& request);
  std::string Answer(const std::string& request);
  void AwaitRescan();  // a pipe thread's: posts the request, waits for it or the end

  LineRegistry& m_lines;
  ListPublisher& m_published;
  HWND m_window;
  UINT m_rescanMessage;
  HANDLE m_stop;
  PSECURITY_DESCRIPTOR m_descriptor = nullptr;  // SessionSecurity.h
  std::mutex m_rescanLock;
  std::condition_variable m_rescanDone;
  uint64_t m_rescansAsked = 0, m_rescansServed = 0;
  bool m_ending = false;  // no rescan is waited for any more
  std::mutex m_clientsLock;
  std::list<Client> m_clients;
  bool m_capNoted = false;  // the listener's: the refusals at the limit traced once
  std::thread m_listener;
};

}  // namespace touchservice
