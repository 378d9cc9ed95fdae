// Input reports: HIDCLASS keeps a read pending; a report from the channel completes it,
// or waits in a short queue (the oldest dropped when full) until the next read.
#include "VirtualHid.h"

static void CompleteRead(PIRP irp, const UCHAR* report, ULONG length) {
  const ULONG room = IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.OutputBufferLength;
  if (!irp->UserBuffer || room < length) {
    irp->IoStatus.Status = STATUS_BUFFER_TOO_SMALL;
    irp->IoStatus.Information = 0;
  } else {
    RtlCopyMemory(irp->UserBuffer, report, length);
    irp->IoStatus.Status = STATUS_SUCCESS;
    irp->IoStatus.Information = length;
  }
  IoCompleteRequest(irp, IO_NO_INCREMENT);
}

static VOID NTAPI CancelRead(PDEVICE_OBJECT fdo, PIRP irp) {
  VHID_DEVICE* device = VhidFromFdo(fdo);
  IoReleaseCancelSpinLock(irp->CancelIrql);
  KIRQL irql;
  KeAcquireSpinLock(&device->lock, &irql);
  RemoveEntryList(&irp->Tail.Overlay.ListEntry);
  KeReleaseSpinLock(&device->lock, irql);
  irp->IoStatus.Status = STATUS_CANCELLED;
  irp->IoStatus.Information = 0;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
}

// Takes the first pending read whose cancellation has not begun; NULL when none.
// Called with the lock held.
static PIRP TakePendingRead(VHID_DEVICE* device) {
  while (!IsListEmpty(&device->pendingReads)) {
    PLIST_ENTRY entry = RemoveHeadList(&device->pendingReads);
    PIRP irp = CONTAINING_RECORD(entry, IRP, Tail.Overlay.ListEntry);
    if (IoSetCancelRoutine(irp, NULL)) return irp;
    InitializeListHead(entry);  // its cancel routine runs and completes it
  }
  return NULL;
}

NTSTATUS VhidQueueRead(VHID_DEVICE* device, PIRP irp) {
  KIRQL irql;
  KeAcquireSpinLock(&device->lock, &irql);
  if (device->removed) {
    KeReleaseSpinLock(&device->lock, irql);
    irp->IoStatus.Status = STATUS_DEVICE_NOT_CONNECTED;
    irp->IoStatus.Information = 0;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return STATUS_DEVICE_NOT_CONNECTED;
  }
  if (device->reportCount > 0) {
    UCHAR report[8];
    const ULONG length = device->reportLengths[device->firstReport];
    RtlCopyMemory(report, device->reports[device->firstReport], length);
    device->firstReport = (device->firstReport + 1) % VHID_QUEUED_REPORTS;
    --device->reportCount;
    KeReleaseSpinLock(&device->lock, irql);
    CompleteRead(irp, report, length);
    return STATUS_SUCCESS;
  }
  IoMarkIrpPending(irp);
  IoSetCancelRoutine(irp, CancelRead);
  if (irp->Cancel && IoSetCancelRoutine(irp, NULL)) {
    KeReleaseSpinLock(&device->lock, irql);
    irp->IoStatus.Status = STATUS_CANCELLED;
    irp->IoStatus.Information = 0;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return STATUS_PENDING;
  }
  InsertTailList(&device->pendingReads, &irp->Tail.Overlay.ListEntry);
  KeReleaseSpinLock(&device->lock, irql);
  return STATUS_PENDING;
}

void VhidDeliverReport(VHID_DEVICE* device, const UCHAR* report, ULONG length) {
  if (length == 0 || length > sizeof device->reports[0]) return;
  KIRQL irql;
  KeAcquireSpinLock(&device->lock, &irql);
  PIRP irp = device->removed ? NULL : TakePendingRead(device);
  if (!irp && !device->removed) {
    if (device->reportCount == VHID_QUEUED_REPORTS) {
      device->firstReport = (device->firstReport + 1) % VHID_QUEUED_REPORTS;
      --device->reportCount;
    }
    const ULONG slot = (device->firstReport + device->reportCount) % VHID_QUEUED_REPORTS;
    RtlCopyMemory(device->reports[slot], report, length);
    device->reportLengths[slot] = length;
    ++device->reportCount;
  }
  KeReleaseSpinLock(&device->lock, irql);
  if (irp) CompleteRead(irp, report, length);
}

void VhidFailPendingReads(VHID_DEVICE* device) {
  KIRQL irql;
  KeAcquireSpinLock(&device->lock, &irql);
  device->removed = TRUE;
  device->reportCount = 0;
  LIST_ENTRY failed;
  InitializeListHead(&failed);
  for (PIRP irp; (irp = TakePendingRead(device));) InsertTailList(&failed, &irp->Tail.Overlay.ListEntry);
  KeReleaseSpinLock(&device->lock, irql);
  while (!IsListEmpty(&failed)) {
    PIRP irp = CONTAINING_RECORD(RemoveHeadList(&failed), IRP, Tail.Overlay.ListEntry);
    irp->IoStatus.Status = STATUS_DEVICE_NOT_CONNECTED;
    irp->IoStatus.Information = 0;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
  }
}
