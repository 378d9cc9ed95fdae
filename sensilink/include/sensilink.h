/*
 * sensilink - the touch-controller library.
 *
 * Finds the touch controllers attached to this PC (serial ports, simulated
 * controllers), carries the traffic to them and keeps the library-wide
 * settings (touch sound, double click, automatic HID mode).
 *
 * A controller is addressed by a 0-based index below GetTouchPanels(); the
 * per-controller calls take the handle that OpenController returns
 * (SL_INVALID_HANDLE, i.e. -1, on failure). Every call is made from one
 * thread at a time.
 */
#ifndef SENSILINK_H
#define SENSILINK_H

#include <stdint.h>

/* Callers link either the DLL's import library or a stand-in with the same
 * functions (the tests' recording library), so callers see plain declarations. */
#if defined(_WIN32)
#if defined(SENSILINK_BUILDING)
#define SENSILINK_API __declspec(dllexport)
#else
#define SENSILINK_API
#endif
#else
#define SENSILINK_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Pointer-sized controller handle; SL_INVALID_HANDLE (-1) means failure. */
typedef intptr_t SL_HANDLE;
#define SL_INVALID_HANDLE ((SL_HANDLE)-1)

/* Set-up and discovery */
SENSILINK_API int InitialSensilink(int reserved, int flags); /* always (0, -1) */
SENSILINK_API int GetTouchPanels(void);
SENSILINK_API int GetHIDTouchPanels(void);
SENSILINK_API int ScanSerialDevice(void);
SENSILINK_API int ReenumDevice(void);
SENSILINK_API int ScanAllDevice(void);
SENSILINK_API int ExecuteCalibration(const char* commandLine);
SENSILINK_API int ResetDevice(void);

/* Handle and raw channel */
SENSILINK_API SL_HANDLE OpenController(int index);
SENSILINK_API int CloseController(SL_HANDLE handle);
SENSILINK_API int SkipServicePnp(void);
SENSILINK_API int EnterServicePnp(void);
SENSILINK_API int SendData(SL_HANDLE handle, const unsigned char* bytes, int length);
SENSILINK_API int ReceiveData(SL_HANDLE handle, unsigned char* buffer, int length);

/* Per-controller settings */
SENSILINK_API int GetControllerName(int index, char* buffer, int size);
/* Where the controller is reached: its port ("COM5", natively a tty path) or
 * "sim NAME"; by index, no handle. 0 and an empty text for an unknown index. */
SENSILINK_API int GetControllerPort(int index, char* buffer, int size);
SENSILINK_API short GetScreenNumber(SL_HANDLE handle);
SENSILINK_API short GetReportMode(SL_HANDLE handle);
SENSILINK_API short GetRightClickCount(SL_HANDLE handle);
SENSILINK_API short GetReportID(SL_HANDLE handle);
SENSILINK_API int SetReportMode(SL_HANDLE handle, short mode); /* 0 drawing, 1 button */
SENSILINK_API int SetRightClickCount(SL_HANDLE handle, short count);
SENSILINK_API int SetReportID(SL_HANDLE handle, short reportId); /* 2 mouse, 3 digitizer */
SENSILINK_API int PermanentParameter(SL_HANDLE handle);
SENSILINK_API int ChkAutoSetHidMode(SL_HANDLE handle);

/* Library-wide settings */
SENSILINK_API int GetDoubleClickSpeed(void);
SENSILINK_API int GetDoubleClickArea(void);
SENSILINK_API int SetDoubleClickSpeed(int speed);
SENSILINK_API int SetDoubleClickArea(int area);
SENSILINK_API unsigned char GetSoundType(void); /* 1 buzzer, 2 media */
SENSILINK_API int SetSoundType(unsigned char type);
SENSILINK_API int GetSoundFrequency(void);
SENSILINK_API int GetSoundDuration(void);
SENSILINK_API int SetSoundFrequency(int frequency);
SENSILINK_API int SetSoundDuration(int duration);
SENSILINK_API int GetPendownSound(void);
SENSILINK_API int GetPenupSound(void);
SENSILINK_API int SetPendownSound(unsigned char on);
SENSILINK_API int SetPenupSound(unsigned char on);
SENSILINK_API int UpdateAudoiSound(void);
SENSILINK_API int UpdateReportMode(void);
SENSILINK_API int GetAutoSetHidReg(void);
SENSILINK_API int SetAutoSetHidReg(int on);
SENSILINK_API int AutoSetTouchMode(void);
SENSILINK_API int GetHidModeReg(void); /* 3 digitizer */
SENSILINK_API int FilterDriverInstallNumber(void);

/* Support: the files the library works with, as UTF-8 paths. SL_FILE_CONFIG is the
 * configuration file it reads (whether it exists or not), SL_FILE_STORE the settings
 * store, SL_FILE_TRACE the protocol trace (an empty text while the trace is off).
 * 1, or 0 with an empty text for an unknown `which` or a path that does not fit. */
#define SL_FILE_CONFIG 0
#define SL_FILE_STORE 1
#define SL_FILE_TRACE 2
SENSILINK_API int GetLibraryFile(int which, char* buffer, int size);

#ifdef __cplusplus
}
#endif

#endif /* SENSILINK_H */
