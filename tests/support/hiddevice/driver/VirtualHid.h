// The virtual HID controller's minidriver (test and demo equipment, never shipped):
// what its files share. HIDCLASS owns the device object; this driver's state lives in
// the minidriver extension that HIDCLASS reserves for it.
#ifndef VIRTUALHID_H
#define VIRTUALHID_H

#include <ntddk.h>

// The minidriver requests, as the WDK's hidport.h and hidclass.h number them (MinGW's
// ddk/hidclass.h has wrong numbers for the first ones, and its hidpi.h does not compile
// in a driver): internal requests of the keyboard device type.
#define HID_CTL_CODE(id) CTL_CODE(FILE_DEVICE_KEYBOARD, (id), METHOD_NEITHER, FILE_ANY_ACCESS)
#define HID_IN_CTL_CODE(id) CTL_CODE(FILE_DEVICE_KEYBOARD, (id), METHOD_IN_DIRECT, FILE_ANY_ACCESS)
#define HID_OUT_CTL_CODE(id) CTL_CODE(FILE_DEVICE_KEYBOARD, (id), METHOD_OUT_DIRECT, FILE_ANY_ACCESS)
#define IOCTL_HID_GET_DEVICE_DESCRIPTOR HID_CTL_CODE(0)
#define IOCTL_HID_GET_REPORT_DESCRIPTOR HID_CTL_CODE(1)
#define IOCTL_HID_READ_REPORT HID_CTL_CODE(2)
#define IOCTL_HID_WRITE_REPORT HID_CTL_CODE(3)
#define IOCTL_HID_GET_STRING HID_CTL_CODE(4)
#define IOCTL_HID_ACTIVATE_DEVICE HID_CTL_CODE(7)
#define IOCTL_HID_DEACTIVATE_DEVICE HID_CTL_CODE(8)
#define IOCTL_HID_GET_DEVICE_ATTRIBUTES HID_CTL_CODE(9)
#define IOCTL_HID_SEND_IDLE_NOTIFICATION_REQUEST HID_CTL_CODE(10)
#define IOCTL_HID_GET_FEATURE HID_OUT_CTL_CODE(100)
#define IOCTL_HID_SET_FEATURE HID_IN_CTL_CODE(100)
#define IOCTL_HID_GET_INPUT_REPORT HID_OUT_CTL_CODE(104)
#define HID_REVISION 1

typedef struct {
  PUCHAR reportBuffer;
  ULONG reportBufferLen;
  UCHAR reportId;
} HID_XFER_PACKET;

// The string identifiers of IOCTL_HID_GET_STRING (the low word of its input).
#define VHID_STRING_MANUFACTURER 14
#define VHID_STRING_PRODUCT 15
#define VHID_STRING_SERIAL 16

// Serial time-outs for the channel (a pseudo-terminal is a serial device to Wine).
#define VHID_IOCTL_SERIAL_SET_TIMEOUTS CTL_CODE(FILE_DEVICE_SERIAL_PORT, 7, METHOD_BUFFERED, FILE_ANY_ACCESS)
typedef struct {
  ULONG ReadIntervalTimeout, ReadTotalTimeoutMultiplier, ReadTotalTimeoutConstant;
  ULONG WriteTotalTimeoutMultiplier, WriteTotalTimeoutConstant;
} VHID_SERIAL_TIMEOUTS;

// hidport.h, which MinGW lacks.
typedef struct {
  ULONG Revision;
  PDRIVER_OBJECT DriverObject;
  PUNICODE_STRING RegistryPath;
  ULONG DeviceExtensionSize;
  BOOLEAN DevicesArePolled;
  UCHAR Reserved[3];
} HID_MINIDRIVER_REGISTRATION;
NTSTATUS NTAPI HidRegisterMinidriver(HID_MINIDRIVER_REGISTRATION* registration);

// ntifs.h's, which does not come with ntddk.h.
NTSTATUS NTAPI ZwWaitForSingleObject(HANDLE handle, BOOLEAN alertable, PLARGE_INTEGER timeout);

typedef struct {
  PDEVICE_OBJECT PhysicalDeviceObject;
  PDEVICE_OBJECT NextDeviceObject;
  PVOID MiniDeviceExtension;
} HID_DEVICE_EXTENSION;

typedef struct {
  ULONG Size;
  USHORT VendorID;
  USHORT ProductID;
  USHORT VersionNumber;
  USHORT Reserved[11];
} HID_DEVICE_ATTRIBUTES;

#include <pshpack1.h>
typedef struct {
  UCHAR bLength;
  UCHAR bDescriptorType;
  USHORT bcdHID;
  UCHAR bCountry;
  UCHAR bNumDescriptors;
  UCHAR bReportType;
  USHORT wReportLength;
} VHID_HID_DESCRIPTOR;
#include <poppack.h>

#define VHID_QUEUED_REPORTS 64
#define VHID_MAX_REPLY 255
#define VHID_CHANNEL_PATH_CHARS 260

typedef struct {
  KSPIN_LOCK lock;
  BOOLEAN removed;  // surprise removal or removal: reads fail at once
  LIST_ENTRY pendingReads;
  // Input reports that came while no read was pending, oldest first.
  UCHAR reports[VHID_QUEUED_REPORTS][8];
  ULONG reportLengths[VHID_QUEUED_REPORTS];
  ULONG firstReport, reportCount;
  // The reply to the last request, until a program reads it.
  UCHAR reply[VHID_MAX_REPLY];
  ULONG replyLength;
  BOOLEAN replyReady;
  // The channel to touchsim, opened and read by the channel thread.
  WCHAR channelPath[VHID_CHANNEL_PATH_CHARS];
  BOOLEAN foreignDescriptor;  // another device's descriptor (a mouse's) under our IDs
  HANDLE channel;
  volatile BOOLEAN channelLost;  // a write failed: the thread reopens the channel
  HANDLE thread;
  KEVENT stop;
  KEVENT channelGate;  // held while the handle is opened, closed or written (a binary semaphore)
} VHID_DEVICE;

static inline VHID_DEVICE* VhidFromFdo(PDEVICE_OBJECT fdo) {
  return (VHID_DEVICE*)((HID_DEVICE_EXTENSION*)fdo->DeviceExtension)->MiniDeviceExtension;
}

// Input reports (InputReports.c).
NTSTATUS VhidQueueRead(VHID_DEVICE* device, PIRP irp);
void VhidDeliverReport(VHID_DEVICE* device, const UCHAR* report, ULONG length);
void VhidFailPendingReads(VHID_DEVICE* device);

// The channel (Channel.c).
NTSTATUS VhidStartChannel(VHID_DEVICE* device, PDEVICE_OBJECT pdo);
void VhidStopChannel(VHID_DEVICE* device);
NTSTATUS VhidSendRequest(VHID_DEVICE* device, const UCHAR* frame, ULONG length);

#endif
