// touchsim: serves simulated touch controllers on pseudo-terminals, so that programs
// (also Windows programs under Wine, through $WINEPREFIX/dosdevices/comN links) talk
// to them as to controllers on serial ports. A HID controller's pseudo-terminal is the
// channel of the virtual HID controller's driver (touchsim/HidBridge.h) instead.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/LineSpeed.h"
#include "protocol/TouchReport.h"
#include "touchsim/ContactGesture.h"
#include "touchsim/FirmwareModel.h"
#include "touchsim/HidBridge.h"
#include "touchsim/HidReports.h"

namespace {

const char kUsage[] =
    "usage: touchsim --state DIR [--links DIR] [--control FIFO] [--baud RATE] CONTROLLER...\n"
    "\n"
    "Serves each CONTROLLER on a pseudo-terminal of its own, raw, and prints one line\n"
    "per controller:\n"
    "  controller INDEX KIND NAME PTY\n"
    "then \"ready\". CONTROLLER is NAME[:KIND[:IDENTITY]], KIND serial (the default) or\n"
    "hid, IDENTITY the text of the identity reply (default V1.2). A serial controller's\n"
    "pty is its serial line. A hid controller's pty is the channel of the virtual HID\n"
    "controller's driver: it carries the request frames the driver got as feature\n"
    "report 1, the model's replies, and its touches as HID input reports (report 2 or\n"
    "3 as its report ID word says, report 5 at each contact's down and lift); --baud\n"
    "does not apply to it.\n"
    "\n"
    "  --state DIR     permanent parameter blocks live in DIR/NAME.block (kept across runs)\n"
    "  --links DIR     keeps DIR/controllerINDEX as a symbolic link to the current pty\n"
    "                  (none while the controller is unplugged or touchsim has ended)\n"
    "  --control FIFO  reads commands from FIFO (created if missing) as well as stdin\n"
    "  --baud RATE     the controllers named after it answer only while their line is\n"
    "                  set to RATE (the other side's line settings; 0: at any rate, the\n"
    "                  default). Given again, it holds for the controllers after it.\n"
    "\n"
    "Commands, one a line (answers on stdout; \"error ...\" when not understood):\n"
    "  list                    the controller lines again\n"
    "  fault INDEX WORD...     silent | wrong-first | misplaced-cr | bad-digits |\n"
    "                          delay=MS | drop=N | refuse-writes |\n"
    "                          late=N:MS (every Nth reply leaves MS ms late; the\n"
    "                          replies after it wait behind it) |\n"
    "                          slow-permanent=MS (WP answered MS ms late) |\n"
    "                          refuse-permanent (WP answered SOH '1' CR) |\n"
    "                          split-replies (while a contact is down, a report\n"
    "                          falls inside each reply, after its first byte) |\n"
    "                          long-replies (70 bytes, past a HID report) |\n"
    "                          none (clears every fault)\n"
    "  unplug INDEX            closes the controller's pty (the port disappears)\n"
    "  plug INDEX              serves it again on a new pty, prints its line\n"
    "  dump INDEX              \"ram INDEX w0 .. w99\" and \"permanent INDEX w0 .. w99\"\n"
    "  get INDEX WORD          \"word INDEX WORD VALUE\"\n"
    "  set INDEX WORD VALUE    sets a RAM word (decimal or 0x..)\n"
    "  map INDEX X Y           a raw touch position (units 0..4095) through the\n"
    "                          linearization table in RAM and the edge compensation,\n"
    "                          as a report carries it: \"mapped INDEX X Y\"\n"
    "  echo TEXT               \"TEXT\": marks where the answers to the commands before it end\n"
    "                          (it waits for every timed contact to end)\n"
    "  quit                    ends touchsim\n"
    "\n"
    "Contacts, in raw panel units 0..4095 (one contact per controller; reported every\n"
    "10 ms while down, as the controller's words say):\n"
    "  touch INDEX X Y         puts it down: \"contact INDEX down X Y\"\n"
    "  move INDEX X Y          \"contact INDEX at X Y\"\n"
    "  lift INDEX              \"contact INDEX up\"\n"
    "  tap INDEX X Y           down, lifted 50 ms later\n"
    "  hold INDEX X Y MS       down, lifted MS ms later\n"
    "  stroke INDEX X1 Y1 X2 Y2 MS\n"
    "                          down at X1 Y1, in a straight line to X2 Y2 over MS ms,\n"
    "                          lifted there\n"
    "A position outside 0..4095, a touch while down, a move or lift while up: \"error ...\".\n"
    "A timed contact (tap, hold, stroke) answers \"contact INDEX up\" once lifted. Until\n"
    "then the command stream waits, in order, at the first command for that controller,\n"
    "and at echo, which waits for every timed contact (quit does not); timed contacts\n"
    "on other controllers run side by side. The lines are served all the while.\n"
    "A reopened or closed port on the other side is served on as before; end of file\n"
    "on stdin only stops reading stdin.\n";

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

struct Pending {
  int64_t due;
  std::string bytes;
  size_t sent = 0;  // what the line has taken of bytes so far
};

// Replies waiting for their time or for the line to take them, per controller. Beyond
// this the newest replies are dropped whole (never a part of one), and touchsim says so.
constexpr size_t kMaxPendingBytes = 64 * 1024;

struct Served {
  int index = 0;
  std::unique_ptr<touchsim::Controller> model;
  int master = -1;
  int slave = -1;  // held open so the pty lives on while the other side closes it
  std::string pty;
  std::deque<Pending> pending;
  size_t pendingBytes = 0;
  size_t dropped = 0;                                 // bytes of replies dropped since the queue was last full
  bool blocked = false;                               // the line takes no more until it says so (POLLOUT)
  speed_t baud = B0;                                  // B0: answers at any line speed
  std::string reports;                                // touch reports still to be written, ahead of any reply
  std::unique_ptr<touchsim::ContactGesture> gesture;  // a timed contact in progress
  bool hid = false;                                   // the pty is a virtual HID controller's channel
  touchsim::BridgeReader bridge;                      // hid: the driver's messages
  protocol::LineSplitter splitter;                    // hid: the model's touch reports, to convert
  touchsim::HidReporter hidReporter;                  // hid: ... into HID input reports
};

void ClearPending(Served& s) {
  s.pending.clear();
  s.pendingBytes = 0;
  s.reports.clear();
  s.blocked = false;
}

// A controller hears only what comes at its own rate; the program on the other side
// sets the line's speed, and the pseudo-terminal's settings are shared by both ends.
bool LineAtRate(const Served& s) {
  if (s.baud == B0) return true;
  struct termios t;
  return tcgetattr(s.slave, &t) == 0 && cfgetospeed(&t) == s.baud;
}

std::string linkDir;

bool OpenPty(Served& s) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return false;
  if (grantpt(master) != 0 || unlockpt(master) != 0) {
    close(master);
    return false;
  }
  const char* name = ptsname(master);
  if (!name) {
    close(master);
    return false;
  }
  std::string pty = name;
  int slave = open(pty.c_str(), O_RDWR | O_NOCTTY);
  if (slave < 0) {
    close(master);
    return false;
  }
  struct termios t;
  if (tcgetattr(slave, &t) == 0) {
    cfmakeraw(&t);
    cfsetispeed(&t, B115200);
    cfsetospeed(&t, B115200);
    tcsetattr(slave, TCSANOW, &t);
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  s.master = master;
  s.slave = slave;
  s.pty = pty;
  ClearPending(s);
  s.model->DiscardInput();
  s.bridge.Reset();
  s.splitter.Reset();
  s.hidReporter.Reset();
  if (!linkDir.empty()) {
    std::string link = linkDir + "/controller" + std::to_string(s.index);
    std::string temp = link + ".new";
    unlink(temp.c_str());
    if (symlink(pty.c_str(), temp.c_str()) == 0) rename(temp.c_str(), link.c_str());
  }
  return true;
}

void ClosePty(Served& s) {
  if (s.master >= 0) close(s.master);
  if (s.slave >= 0) close(s.slave);
  s.master = s.slave = -1;
  ClearPending(s);
  // A controller that is gone is reached by no link: the pty's number is free again and
  // may go to another program's terminal.
  if (!linkDir.empty()) unlink((linkDir + "/controller" + std::to_string(s.index)).c_str());
}

std::string Line(const Served& s) {
  return "controller " + std::to_string(s.index) + " " + touchsim::KindName(s.model->GetKind()) + " " +
         s.model->Name() + " " + (s.master >= 0 ? s.pty : std::string("unplugged"));
}

bool ParseNumber(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 0);
  return end && *end == '\0' && errno == 0;
}

std::vector<Served> served;
bool quitting = false;

Served* Find(const std::string& text) {
  long i = 0;
  if (!ParseNumber(text, i) || i < 0 || i >= static_cast<long>(served.size())) return nullptr;
  return &served[static_cast<size_t>(i)];
}

// Report bytes go to the line at once, ahead of replies still waiting (also inside a
// reply the line has taken only in part, as on a real controller's line). Reports sent
// at another rate than the line's, or to a line that has taken none for a while, are
// lost, as on a real line. A HID controller sends each as HID input reports instead
// (touchsim/HidReports.h).
void QueueReports(Served& s, const std::string& bytes) {
  if (bytes.empty() || s.master < 0 || !LineAtRate(s)) return;
  std::string line = bytes;
  if (s.hid) {
    line.clear();
    for (char byte : bytes) {
      const auto taken = s.splitter.Take(static_cast<uint8_t>(byte));
      if (taken.kind != protocol::LineSplitter::Kind::Report) continue;
      for (const std::string& report : s.hidReporter.Reports(taken.report, s.model->Word(protocol::kReportIdWord)))
        line += touchsim::BridgeMessage(touchsim::kBridgeInputReport, report);
    }
  }
  if (s.reports.size() + line.size() > kMaxPendingBytes) return;
  s.reports += line;
}

bool ParsePanel(const std::string& text, int& value) {
  long v = 0;
  if (!ParseNumber(text, v) || v < 0 || v > protocol::kPanelMax) return false;
  value = static_cast<int>(v);
  return true;
}

// touch, move, lift, tap, hold and stroke; false for anything else or bad fields.
bool ContactCommand(Served& s, const std::vector<std::string>& w) {
  const std::string& c = w[0];
  const std::string contact = "contact " + std::to_string(s.index);
  std::vector<int> v;  // the fields after INDEX: positions, then a time last
  for (size_t i = 2; i < w.size(); ++i) {
    int field = 0;
    long ms = 0;
    const bool isTime = (c == "hold" || c == "stroke") && i + 1 == w.size();
    if (isTime ? !ParseNumber(w[i], ms) || ms < 0 || ms > 600000 : !ParsePanel(w[i], field)) return false;
    v.push_back(isTime ? static_cast<int>(ms) : field);
  }
  const size_t fields = c == "lift" ? 0 : c == "touch" || c == "move" || c == "tap" ? 2 : c == "hold" ? 3 : 5;
  if ((c != "touch" && c != "move" && c != "lift" && c != "tap" && c != "hold" && c != "stroke") || v.size() != fields)
    return false;
  const bool down = s.model->ContactDown();
  if ((c == "move" || c == "lift") != down) {
    Say("error: " + contact + (down ? " is down already" : " is not down"));
    return true;
  }
  const int64_t now = NowMs();
  if (c == "touch" || c == "move") {
    const touchsim::Position at{v[0], v[1]};
    QueueReports(s, c == "touch" ? s.model->Touch(at, now) : s.model->Move(at, now));
    Say(contact + (c == "touch" ? " down " : " at ") + std::to_string(v[0]) + " " + std::to_string(v[1]));
  } else if (c == "lift") {
    QueueReports(s, s.model->Lift(now));
    Say(contact + " up");
  } else {
    const touchsim::Position from{v[0], v[1]};
    const touchsim::Position to = c == "stroke" ? touchsim::Position{v[2], v[3]} : from;
    const int64_t ms = c == "tap" ? touchsim::kTapMs : v.back();
    s.gesture = std::make_unique<touchsim::ContactGesture>(from, to, now, ms);
    QueueReports(s, s.gesture->Start(*s.model));
  }
  return true;
}

void Command(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  if (w.empty()) return;
  const std::string& c = w[0];
  if (c == "quit") {
    quitting = true;
    Say("bye");
    return;
  }
  if (c == "help") {
    std::fputs(kUsage, stdout);
    std::fflush(stdout);
    return;
  }
  if (c == "list") {
    for (const Served& s : served) Say(Line(s));
    return;
  }
  if (c == "echo") {
    const size_t text = line.find_first_not_of(" \t", line.find("echo") + 4);
    Say(text == std::string::npos ? std::string() : line.substr(text));
    return;
  }
  Served* s = w.size() >= 2 ? Find(w[1]) : nullptr;
  if (!s) {
    Say("error: " + line);
    return;
  }
  if (c == "fault" && w.size() >= 3) {
    bool ok = true;
    for (size_t i = 2; i < w.size(); ++i) ok = touchsim::ApplyFaultWord(w[i], s->model->GetFaults()) && ok;
    Say(std::string(ok ? "" : "error: unknown fault; ") + "faults " + std::to_string(s->index) + " " +
        touchsim::DescribeFaults(s->model->GetFaults()));
  } else if (c == "unplug" && w.size() == 2) {
    ClosePty(*s);
    s->model->GetFaults().unplugged = true;
    Say("unplugged " + std::to_string(s->index));
  } else if (c == "plug" && w.size() == 2) {
    s->model->GetFaults().unplugged = false;
    if (s->master < 0 && !OpenPty(*s)) {
      Say("error: no pty for " + std::to_string(s->index));
      return;
    }
    Say(Line(*s));
  } else if (c == "dump" && w.size() == 2) {
    std::string ram = "ram " + std::to_string(s->index), perm = "permanent " + std::to_string(s->index);
    for (int i = 0; i < touchsim::kWordCount; ++i) {
      ram += " " + std::to_string(s->model->Word(i));
      perm += " " + std::to_string(s->model->PermanentWord(i));
    }
    Say(ram);
    Say(perm);
  } else if ((c == "get" && w.size() == 3) || (c == "set" && w.size() == 4)) {
    long index = 0, value = 0;
    if (!ParseNumber(w[2], index) || index < 0 || index >= touchsim::kWordCount ||
        (c == "set" && (!ParseNumber(w[3], value) || value < -32768 || value > 0xFFFF))) {
      Say("error: " + line);
      return;
    }
    if (c == "set") s->model->SetWord(static_cast<int>(index), static_cast<uint16_t>(value));
    Say("word " + std::to_string(s->index) + " " + std::to_string(index) + " " +
        std::to_string(s->model->Word(static_cast<int>(index))));
  } else if (c == "map" && w.size() == 4) {
    long x = 0, y = 0;
    if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y) || x < 0 || x > 4095 || y < 0 || y > 4095) {
      Say("error: " + line);
      return;
    }
    const touchsim::Position screen = s->model->MapRaw({static_cast<int>(x), static_cast<int>(y)});
    Say("mapped " + std::to_string(s->index) + " " + std::to_string(screen.x) + " " + std::to_string(screen.y));
  } else if (!ContactCommand(*s, w)) {
    Say("error: " + line);
  }
}

// A command waits while a timed contact runs on its controller; echo waits for every
// timed contact, so that its answer comes after theirs. quit ends at once.
bool MustWait(const std::string& line) {
  std::istringstream in(line);
  std::string command, index;
  in >> command >> index;
  if (command == "echo") {
    for (const Served& s : served)
      if (s.gesture) return true;
    return false;
  }
  const Served* s = Find(index);
  return s && s->gesture;
}

struct LineReader {
  int fd = -1;
  std::string buffer;
  std::deque<std::string> waiting;  // whole lines, in order, not yet carried out
  // Reads what is there; false at end of file.
  bool Pump() {
    char chunk[512];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    buffer.append(chunk, static_cast<size_t>(n));
    size_t nl;
    while ((nl = buffer.find('\n')) != std::string::npos) {
      std::string line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      waiting.push_back(line);
    }
    if (buffer.size() > 4096) buffer.clear();
    Run();
    return true;
  }
  // Carries out the lines that need not wait, up to the first that must.
  void Run() {
    while (!waiting.empty() && !quitting && !MustWait(waiting.front())) {
      std::string line = std::move(waiting.front());
      waiting.pop_front();
      Command(line);
    }
  }
};

void Queue(Served& s, std::string reply) {
  if (s.pendingBytes + reply.size() > kMaxPendingBytes) {
    if (s.dropped == 0)
      std::fprintf(stderr, "touchsim: controller %d: %zu bytes of replies wait already; dropping new ones\n", s.index,
                   s.pendingBytes);
    s.dropped += reply.size();
    return;
  }
  if (s.dropped > 0) {
    std::fprintf(stderr, "touchsim: controller %d: %zu bytes of replies dropped\n", s.index, s.dropped);
    s.dropped = 0;
  }
  s.pendingBytes += reply.size();
  const int64_t due = NowMs() + s.model->ReplyDelayMs();
  if (s.model->GetFaults().splitReplies && s.model->ContactDown() && reply.size() > 1 && !s.hid) {
    // The rest of the reply waits for the next report, which then falls inside it.
    const int64_t rest = std::max(due, s.model->NextSampleMs());
    s.pending.push_back({due, reply.substr(0, 1)});
    s.pending.push_back({rest, reply.substr(1)});
    return;
  }
  s.pending.push_back({due, std::move(reply)});
}

// The contact's reports due by now, and the end of a timed contact.
void AdvanceContact(Served& s) {
  const int64_t now = NowMs();
  if (s.gesture) {
    QueueReports(s, s.gesture->Advance(*s.model, now));
    if (s.gesture->Finished()) {
      s.gesture.reset();
      Say("contact " + std::to_string(s.index) + " up");
    }
  }
  QueueReports(s, s.model->Tick(now));
}

void Serve(Served& s) {
  uint8_t chunk[512];
  for (;;) {
    ssize_t n = read(s.master, chunk, sizeof chunk);
    if (n <= 0) return;            // EAGAIN, or EIO while nobody has the port open
    if (!LineAtRate(s)) continue;  // bytes at another rate are noise to the controller
    if (s.hid) {
      for (const auto& message : s.bridge.Take(chunk, static_cast<size_t>(n))) {
        if (message.kind != touchsim::kBridgeRequest) continue;
        std::string reply = s.model->Feed(message.payload);
        if (!reply.empty()) Queue(s, touchsim::BridgeMessage(touchsim::kBridgeReply, reply));
      }
      continue;
    }
    std::string reply = s.model->Feed(chunk, static_cast<size_t>(n));
    if (!reply.empty()) Queue(s, std::move(reply));
  }
}

// Writes the replies that are due. A line that takes only part of a reply gets the
// rest when it has room again, before anything else: replies are never torn. On a HID
// controller's channel a report never falls inside a message either.
void Flush(Served& s) {
  int64_t now = NowMs();
  s.blocked = false;
  const bool partMessage = s.hid && !s.pending.empty() && s.pending.front().sent > 0;
  while (!partMessage && !s.reports.empty() && s.master >= 0) {
    ssize_t n = write(s.master, s.reports.data(), s.reports.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      s.blocked = true;
      return;
    }
    if (n < 0) {
      ClearPending(s);
      return;
    }
    s.reports.erase(0, static_cast<size_t>(n));
  }
  while (!s.pending.empty() && s.pending.front().due <= now && s.master >= 0) {
    Pending& p = s.pending.front();
    ssize_t n = write(s.master, p.bytes.data() + p.sent, p.bytes.size() - p.sent);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      s.blocked = true;
      return;
    }
    if (n < 0) {  // the line is gone: nothing of it reaches anyone
      ClearPending(s);
      return;
    }
    p.sent += static_cast<size_t>(n);
    if (p.sent == p.bytes.size()) {
      s.pendingBytes -= p.bytes.size();
      s.pending.pop_front();
    }
  }
}

void OnSignal(int) { quitting = true; }

}  // namespace

int main(int argc, char** argv) {
  std::string stateDir, controlPath;
  std::vector<std::pair<std::string, speed_t>> setups;
  speed_t baud = B0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if ((a == "--state" || a == "--links" || a == "--control") && i + 1 < argc) {
      (a == "--state" ? stateDir : a == "--links" ? linkDir : controlPath) = argv[++i];
    } else if (a == "--baud" && i + 1 < argc) {
      long rate = 0;
      if (!ParseNumber(argv[++i], rate) || (rate != 0 && base::LineSpeedOf(rate) == B0)) {
        std::fprintf(stderr, "touchsim: --baud %s is no serial rate (1200 .. 921600, or 0)\n", argv[i]);
        return 2;
      }
      baud = base::LineSpeedOf(rate);
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "touchsim: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    } else {
      setups.push_back({a, baud});
    }
  }
  if (stateDir.empty() || setups.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  mkdir(stateDir.c_str(), 0755);
  if (!linkDir.empty()) mkdir(linkDir.c_str(), 0755);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGTERM, OnSignal);
  signal(SIGINT, OnSignal);

  for (const auto& [text, rate] : setups) {
    touchsim::ControllerSetup setup;
    std::vector<std::string> parts;
    std::string part;
    for (char c : text + ":") {
      if (c == ':') {
        parts.push_back(part);
        part.clear();
      } else {
        part += c;
      }
    }
    setup.name = parts[0].substr(0, touchsim::kMaxNameLength);
    if (setup.name.empty() || setup.name.find('/') != std::string::npos) {
      std::fprintf(stderr, "touchsim: bad controller name in %s\n", text.c_str());
      return 2;
    }
    if (parts.size() > 1 && !parts[1].empty()) {
      auto kind = touchsim::ParseKind(parts[1]);
      if (!kind) {
        std::fprintf(stderr, "touchsim: bad kind in %s\n", text.c_str());
        return 2;
      }
      setup.kind = *kind;
    }
    if (parts.size() > 2 && !parts[2].empty()) setup.identity = parts[2];
    setup.stateFile = stateDir + "/" + setup.name + ".block";
    Served s;
    s.index = static_cast<int>(served.size());
    s.model = std::make_unique<touchsim::Controller>(setup);
    s.hid = setup.kind == touchsim::Kind::Hid;
    s.baud = s.hid ? B0 : rate;
    served.push_back(std::move(s));
  }
  for (Served& s : served) {
    if (!OpenPty(s)) {
      std::perror("touchsim: pseudo-terminal");
      return 1;
    }
    Say(Line(s));
  }

  LineReader stdinReader, controlReader;
  stdinReader.fd = STDIN_FILENO;
  bool stdinOpen = true;
  if (!controlPath.empty()) {
    mkfifo(controlPath.c_str(), 0600);
    controlReader.fd = open(controlPath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);  // never sees EOF
    if (controlReader.fd < 0) {
      std::perror("touchsim: control fifo");
      return 1;
    }
  }
  Say("ready");

  while (!quitting) {
    std::vector<pollfd> fds;
    std::vector<int> owner;  // index into served, -1 stdin, -2 control
    if (stdinOpen) {
      fds.push_back({STDIN_FILENO, POLLIN, 0});
      owner.push_back(-1);
    }
    if (controlReader.fd >= 0) {
      fds.push_back({controlReader.fd, POLLIN, 0});
      owner.push_back(-2);
    }
    int64_t wake = -1;
    for (size_t i = 0; i < served.size(); ++i) {
      if (served[i].master < 0) continue;
      fds.push_back({served[i].master, static_cast<short>(served[i].blocked ? POLLIN | POLLOUT : POLLIN), 0});
      owner.push_back(static_cast<int>(i));
      if (!served[i].blocked && !served[i].pending.empty() && (wake < 0 || served[i].pending.front().due < wake))
        wake = served[i].pending.front().due;
    }
    for (const Served& s : served) {  // the contacts' next samples and ends, also while unplugged
      for (int64_t due : {s.model->NextSampleMs(), s.gesture ? s.gesture->EndMs() : -1})
        if (due >= 0 && (wake < 0 || due < wake)) wake = due;
    }
    int timeout = wake < 0 ? 1000 : static_cast<int>(std::max<int64_t>(0, wake - NowMs()));
    int r = poll(fds.data(), fds.size(), timeout);
    if (r < 0 && errno != EINTR) break;
    for (size_t i = 0; r > 0 && i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      if (owner[i] == -1) {
        if (!stdinReader.Pump()) stdinOpen = false;
      } else if (owner[i] == -2) {
        controlReader.Pump();
      } else {
        Served& s = served[static_cast<size_t>(owner[i])];
        if (s.master >= 0) Serve(s);
      }
      if (quitting) break;
    }
    for (Served& s : served) AdvanceContact(s);
    stdinReader.Run();
    controlReader.Run();
    for (Served& s : served) Flush(s);
  }
  for (Served& s : served) ClosePty(s);
  if (!controlPath.empty()) unlink(controlPath.c_str());
  return 0;
}
