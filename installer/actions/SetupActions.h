// What both installer packages do beyond copying files, in one DLL: the Windows
// Installer package calls it as custom actions (the Msi* entry points), the NSIS setup
// through its System plugin (the plain ones). Neither package installs the DLL; each
// carries it for the time of the installation.
#ifndef ZENTROVA_SETUP_ACTIONS_H
#define ZENTROVA_SETUP_ACTIONS_H

#include <windows.h>
#include <msiquery.h>

extern "C" {

// Ends the programs that run for the whole session from the installation folder (the
// manual right-click tool, the touch service) as the Settings page ends Holdclick: a
// WM_DESTROY to the program's window, then a wait for the process to go. Their files
// can then be replaced or removed. Returns how many were running.
__declspec(dllexport) int __stdcall EndSessionPrograms();

// Removes from an installation folder what the programs made there: the library's
// trace named by sensilink.ini (and the older trace beside it) when it lies in the
// folder, filter.txt, the setup log, and sensilink.ini itself unless keepConfig.
// Returns 1 when the folder is left without any of them.
__declspec(dllexport) int __stdcall RemoveProgramFiles(const wchar_t* installDir, int keepConfig);

// Applies a settings profile to every controller with the installed zentractl and
// appends to logPath what it printed and the outcome ("profile ... not found: not
// applied" for a file that is not there). Returns zentractl's exit code (3 for a missing
// profile).
__declspec(dllexport) int __stdcall ApplyProfileToLog(const wchar_t* installDir, const wchar_t* profile,
                                                      const wchar_t* logPath);

// Custom actions of ZentrovaSetup.msi.
__declspec(dllexport) UINT __stdcall MsiEndSessionPrograms(MSIHANDLE install);
__declspec(dllexport) UINT __stdcall MsiCheckProfile(MSIHANDLE install);
__declspec(dllexport) UINT __stdcall MsiApplyProfile(MSIHANDLE install);
__declspec(dllexport) UINT __stdcall MsiCreateSettingsKey(MSIHANDLE install);
__declspec(dllexport) UINT __stdcall MsiMarkUpgrade(MSIHANDLE install);
__declspec(dllexport) UINT __stdcall MsiUnmarkUpgrade(MSIHANDLE install);
__declspec(dllexport) UINT __stdcall MsiCleanUp(MSIHANDLE install);
}

#endif
