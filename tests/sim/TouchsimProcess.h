// Runs touchsim as a child process for a test: its controller lines are read at
// start, commands go to its stdin and its answers are read back line by line.
#ifndef TOUCHSIM_PROCESS_H
#define TOUCHSIM_PROCESS_H

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// Forks touchsim with a pipe each way and blocks in the constructor until "ready", so `ports` is
// filled before a test uses it. Ask and ReadLine share one buffer and take lines strictly in
// order: an answer left unread is what the next Ask returns. The destructor ends the child and
// waits for it, so a test can then start another on the same state directory.
class TouchsimProcess {
 public:
  struct Port {
    std::string kind, name, pty;
  };

  TouchsimProcess(const std::string& stateDir, const std::vector<std::string>& controllers,
                  const std::vector<std::string>& options = {}) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      // Only stdin and stdout are replaced; error output goes wherever the test's descriptor 2
      // points at the fork.
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      std::vector<std::string> args = {TOUCHSIM_PATH, "--state", stateDir};
      for (const auto& o : options) args.push_back(o);
      for (const auto& c : controllers) args.push_back(c);
      // These pointers reach into the strings of `args`, which must not change before execv.
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(&a[0]);
      argv.push_back(nullptr);
      execv(TOUCHSIM_PATH, argv.data());
      // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
      // the test.
      _exit(127);
    }
    close(in[0]);
    // While the parent held this write end, read could not report end of file after the child's
    // exit.
    close(out[1]);
    m_toChild = in[1];
    m_fromChild = out[0];
    for (;;) {
      std::string line = ReadLine(5000);
      // Timeout and end of file also come back as "", leaving `ports` short.
      if (line.empty() || line == "ready") break;
      std::istringstream words(line);
      std::string tag, index;
      Port p;
      words >> tag >> index >> p.kind >> p.name >> p.pty;
      if (tag == "controller") ports.push_back(p);
    }
  }
  ~TouchsimProcess() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_toChild >= 0) close(m_toChild);
    if (m_fromChild >= 0) close(m_fromChild);
  }

  // Sends command lines without waiting for an answer.
  void Send(const std::string& lines) {
    if (write(m_toChild, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) return;
  }

  // Sends one command and returns its first answer line.
  std::string Ask(const std::string& command) {
    std::string line = command + "\n";
    if (write(m_toChild, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "";
    return ReadLine(5000);
  }

  // Returns one line without its newline; "" can also be a genuinely empty answer, as to a bare
  // "echo".
  std::string ReadLine(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      size_t nl = m_buffer.find('\n');
      if (nl != std::string::npos) {
        std::string line = m_buffer.substr(0, nl);
        m_buffer.erase(0, nl + 1);
        return line;
      }
      // Recomputed each round, so output arriving in pieces cannot extend the total wait.
      int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
      if (left <= 0) return "";
      pollfd p{m_fromChild, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) return "";
      char chunk[4096];
      ssize_t n = read(m_fromChild, chunk, sizeof chunk);
      if (n <= 0) return "";
      m_buffer.append(chunk, static_cast<size_t>(n));
    }
  }

  std::vector<Port> ports;

 private:
  pid_t m_pid = -1;
  int m_toChild = -1, m_fromChild = -1;
  std::string m_buffer;
};

#endif
