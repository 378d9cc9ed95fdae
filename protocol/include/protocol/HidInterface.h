// Our controllers' USB-HID interface: identifiers, report layout and the report
// descriptor. Header only, and plain C as well as C++: the library and touchsim include
// it, and so does the virtual HID controller's driver (C).
//
// Top-level collections, in this order (Wine gives a device one interface whose
// capabilities are the first collection's; Windows one interface per collection):
//   1. vendor-defined (usage page 0xFF00, usage 0x01): feature report 1, 63 data bytes,
//      the channel of the command frames;
//   2. mouse (0x01, 0x02): input report 2;
//   3. touch screen (0x0D, 0x04): input report 3 and feature report 4.
//
// An exchange carries the serial line's ASCII frames. The request (SOH .. CR) goes out
// as feature report 1: data byte 0 the frame's length n (1..kHidFrameMax), then its n
// bytes. The reply is polled by reading feature report 1: data byte 0 is 0 while no
// reply is ready, else the reply's length m and then its m bytes. A reply is handed out
// once; a new request discards a reply nobody read. A length beyond kHidFrameMax says
// the reply did not fit the report (its first kHidFrameMax bytes follow).
//
// Input report 2 (mouse): ID, buttons (bit 0 left, bit 1 right), X and Y 16-bit
// little-endian, absolute 0..4095. Input report 3 (digitizer): ID, state (bit 0 tip
// switch, bit 1 in range), contact identifier, X and Y as above. Feature report 4: ID,
// the contact count maximum (1). Which input report the controller sends is its report
// ID word (protocol/Vocabulary.h: kReportIdWord).
#ifndef PROTOCOL_HIDINTERFACE_H
#define PROTOCOL_HIDINTERFACE_H

#ifdef __cplusplus
namespace protocol {
#endif

enum {
  kHidVendorId = 0x1D5A,
  kHidProductId = 0x0101,
  kHidVersion = 0x0100,

  kHidVendorUsagePage = 0xFF00,
  kHidVendorUsage = 0x01,

  kHidExchangeReportId = 1,      // feature: the command frames
  kHidMouseReportId = 2,         // input
  kHidDigitizerReportId = 3,     // input
  kHidContactCountReportId = 4,  // feature: contact count maximum

  kHidExchangeDataBytes = 63,                            // after the report ID
  kHidExchangeReportLength = 1 + kHidExchangeDataBytes,  // with the report ID
  kHidFrameMax = kHidExchangeDataBytes - 1,              // frame bytes after the length byte

  kHidMouseReportLength = 6,         // ID, buttons, X (2), Y (2)
  kHidDigitizerReportLength = 7,     // ID, state, contact, X (2), Y (2)
  kHidContactCountReportLength = 2,  // ID, maximum
  kHidInputReportMaxLength = 7,

  kHidMouseLeft = 0x01,
  kHidMouseRight = 0x02,
  kHidTipSwitch = 0x01,
  kHidInRange = 0x02,
  kHidContactCountMaximum = 1,
};

// Offsets in the input reports (report ID at 0).
enum {
  kHidMouseButtonsAt = 1,
  kHidMouseXAt = 2,
  kHidMouseYAt = 4,
  kHidDigitizerStateAt = 1,
  kHidDigitizerContactAt = 2,
  kHidDigitizerXAt = 3,
  kHidDigitizerYAt = 5,
};

// The report descriptor: the three collections above.
static const unsigned char kHidReportDescriptor[] = {
    // 1. vendor-defined: the exchange (feature report 1, 63 bytes)
    0x06, 0x00, 0xFF,  // Usage Page (0xFF00)
    0x09, 0x01,        // Usage (0x01)
    0xA1, 0x01,        // Collection (Application)
    0x85, 0x01,        //   Report ID (1)
    0x09, 0x01,        //   Usage (0x01)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x3F,        //   Report Count (63)
    0xB1, 0x02,        //   Feature (Data, Variable, Absolute)
    0xC0,              // End Collection
    // 2. mouse (input report 2)
    0x05, 0x01,        // Usage Page (Generic Desktop)
    0x09, 0x02,        // Usage (Mouse)
    0xA1, 0x01,        // Collection (Application)
    0x85, 0x02,        //   Report ID (2)
    0x09, 0x01,        //   Usage (Pointer)
    0xA1, 0x00,        //   Collection (Physical)
    0x05, 0x09,        //     Usage Page (Button)
    0x19, 0x01,        //     Usage Minimum (1)
    0x29, 0x02,        //     Usage Maximum (2)
    0x15, 0x00,        //     Logical Minimum (0)
    0x25, 0x01,        //     Logical Maximum (1)
    0x75, 0x01,        //     Report Size (1)
    0x95, 0x02,        //     Report Count (2)
    0x81, 0x02,        //     Input (Data, Variable, Absolute)
    0x75, 0x06,        //     Report Size (6)
    0x95, 0x01,        //     Report Count (1)
    0x81, 0x03,        //     Input (Constant)
    0x05, 0x01,        //     Usage Page (Generic Desktop)
    0x09, 0x30,        //     Usage (X)
    0x09, 0x31,        //     Usage (Y)
    0x15, 0x00,        //     Logical Minimum (0)
    0x26, 0xFF, 0x0F,  //     Logical Maximum (4095)
    0x75, 0x10,        //     Report Size (16)
    0x95, 0x02,        //     Report Count (2)
    0x81, 0x02,        //     Input (Data, Variable, Absolute)
    0xC0,              //   End Collection
    0xC0,              // End Collection
    // 3. touch screen (input report 3, feature report 4)
    0x05, 0x0D,        // Usage Page (Digitizers)
    0x09, 0x04,        // Usage (Touch Screen)
    0xA1, 0x01,        // Collection (Application)
    0x85, 0x03,        //   Report ID (3)
    0x09, 0x22,        //   Usage (Finger)
    0xA1, 0x02,        //   Collection (Logical)
    0x09, 0x42,        //     Usage (Tip Switch)
    0x09, 0x32,        //     Usage (In Range)
    0x15, 0x00,        //     Logical Minimum (0)
    0x25, 0x01,        //     Logical Maximum (1)
    0x75, 0x01,        //     Report Size (1)
    0x95, 0x02,        //     Report Count (2)
    0x81, 0x02,        //     Input (Data, Variable, Absolute)
    0x75, 0x06,        //     Report Size (6)
    0x95, 0x01,        //     Report Count (1)
    0x81, 0x03,        //     Input (Constant)
    0x09, 0x51,        //     Usage (Contact Identifier)
    0x26, 0xFF, 0x00,  //     Logical Maximum (255)
    0x75, 0x08,        //     Report Size (8)
    0x95, 0x01,        //     Report Count (1)
    0x81, 0x02,        //     Input (Data, Variable, Absolute)
    0x05, 0x01,        //     Usage Page (Generic Desktop)
    0x09, 0x30,        //     Usage (X)
    0x09, 0x31,        //     Usage (Y)
    0x26, 0xFF, 0x0F,  //     Logical Maximum (4095)
    0x75, 0x10,        //     Report Size (16)
    0x95, 0x02,        //     Report Count (2)
    0x81, 0x02,        //     Input (Data, Variable, Absolute)
    0xC0,              //   End Collection
    0x05, 0x0D,        //   Usage Page (Digitizers)
    0x85, 0x04,        //   Report ID (4)
    0x09, 0x55,        //   Usage (Contact Count Maximum)
    0x25, 0x01,        //   Logical Maximum (1)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x01,        //   Report Count (1)
    0xB1, 0x02,        //   Feature (Data, Variable, Absolute)
    0xC0,              // End Collection
};

#ifdef __cplusplus
}  // namespace protocol
#endif

#endif
