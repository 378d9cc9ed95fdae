; ZentrovaSetup.exe: the configuration utility, its console tools, the companion
; programs, the touch library, the language files, pictures and help, in
; $PROGRAMFILES64\Zentrova (see make-packages.sh for the defines it is made with:
; OUTFILE, FILES_NSH, VERSION, ICON, ACTIONS_DLL, UNINSTALLER, REMOVER).

!include "${FILES_NSH}"
!include "Product.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"
!include "WinMessages.nsh"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"

; The details stay on screen with the full bar until Next.
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_FINISHPAGE_RUN "$INSTDIR\Zentrova.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Zentrova"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Var ProfilePath
Var SetupLog

Function .onInit
  SetRegView 64
  SetShellVarContext all
  ; /PROFILE=path: a settings profile that zentractl applies once the files are in place.
  ; Made absolute here, while a relative path still means the caller's directory.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/PROFILE=" $ProfilePath
  ${IfNot} ${Errors}
  ${AndIf} $ProfilePath != ""
    ; Win32's own: NSIS's GetFullPathName gives nothing for a file that is not there.
    System::Call 'kernel32::GetFullPathNameW(w "$ProfilePath", i ${NSIS_MAX_STRLEN}, w .r1, p 0) i .r0'
    ${If} $0 > 0
      StrCpy $ProfilePath $1
    ${EndIf}
  ${EndIf}
FunctionEnd

; A line of the setup log ($INSTDIR\ZentrovaSetup.log, kept open while the files go in).
!macro SetupLogLine text
  FileWrite $SetupLog "${text}$\r$\n"
!macroend

Section "Zentrova" SecMain
  SectionIn RO
  !insertmacro ZentrovaLoadActions
  SetOutPath "$INSTDIR"
  ; An installation over an older one: the session programs hold their files.
  !insertmacro ZentrovaEndSessionPrograms

  FileOpen $SetupLog "$INSTDIR\ZentrovaSetup.log" a
  FileSeek $SetupLog 0 END
  !insertmacro SetupLogLine "${PRODUCT} ${VERSION} setup"
  !insertmacro ZentrovaInstallFiles
  File "/oname=uninstall.exe" "${UNINSTALLER}"
  File "/oname=ZentrovaRemove.exe" "${REMOVER}"
  !insertmacro SetupLogLine "wrote $INSTDIR\uninstall.exe"
  !insertmacro SetupLogLine "wrote $INSTDIR\ZentrovaRemove.exe"

  ; The program's settings key: its existence matters to the program, which never
  ; creates it. A value written and removed again leaves the key empty (or as it was).
  WriteRegStr HKLM "${SETTINGS_KEY}" "ZentrovaSetup" ""
  DeleteRegValue HKLM "${SETTINGS_KEY}" "ZentrovaSetup"
  !insertmacro SetupLogLine "created HKLM\${SETTINGS_KEY}"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\Zentrova.exe" "" "$INSTDIR\Zentrova.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"
  !insertmacro SetupLogLine "wrote the Start-menu entries in $SMPROGRAMS\${PRODUCT}"

!ifdef ZENTROVA_TOUCH_SERVICE
  ; The touch service runs in every session, from log-on on.
  WriteRegStr HKLM "${RUN_KEY}" "${TOUCH_SERVICE_VALUE}" '"$INSTDIR\SensilinkTouch.exe"'
  !insertmacro SetupLogLine "wrote HKLM\${RUN_KEY}\${TOUCH_SERVICE_VALUE}"
!endif

  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\Zentrova.exe"
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
  !insertmacro SetupLogLine "wrote the uninstall entry HKLM\${UNINST_KEY}"
  FileClose $SetupLog
SectionEnd

; After the files: the profile given with /PROFILE= applied to every controller; what
; zentractl printed and its outcome go to the setup log. A profile that is not there or
; not applied in full leaves the installation in place and makes the setup's exit code 3.
Section "-Profile" SecProfile
  ${If} $ProfilePath != ""
    System::Call '$PLUGINSDIR\ZentrovaSetupActions.dll::ApplyProfileToLog(w "$INSTDIR", w "$ProfilePath", w "$INSTDIR\ZentrovaSetup.log") i .r0'
    ${If} $0 == 0
      DetailPrint "Profile $ProfilePath applied"
    ${Else}
      DetailPrint "Profile $ProfilePath not applied in full (zentractl exit $0): see $INSTDIR\ZentrovaSetup.log"
      SetErrorLevel 3
    ${EndIf}
  ${EndIf}
SectionEnd

Section "-Start" SecStart
!ifdef ZENTROVA_TOUCH_SERVICE
  ; Started for the session that installs; a deployment running as SYSTEM has none (the
  ; Run entry starts it at the next log-on).
  UserInfo::GetName
  Pop $0
  ${If} $0 != "SYSTEM"
    Exec '"$INSTDIR\SensilinkTouch.exe"'
  ${EndIf}
!endif
  ; The bar counts the instructions the sections hold, also those skipped: fill it.
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $0 $0 1004
  SendMessage $0 ${PBM_SETPOS} 30000 0
SectionEnd
