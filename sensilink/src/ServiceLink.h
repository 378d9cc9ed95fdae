// How the library in a program tells the touch service (SensilinkTouch.exe, the
// session's owner of the serial controllers) what it does: posted messages to the
// service's window of class "sensilink". Nothing happens when no service runs.
#ifndef SENSILINK_SERVICE_LINK_H
#define SENSILINK_SERVICE_LINK_H

namespace sensilink {

// The service's window class and its messages (wParam: the sender's process id).
constexpr const wchar_t* kServiceWindowClass = L"sensilink";
constexpr unsigned kServiceRescan = 0x0400 + 20;          // rescan the serial controllers
constexpr unsigned kServiceExchangeBegins = 0x0400 + 21;  // SkipServicePnp: hold device changes back
constexpr unsigned kServiceExchangeEnds = 0x0400 + 22;    // EnterServicePnp
constexpr unsigned kServiceReportMode = 0x0400 + 23;      // UpdateReportMode: read the controllers' modes again
constexpr unsigned kServiceSoundFiles = 0x0400 + 24;      // UpdateAudoiSound: read the sound file names again

// Posts `message` to the running service; false when there is none (natively always).
bool TellService(unsigned message);

}  // namespace sensilink

#endif
