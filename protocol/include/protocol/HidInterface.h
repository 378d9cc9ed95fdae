/* Our controllers' USB-HID interface: the identifiers, the three top-level collections,
 * their reports, the report descriptor, and how an exchange's ASCII frames ride in the
 * vendor collection's feature report. One definition for the library, the virtual
 * controller's driver (which is C, hence a C header) and the tests.
 *
 * Collections, in this order (Windows gives each its own interface, "...&col01" ..):
 *   1 vendor (usage page 0xFF00, usage 0x01)
 *       feature report 1: 63 data bytes, an exchange (below)
 *       input report 5:   1 data byte, a contact's down (1) or lift (0), for the touch
 *                         sound (Windows makes its input from collections 2 and 3 itself)
 *   2 mouse (usage page 0x01, usage 0x02)
 *       input report 2:   buttons (bit 0 left, bit 1 right), X, Y
 *   3 touch screen (usage page 0x0D, usage 0x04)
 *       input report 3:   state (bit 0 tip switch, bit 1 in range), contact identifier, X, Y
 *       feature report 4: contact count maximum (1)
 * X and Y are 16-bit little-endian, absolute, 0..4095. The report ID word of the
 * firmware (2 mouse, 3 digitizer) chooses which of reports 2 and 3 the controller sends.
 *
 * An exchange: the request frame (SOH .. CR) goes out in feature report 1, data byte 0
 * its length n (1..62), then its n bytes. Reading feature report 1 gives data byte 0 = 0
 * while no reply is ready, else the reply's length m and its m bytes. A reply is handed
 * out once; a new request discards a reply nobody read.
 *
 * Report buffers here are as the system's HID API passes them: byte 0 is the report ID. */
#ifndef PROTOCOL_HID_INTERFACE_H
#define PROTOCOL_HID_INTERFACE_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#ifdef __cplusplus
namespace protocol {
#endif

enum {
  kHidVendorId = 0x1D5A,
  kHidProductId = 0x0101,

  kHidVendorUsagePage = 0xFF00,
  kHidVendorUsage = 0x01,
  kHidMouseUsagePage = 0x01,
  kHidMouseUsage = 0x02,
  kHidTouchUsagePage = 0x0D,
  kHidTouchUsage = 0x04,

  kHidExchangeReportId = 1,
  kHidMouseReportId = 2,
  kHidTouchReportId = 3,
  kHidContactCountReportId = 4,
  kHidContactEventReportId = 5,

  /* Whole reports, the report ID byte included. */
  kHidExchangeReportBytes = 64,
  kHidMouseReportBytes = 6,
  kHidTouchReportBytes = 7,
  kHidContactCountReportBytes = 2,
  kHidContactEventReportBytes = 2,

  kHidMaxFrameBytes = kHidExchangeReportBytes - 2, /* 62: the report ID and the length go first */
  kHidContactCountMaximum = 1,
  kHidAxisMax = 4095,

  kHidMouseLeft = 0x01,
  kHidMouseRight = 0x02,
  kHidTipSwitch = 0x01,
  kHidInRange = 0x02
};

/* Collection 1, then 2, then 3. */
static const uint8_t kHidReportDescriptor[] = {
    0x06, 0x00, 0xFF, /* Usage Page (vendor 0xFF00) */
    0x09, 0x01,       /* Usage (1) */
    0xA1, 0x01,       /* Collection (Application) */
    0x85, 0x01,       /*   Report ID (1) */
    0x09, 0x01,       /*   Usage (1) */
    0x15, 0x00,       /*   Logical Minimum (0) */
    0x26, 0xFF, 0x00, /*   Logical Maximum (255) */
    0x75, 0x08,       /*   Report Size (8) */
    0x95, 0x3F,       /*   Report Count (63) */
    0xB1, 0x02,       /*   Feature (Data, Variable, Absolute) */
    0x85, 0x05,       /*   Report ID (5) */
    0x09, 0x02,       /*   Usage (2) */
    0x95, 0x01,       /*   Report Count (1) */
    0x81, 0x02,       /*   Input (Data, Variable, Absolute) */
    0xC0,             /* End Collection */
    0x05, 0x01,       /* Usage Page (Generic Desktop) */
    0x09, 0x02,       /* Usage (Mouse) */
    0xA1, 0x01,       /* Collection (Application) */
    0x85, 0x02,       /*   Report ID (2) */
    0x09, 0x01,       /*   Usage (Pointer) */
    0xA1, 0x00,       /*   Collection (Physical) */
    0x05, 0x09,       /*     Usage Page (Button) */
    0x19, 0x01,       /*     Usage Minimum (1) */
    0x29, 0x02,       /*     Usage Maximum (2) */
    0x15, 0x00,       /*     Logical Minimum (0) */
    0x25, 0x01,       /*     Logical Maximum (1) */
    0x75, 0x01,       /*     Report Size (1) */
    0x95, 0x02,       /*     Report Count (2) */
    0x81, 0x02,       /*     Input (Data, Variable, Absolute) */
    0x95, 0x06,       /*     Report Count (6) */
    0x81, 0x03,       /*     Input (Constant): padding */
    0x05, 0x01,       /*     Usage Page (Generic Desktop) */
    0x09, 0x30,       /*     Usage (X) */
    0x09, 0x31,       /*     Usage (Y) */
    0x26, 0xFF, 0x0F, /*     Logical Maximum (4095) */
    0x75, 0x10,       /*     Report Size (16) */
    0x95, 0x02,       /*     Report Count (2) */
    0x81, 0x02,       /*     Input (Data, Variable, Absolute) */
    0xC0,             /*   End Collection */
    0xC0,             /* End Collection */
    0x05, 0x0D,       /* Usage Page (Digitizer) */
    0x09, 0x04,       /* Usage (Touch Screen) */
    0xA1, 0x01,       /* Collection (Application) */
    0x85, 0x03,       /*   Report ID (3) */
    0x09, 0x22,       /*   Usage (Finger) */
    0xA1, 0x02,       /*   Collection (Logical) */
    0x09, 0x42,       /*     Usage (Tip Switch) */
    0x09, 0x32,       /*     Usage (In Range) */
    0x25, 0x01,       /*     Logical Maximum (1) */
    0x75, 0x01,       /*     Report Size (1) */
    0x95, 0x02,       /*     Report Count (2) */
    0x81, 0x02,       /*     Input (Data, Variable, Absolute) */
    0x95, 0x06,       /*     Report Count (6) */
    0x81, 0x03,       /*     Input (Constant): padding */
    0x09, 0x51,       /*     Usage (Contact Identifier) */
    0x26, 0xFF, 0x00, /*     Logical Maximum (255) */
    0x75, 0x08,       /*     Report Size (8) */
    0x95, 0x01,       /*     Report Count (1) */
    0x81, 0x02,       /*     Input (Data, Variable, Absolute) */
    0x05, 0x01,       /*     Usage Page (Generic Desktop) */
    0x09, 0x30,       /*     Usage (X) */
    0x09, 0x31,       /*     Usage (Y) */
    0x26, 0xFF, 0x0F, /*     Logical Maximum (4095) */
    0x75, 0x10,       /*     Report Size (16) */
    0x95, 0x02,       /*     Report Count (2) */
    0x81, 0x02,       /*     Input (Data, Variable, Absolute) */
    0xC0,             /*   End Collection */
    0x05, 0x0D,       /*   Usage Page (Digitizer) */
    0x85, 0x04,       /*   Report ID (4) */
    0x09, 0x55,       /*   Usage (Contact Count Maximum) */
    0x25, 0x0A,       /*   Logical Maximum (10) */
    0x75, 0x08,       /*   Report Size (8) */
    0x95, 0x01,       /*   Report Count (1) */
    0xB1, 0x02,       /*   Feature (Data, Variable, Absolute) */
    0xC0,             /* End Collection */
};

/* A request frame into feature report 1 (report[kHidExchangeReportBytes]; what follows
 * the frame is zero). 0 when the frame cannot be sent this way: empty, or longer than
 * kHidMaxFrameBytes. */
static inline int HidPackRequest(const uint8_t* frame, size_t length, uint8_t* report) {
  if (!frame || !report || length == 0 || length > (size_t)kHidMaxFrameBytes) return 0;
  memset(report, 0, kHidExchangeReportBytes);
  report[0] = kHidExchangeReportId;
  report[1] = (uint8_t)length;
  memcpy(report + 2, frame, length);
  return 1;
}

enum HidReplyState {
  kHidReplyNotReady = 0, /* data byte 0 is 0: ask again */
  kHidReplyReady = 1,    /* *frame and *length hold the reply frame */
  kHidReplyMalformed = 2 /* another report, or a length past the report's bytes */
};

/* A read of feature report 1 (reportLength bytes as they came): the reply frame it holds.
 * frame points into report. */
static inline enum HidReplyState HidUnpackReply(const uint8_t* report, size_t reportLength, const uint8_t** frame,
                                                size_t* length) {
  size_t m;
  if (!report || reportLength < 2 || reportLength > (size_t)kHidExchangeReportBytes ||
      report[0] != kHidExchangeReportId)
    return kHidReplyMalformed;
  m = report[1];
  if (m == 0) return kHidReplyNotReady;
  if (m > (size_t)kHidMaxFrameBytes || 2 + m > reportLength) return kHidReplyMalformed;
  if (frame) *frame = report + 2;
  if (length) *length = m;
  return kHidReplyReady;
}

static inline uint16_t HidClampAxis(int value) {
  return (uint16_t)(value < 0 ? 0 : value > kHidAxisMax ? kHidAxisMax : value);
}

/* Input report 2 (report[kHidMouseReportBytes]). */
static inline void HidPackMouseReport(int buttons, int x, int y, uint8_t* report) {
  const uint16_t cx = HidClampAxis(x), cy = HidClampAxis(y);
  report[0] = kHidMouseReportId;
  report[1] = (uint8_t)(buttons & (kHidMouseLeft | kHidMouseRight));
  report[2] = (uint8_t)(cx & 0xFF);
  report[3] = (uint8_t)(cx >> 8);
  report[4] = (uint8_t)(cy & 0xFF);
  report[5] = (uint8_t)(cy >> 8);
}

/* Input report 3 (report[kHidTouchReportBytes]). */
static inline void HidPackTouchReport(int state, int contact, int x, int y, uint8_t* report) {
  const uint16_t cx = HidClampAxis(x), cy = HidClampAxis(y);
  report[0] = kHidTouchReportId;
  report[1] = (uint8_t)(state & (kHidTipSwitch | kHidInRange));
  report[2] = (uint8_t)contact;
  report[3] = (uint8_t)(cx & 0xFF);
  report[4] = (uint8_t)(cx >> 8);
  report[5] = (uint8_t)(cy & 0xFF);
  report[6] = (uint8_t)(cy >> 8);
}

/* X and Y of report 2 (at offset 2) or 3 (at offset 3). */
static inline int HidReportAxis(const uint8_t* report, int offset) { return report[offset] | report[offset + 1] << 8; }

#ifdef __cplusplus
}  // namespace protocol
#endif

#endif
