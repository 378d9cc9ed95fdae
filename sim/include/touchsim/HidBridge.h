// The byte channel between touchsim and the virtual HID controller's driver (test
// equipment): a pseudo-terminal that touchsim serves for a HID controller and that the
// driver opens by its path. Plain C as well as C++: the driver includes it.
//
// Both ways the channel carries messages: a kind byte, a length byte, then that many
// bytes. The driver sends each request frame (SOH .. CR) that a program wrote to feature
// report 1; touchsim answers with the firmware model's reply, and sends the model's
// touches as whole HID input reports (protocol/HidInterface.h), report ID first.
#ifndef TOUCHSIM_HIDBRIDGE_H
#define TOUCHSIM_HIDBRIDGE_H

#ifdef __cplusplus
namespace touchsim {
#endif

enum {
  kBridgeRequest = 0xA1,      // driver -> touchsim: a request frame
  kBridgeReply = 0xB1,        // touchsim -> driver: the reply frame
  kBridgeInputReport = 0xB2,  // touchsim -> driver: an input report
  kBridgeHeaderLength = 2,
  kBridgeMaxPayload = 255,
};

#ifdef __cplusplus
}  // namespace touchsim
#endif

#endif
