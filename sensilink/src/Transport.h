// How bytes reach one controller: a serial port, a HID device or the in-process firmware
// model.
#ifndef SENSILINK_TRANSPORT_H
#define SENSILINK_TRANSPORT_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace touchsim {
class Controller;
}

namespace sensilink {

class Transport {
 public:
  virtual ~Transport() = default;
  // For a serial port: claims it from other programs, opens it and checks that it is
  // a communications device before anything is written. Problem() says why it failed.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual const char* Problem() const { return "cannot be opened"; }
  // The last Open failed because somebody else holds the port (another program, or the
  // touch service of another session): it may well be free a moment later.
  virtual bool Busy() const { return false; }
  // Drops whatever arrived and was not read (a late reply of an earlier request).
  virtual void DiscardInput() = 0;
  // Bytes written, 0 when nothing could be written. Starts an exchange: a serial port
  // is not handed to another program until the receive that follows has ended.
  virtual int Send(const uint8_t* bytes, int length) = 0;
  // Reads reply bytes until a reply's CR has arrived, length bytes are in, or timeoutMs
  // passed without the reply completing (a serial port skips the touch reports between
  // them). Bytes read; -1 when the line is gone. Replies come in the order of their
  // requests, one reply (up to its CR) a call: the library keeps the line in step with
  // nothing more than that (TracedLine, LineStepRules.h).
  virtual int Receive(uint8_t* buffer, int length, int timeoutMs) = 0;
  // True when the far end keeps the line in step itself (the touch service does it for
  // the lines it holds): the library then leaves that to it.
  virtual bool KeepsItsOwnStep() const { return false; }
  virtual std::string Where() const = 0;  // "COM3", "/dev/pts/4", "sim SIMPANEL-A"
  // Line speed of a serial port (false when it cannot be set); others ignore it.
  virtual bool SetBaud(int) { return true; }
  // Gives a serial port up to other programs; it stays open for its user and is
  // claimed again at its next exchange.
  virtual void LetGo() {}
  // How often the port went to another program since the last call. Another program's
  // exchange may have left the line out of step: the library brings it back in step.
  virtual int TakeHandOvers() { return 0; }
  // Keeps a serial port from going to another program until the next Send (Hold(true))
  // or until Hold(false): a resync and the request it readies are one sequence.
  virtual void Hold(bool) {}
  // A serial port made for discovery keeps its port through the whole probe (one
  // sequence of exchanges, bounded by discovery's deadline) until this is called.
  virtual void EndDiscovery() {}
};

// receiveTimeoutMs bounds how long an exchange in progress may hold up a hand-over.
// discoveryUntilMicros (NowMicros() time; discovery's deadline, 0 outside discovery):
// until then a claim keeps waiting for the port, and the port is kept until
// EndDiscovery(); after it a claim waits a short while only.
std::unique_ptr<Transport> MakeSerialTransport(const std::string& port, int baud, int receiveTimeoutMs,
                                               int64_t discoveryUntilMicros = 0);
// A HID controller at the device interface path (HidDevices); where stands for it in the
// trace and the list; note traces what the report exchange itself finds wrong.
std::unique_ptr<Transport> MakeHidTransport(const std::string& path, const std::string& where, int receiveTimeoutMs,
                                            std::function<void(const std::string&)> note);
std::unique_ptr<Transport> MakeSimTransport(std::shared_ptr<touchsim::Controller> controller);

}  // namespace sensilink

#endif
