// How bytes reach one controller: a serial port or the in-process firmware model.
#ifndef SENSILINK_TRANSPORT_H
#define SENSILINK_TRANSPORT_H

#include <cstdint>
#include <memory>
#include <string>

namespace touchsim {
class Controller;
}

namespace sensilink {

class Transport {
 public:
  virtual ~Transport() = default;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Drops whatever arrived and was not read (a late reply of an earlier request).
  virtual void DiscardInput() = 0;
  // Bytes written, 0 when nothing could be written.
  virtual int Send(const uint8_t* bytes, int length) = 0;
  // Reads until a CR has arrived, length bytes are in, or timeoutMs passed without the
  // reply completing. Bytes read; -1 when the line is gone.
  virtual int Receive(uint8_t* buffer, int length, int timeoutMs) = 0;
  virtual std::string Where() const = 0;  // "COM3", "/dev/pts/4", "sim SIMPANEL-A"
};

std::unique_ptr<Transport> MakeSerialTransport(const std::string& port);
std::unique_ptr<Transport> MakeSimTransport(std::shared_ptr<touchsim::Controller> controller);

}  // namespace sensilink

#endif
