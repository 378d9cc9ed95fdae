// The minidriver's entry, plug and play, and the requests HIDCLASS sends it: the
// descriptors, the attributes, the strings and the feature reports of the controller's
// HID interface (protocol/HidInterface.h).
#include "VirtualHid.h"

#include "protocol/HidInterface.h"

// These are arrays rather than pointers so that sizeof in GetString counts bytes with the closing
// null: the 8 characters of kSerial give 18 bytes.
static const WCHAR kManufacturer[] = L"Zentrova";
static const WCHAR kProduct[] = L"Zentrova virtual HID touch controller";
static const WCHAR kSerial[] = L"VHID0001";

// Another device's descriptor under our IDs, for the tests of a device that is not ours:
// a plain mouse (input report 2), no vendor collection.
static const UCHAR kForeignDescriptor[] = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x02, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01, 0x29,
    0x02, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x02, 0x81, 0x02, 0x95, 0x06, 0x81, 0x03, 0x05, 0x01,
    0x09, 0x30, 0x09, 0x31, 0x26, 0xFF, 0x0F, 0x75, 0x10, 0x95, 0x02, 0x81, 0x02, 0xC0, 0xC0,
};

// Returns the status it stored, so a handler can end with one return statement. The request
// belongs to the I/O manager again afterwards, and a handler must not touch irp once this has run.
static NTSTATUS Complete(PIRP irp, NTSTATUS status, ULONG_PTR information) {
  irp->IoStatus.Status = status;
  irp->IoStatus.Information = information;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  return status;
}

// All or nothing: a buffer shorter than length gets no partial data, only STATUS_BUFFER_TOO_SMALL
// with a count of 0.
static NTSTATUS CopyOut(PIRP irp, ULONG room, const void* data, ULONG length) {
  if (!irp->UserBuffer || room < length) return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  RtlCopyMemory(irp->UserBuffer, data, length);
  return Complete(irp, STATUS_SUCCESS, length);
}

static NTSTATUS GetString(PIRP irp, ULONG room) {
  // The pointer field carries a number here, not an address, so it is cast and never followed.
  // Only the low 16 bits choose the string; the upper bits are ignored.
  const ULONG id = (ULONG)(ULONG_PTR)IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.Type3InputBuffer;
  const WCHAR* text = NULL;
  ULONG bytes = 0;
  switch (id & 0xFFFF) {
    case VHID_STRING_MANUFACTURER:
      text = kManufacturer, bytes = sizeof kManufacturer;
      break;
    case VHID_STRING_PRODUCT:
      text = kProduct, bytes = sizeof kProduct;
      break;
    case VHID_STRING_SERIAL:
      text = kSerial, bytes = sizeof kSerial;
      break;
    default:
      return Complete(irp, STATUS_INVALID_PARAMETER, 0);
  }
  return CopyOut(irp, room, text, bytes);
}

// Feature report 1 hands out the reply once; feature report 4 is the contact count maximum.
static NTSTATUS GetFeature(VHID_DEVICE* device, PIRP irp) {
  // For feature reports UserBuffer points to a packet that holds the report's ID, buffer and
  // length, so CopyOut and the stack location's output length do not apply.
  HID_XFER_PACKET* packet = (HID_XFER_PACKET*)irp->UserBuffer;
  if (!packet || !packet->reportBuffer) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
  UCHAR* out = packet->reportBuffer;
  if (packet->reportId == kHidContactCountReportId) {
    if (packet->reportBufferLen < kHidContactCountReportBytes) return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    out[0] = kHidContactCountReportId;
    out[1] = kHidContactCountMaximum;
    return Complete(irp, STATUS_SUCCESS, kHidContactCountReportBytes);
  }
  if (packet->reportId != kHidExchangeReportId) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
  if (packet->reportBufferLen < kHidExchangeReportBytes) return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
  // With no reply waiting the report still succeeds, with a length byte of 0, so a caller can ask
  // again until the controller has answered.
  RtlZeroMemory(out, kHidExchangeReportBytes);
  out[0] = kHidExchangeReportId;
  KIRQL irql;
  // HandleMessage fills the reply slot on the channel thread under this same lock, so length and
  // bytes read here belong to one reply.
  KeAcquireSpinLock(&device->lock, &irql);
  if (device->replyReady) {
    // A reply longer than the report says so by its length; its first bytes follow.
    const ULONG m = device->replyLength;
    out[1] = (UCHAR)m;
    RtlCopyMemory(out + 2, device->reply, m < kHidMaxFrameBytes ? m : kHidMaxFrameBytes);
    device->replyReady = FALSE;
  }
  KeReleaseSpinLock(&device->lock, irql);
  return Complete(irp, STATUS_SUCCESS, kHidExchangeReportBytes);
}

// Feature report 1 carries a request frame to the controller; a reply nobody read is gone.
static NTSTATUS SetFeature(VHID_DEVICE* device, PIRP irp) {
  HID_XFER_PACKET* packet = (HID_XFER_PACKET*)irp->UserBuffer;
  // Two bytes are the least that hold the report ID and the length byte read next.
  if (!packet || !packet->reportBuffer || packet->reportId != kHidExchangeReportId || packet->reportBufferLen < 2)
    return Complete(irp, STATUS_INVALID_PARAMETER, 0);
  const UCHAR* in = packet->reportBuffer;
  const ULONG n = in[1];
  // A frame of 10 bytes needs a buffer of at least 12. The upper bound matters beyond this
  // function: VhidSendRequest copies the frame into a fixed stack buffer without checking the
  // length itself.
  if (n < 1 || n > kHidMaxFrameBytes || n + 2 > packet->reportBufferLen)
    return Complete(irp, STATUS_INVALID_PARAMETER, 0);
  KIRQL irql;
  KeAcquireSpinLock(&device->lock, &irql);
  // Cleared before the request goes out, because the answer may arrive as soon as the write is
  // done, and clearing later could discard it.
  device->replyReady = FALSE;
  KeReleaseSpinLock(&device->lock, irql);
  // Called with the spin lock released, since it waits on the channel gate and writes to a file,
  // neither of which is allowed at the raised IRQL. Success means the frame was written, not that
  // it was answered.
  const NTSTATUS status = VhidSendRequest(device, in + 2, n);
  return Complete(irp, status, NT_SUCCESS(status) ? packet->reportBufferLen : 0);
}

static NTSTATUS NTAPI InternalDeviceControl(PDEVICE_OBJECT fdo, PIRP irp) {
  VHID_DEVICE* device = VhidFromFdo(fdo);
  const IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  const ULONG room = stack->Parameters.DeviceIoControl.OutputBufferLength;
  switch (stack->Parameters.DeviceIoControl.IoControlCode) {
    case IOCTL_HID_GET_DEVICE_DESCRIPTOR: {
      // Chosen by the same flag as the report descriptor below, so the length announced here
      // matches the bytes handed out there.
      const USHORT length = device->foreignDescriptor ? sizeof kForeignDescriptor : sizeof kHidReportDescriptor;
      VHID_HID_DESCRIPTOR descriptor = {sizeof descriptor, 0x21, 0x0100, 0, 1, 0x22, length};
      return CopyOut(irp, room, &descriptor, sizeof descriptor);
    }
    case IOCTL_HID_GET_REPORT_DESCRIPTOR:
      if (device->foreignDescriptor) return CopyOut(irp, room, kForeignDescriptor, sizeof kForeignDescriptor);
      return CopyOut(irp, room, kHidReportDescriptor, sizeof kHidReportDescriptor);
    case IOCTL_HID_GET_DEVICE_ATTRIBUTES: {
      // The IDs stay the same with the foreign descriptor, so a client can tell that device apart
      // only by looking further than its IDs.
      HID_DEVICE_ATTRIBUTES attributes = {sizeof attributes, kHidVendorId, kHidProductId, 0x0100, {0}};
      return CopyOut(irp, room, &attributes, sizeof attributes);
    }
    case IOCTL_HID_GET_STRING:
      return GetString(irp, room);
    case IOCTL_HID_READ_REPORT:
      return VhidQueueRead(device, irp);
    case IOCTL_HID_GET_FEATURE:
      return GetFeature(device, irp);
    case IOCTL_HID_SET_FEATURE:
      return SetFeature(device, irp);
    // Nothing to switch: the channel thread runs from device start to stop or removal, whether or
    // not the device is activated.
    case IOCTL_HID_ACTIVATE_DEVICE:
    case IOCTL_HID_DEACTIVATE_DEVICE:
      return Complete(irp, STATUS_SUCCESS, 0);
    default:
      return Complete(irp, STATUS_NOT_SUPPORTED, 0);
  }
}

// Removal, surprise or not, ends every read at once: HIDCLASS waits for its reads
// before it lets the device go, and the driver host would wait for ever.
static NTSTATUS NTAPI Pnp(PDEVICE_OBJECT fdo, PIRP irp) {
  HID_DEVICE_EXTENSION* hid = (HID_DEVICE_EXTENSION*)fdo->DeviceExtension;
  VHID_DEVICE* device = VhidFromFdo(fdo);
  switch (IoGetCurrentIrpStackLocation(irp)->MinorFunction) {
    case IRP_MN_START_DEVICE:
      // Only starts the thread, which opens the channel in its own time, so touchsim need not be
      // running yet. A repeated start finds the thread and changes nothing.
      VhidStartChannel(device, hid->PhysicalDeviceObject);
      break;
    case IRP_MN_SURPRISE_REMOVAL:
    case IRP_MN_REMOVE_DEVICE:
    case IRP_MN_STOP_DEVICE:
      VhidFailPendingReads(device);
      // Waits until the channel thread has ended. Removal after a surprise removal comes here
      // twice; the second call finds no thread and returns at once.
      VhidStopChannel(device);
      break;
    default:
      break;
  }
  // Plug and play requests are not completed here: each goes on to the next driver, whose status
  // is returned.
  IoSkipCurrentIrpStackLocation(irp);
  return IoCallDriver(hid->NextDeviceObject, irp);
}

static NTSTATUS NTAPI AddDevice(PDRIVER_OBJECT driver, PDEVICE_OBJECT fdo) {
  (void)driver;
  VHID_DEVICE* device = VhidFromFdo(fdo);
  // Must come before the initialisers below. The zeroed thread and channel handles are what the
  // channel code takes to mean not started and not open.
  RtlZeroMemory(device, sizeof *device);
  KeInitializeSpinLock(&device->lock);
  InitializeListHead(&device->pendingReads);
  // A notification event stays set, so every later check by the thread sees it until
  // VhidStartChannel clears it.
  KeInitializeEvent(&device->stop, NotificationEvent, FALSE);
  // Serves as a mutex: each wait that succeeds resets it, and Unlock sets it again. It starts
  // signalled, or the first Lock would wait for ever.
  KeInitializeEvent(&device->channelGate, SynchronizationEvent, TRUE);
  fdo->Flags &= ~DO_DEVICE_INITIALIZING;
  return STATUS_SUCCESS;
}

static VOID NTAPI Unload(PDRIVER_OBJECT driver) { (void)driver; }

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath) {
  // The handlers must be in place before HidRegisterMinidriver, which takes them over from the
  // driver object and puts HIDCLASS's own there.
  driver->MajorFunction[IRP_MJ_INTERNAL_DEVICE_CONTROL] = InternalDeviceControl;
  driver->MajorFunction[IRP_MJ_PNP] = Pnp;
  driver->DriverExtension->AddDevice = AddDevice;
  driver->DriverUnload = Unload;
  HID_MINIDRIVER_REGISTRATION registration;
  RtlZeroMemory(&registration, sizeof registration);
  registration.Revision = HID_REVISION;
  registration.DriverObject = driver;
  registration.RegistryPath = registryPath;
  // Has HIDCLASS reserve room for one VHID_DEVICE with each device object, which AddDevice then
  // sets up.
  registration.DeviceExtensionSize = sizeof(VHID_DEVICE);
  registration.DevicesArePolled = FALSE;
  return HidRegisterMinidriver(&registration);
}
