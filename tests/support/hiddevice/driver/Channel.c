// The channel to touchsim (sim/include/touchsim/HidBridge.h): a pseudo-terminal reached
// by its path, which the device's "Channel" value names (an NT path; by default
// \??\C:\zentrova-hid\channel, a link in the prefix's drive C). A thread opens it,
// reopens it whenever it is lost or not there yet, and reads its messages: replies go
// to the reply slot, input reports to HIDCLASS's pending read.
#include "VirtualHid.h"

#include "protocol/HidInterface.h"
#include "touchsim/HidBridge.h"

#define VHID_READ_WAIT_MS 50
#define VHID_RETRY_MS 200

static const WCHAR kDefaultChannel[] = L"\\??\\C:\\zentrova-hid\\channel";

static void Lock(VHID_DEVICE* device) {
  KeWaitForSingleObject(&device->channelGate, Executive, KernelMode, FALSE, NULL);
}
static void Unlock(VHID_DEVICE* device) { KeSetEvent(&device->channelGate, IO_NO_INCREMENT, FALSE); }

// True when the stop event came within ms.
static BOOLEAN WaitForStop(VHID_DEVICE* device, LONG ms) {
  LARGE_INTEGER timeout;
  timeout.QuadPart = -10000LL * ms;
  return KeWaitForSingleObject(&device->stop, Executive, KernelMode, FALSE, &timeout) == STATUS_SUCCESS;
}

// The device's parameters (its "Device Parameters" key): Channel (REG_SZ, the channel's
// NT path) and Descriptor (REG_DWORD, 1: another device's descriptor under our IDs).
static void ReadDeviceParameters(VHID_DEVICE* device, PDEVICE_OBJECT pdo) {
  RtlCopyMemory(device->channelPath, kDefaultChannel, sizeof kDefaultChannel);
  device->foreignDescriptor = FALSE;
  HANDLE key = NULL;
  if (!NT_SUCCESS(IoOpenDeviceRegistryKey(pdo, PLUGPLAY_REGKEY_DEVICE, KEY_READ, &key))) return;
  UCHAR buffer[sizeof(KEY_VALUE_PARTIAL_INFORMATION) + VHID_CHANNEL_PATH_CHARS * sizeof(WCHAR)];
  KEY_VALUE_PARTIAL_INFORMATION* value = (KEY_VALUE_PARTIAL_INFORMATION*)buffer;
  UNICODE_STRING name;
  ULONG size = 0;
  RtlInitUnicodeString(&name, L"Channel");
  if (NT_SUCCESS(ZwQueryValueKey(key, &name, KeyValuePartialInformation, value, sizeof buffer, &size)) &&
      value->Type == REG_SZ && value->DataLength >= sizeof(WCHAR) &&
      value->DataLength <= (VHID_CHANNEL_PATH_CHARS - 1) * sizeof(WCHAR)) {
    RtlZeroMemory(device->channelPath, sizeof device->channelPath);
    RtlCopyMemory(device->channelPath, value->Data, value->DataLength);
  }
  RtlInitUnicodeString(&name, L"Descriptor");
  if (NT_SUCCESS(ZwQueryValueKey(key, &name, KeyValuePartialInformation, value, sizeof buffer, &size)) &&
      value->Type == REG_DWORD && value->DataLength == sizeof(ULONG))
    device->foreignDescriptor = *(const ULONG*)value->Data == 1;
  ZwClose(key);
}

static BOOLEAN OpenChannel(VHID_DEVICE* device) {
  UNICODE_STRING path;
  RtlInitUnicodeString(&path, device->channelPath);
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &path, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL, NULL);
  IO_STATUS_BLOCK io;
  HANDLE channel = NULL;
  NTSTATUS status = ZwCreateFile(&channel, GENERIC_READ | GENERIC_WRITE | SYNCHRONIZE, &attributes, &io, NULL,
                                 FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_OPEN,
                                 FILE_SYNCHRONOUS_IO_NONALERT | FILE_NON_DIRECTORY_FILE, NULL, 0);
  if (!NT_SUCCESS(status)) return FALSE;
  // Reads return when the bytes asked for are in or after VHID_READ_WAIT_MS, so that
  // the thread sees its stop event.
  VHID_SERIAL_TIMEOUTS timeouts = {0, 0, VHID_READ_WAIT_MS, 0, 1000};
  status = ZwDeviceIoControlFile(channel, NULL, NULL, NULL, &io, VHID_IOCTL_SERIAL_SET_TIMEOUTS, &timeouts,
                                 sizeof timeouts, NULL, 0);
  if (!NT_SUCCESS(status)) {
    DbgPrint("zentrova-vhid: the channel takes no read time-out (0x%08lx)\n", status);
    ZwClose(channel);
    return FALSE;
  }
  Lock(device);
  device->channel = channel;
  Unlock(device);
  return TRUE;
}

static void CloseChannel(VHID_DEVICE* device) {
  Lock(device);
  if (device->channel) ZwClose(device->channel);
  device->channel = NULL;
  device->channelLost = FALSE;
  Unlock(device);
}

static void HandleMessage(VHID_DEVICE* device, UCHAR kind, const UCHAR* payload, ULONG length) {
  if (kind == kBridgeInputReport) {
    VhidDeliverReport(device, payload, length);
  } else if (kind == kBridgeReply) {
    KIRQL irql;
    KeAcquireSpinLock(&device->lock, &irql);
    RtlCopyMemory(device->reply, payload, length);
    device->replyLength = length;
    device->replyReady = TRUE;
    KeReleaseSpinLock(&device->lock, irql);
  }
}

static LONGLONG NowMs(void) {
  LARGE_INTEGER now;
  KeQuerySystemTime(&now);
  return now.QuadPart / 10000;
}

static VOID NTAPI ChannelThread(PVOID context) {
  VHID_DEVICE* device = (VHID_DEVICE*)context;
  UCHAR message[kBridgeHeaderLength + kBridgeMaxPayload];
  ULONG have = 0;
  int emptyAtOnce = 0;  // reads that ended empty well before their time-out, in a row
  while (!WaitForStop(device, 0)) {
    if (!device->channel) {
      have = 0;
      emptyAtOnce = 0;
      if (!OpenChannel(device) && WaitForStop(device, VHID_RETRY_MS)) break;
      continue;
    }
    const ULONG whole = have < kBridgeHeaderLength ? kBridgeHeaderLength : kBridgeHeaderLength + message[1];
    IO_STATUS_BLOCK io;
    io.Information = 0;
    const LONGLONG start = NowMs();
    NTSTATUS status = ZwReadFile(device->channel, NULL, NULL, NULL, &io, message + have, whole - have, NULL, NULL);
    // touchsim unplugged the controller or ended: the pty hung up, and its reads fail or
    // end empty at once; a failed write says so too.
    emptyAtOnce = io.Information == 0 && NowMs() - start < VHID_READ_WAIT_MS / 2 ? emptyAtOnce + 1 : 0;
    if ((!NT_SUCCESS(status) && status != STATUS_TIMEOUT) || emptyAtOnce >= 3 || device->channelLost) {
      CloseChannel(device);
      WaitForStop(device, VHID_RETRY_MS);
      continue;
    }
    have += (ULONG)io.Information;
    if (have >= kBridgeHeaderLength && (message[0] != kBridgeReply && message[0] != kBridgeInputReport)) {
      // Not a message start: look for one further on.
      RtlMoveMemory(message, message + 1, --have);
      continue;
    }
    if (have >= kBridgeHeaderLength && have == (ULONG)kBridgeHeaderLength + message[1]) {
      HandleMessage(device, message[0], message + kBridgeHeaderLength, message[1]);
      have = 0;
    }
  }
  CloseChannel(device);
  PsTerminateSystemThread(STATUS_SUCCESS);
}

NTSTATUS VhidStartChannel(VHID_DEVICE* device, PDEVICE_OBJECT pdo) {
  if (device->thread) return STATUS_SUCCESS;
  ReadDeviceParameters(device, pdo);
  KIRQL irql;
  KeAcquireSpinLock(&device->lock, &irql);
  device->removed = FALSE;
  KeReleaseSpinLock(&device->lock, irql);
  KeClearEvent(&device->stop);
  return PsCreateSystemThread(&device->thread, THREAD_ALL_ACCESS, NULL, NULL, NULL, ChannelThread, device);
}

void VhidStopChannel(VHID_DEVICE* device) {
  if (!device->thread) return;
  KeSetEvent(&device->stop, IO_NO_INCREMENT, FALSE);
  ZwWaitForSingleObject(device->thread, FALSE, NULL);
  ZwClose(device->thread);
  device->thread = NULL;
}

NTSTATUS VhidSendRequest(VHID_DEVICE* device, const UCHAR* frame, ULONG length) {
  UCHAR message[kBridgeHeaderLength + kHidMaxFrameBytes];
  message[0] = kBridgeRequest;
  message[1] = (UCHAR)length;
  RtlCopyMemory(message + kBridgeHeaderLength, frame, length);
  NTSTATUS status = STATUS_DEVICE_NOT_CONNECTED;
  Lock(device);
  if (device->channel) {
    IO_STATUS_BLOCK io;
    status = ZwWriteFile(device->channel, NULL, NULL, NULL, &io, message, kBridgeHeaderLength + length, NULL, NULL);
    if (NT_SUCCESS(status) && io.Information != kBridgeHeaderLength + length) status = STATUS_DEVICE_NOT_CONNECTED;
    if (!NT_SUCCESS(status)) device->channelLost = TRUE;
  }
  Unlock(device);
  return status;
}
