; Installer of Zentrova: the configuration utility, its console tools, the touch
; library, the language files, pictures and help, in $PROGRAMFILES64\Zentrova.
;
; Defines passed by the build:
;   OUTFILE    path of the installer to write
;   FILES_NSH  generated list of the files to install (macros ZentrovaInstallFiles
;              and ZentrovaDeleteFiles)
;   VERSION    four-part version, e.g. 1.0.0.1

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "${FILES_NSH}"

!define PRODUCT      "Zentrova"
!define COMPANY      "Zentra"
!define SETTINGS_KEY "SOFTWARE\Zentra"
!define RUN_KEY      "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINST_KEY   "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zentrova"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${COMPANY}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${COMPANY}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Zentrova" SecMain
  SectionIn RO
  SetOutPath "$INSTDIR"
  !insertmacro ZentrovaInstallFiles

  ; The program's settings key: its existence matters to the program, which
  ; never creates it. A value written and removed again leaves the key empty.
  WriteRegStr HKLM "${SETTINGS_KEY}" "ZentrovaSetup" ""
  DeleteRegValue HKLM "${SETTINGS_KEY}" "ZentrovaSetup"

  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\Zentrova.exe" "" "$INSTDIR\Zentrova.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\Zentrova.exe"
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; A running manual right-click tool (it starts at log-on) holds its program file: end
  ; it as the Settings page does, with a sent WM_DESTROY, and give it a moment to go.
  FindWindow $0 "Holdclick"
  StrCmp $0 0 holdclick_gone
  SendMessage $0 2 0 0   ; WM_DESTROY
  StrCpy $1 0
holdclick_wait:
  FindWindow $0 "Holdclick"
  StrCmp $0 0 holdclick_gone
  IntOp $1 $1 + 1
  IntCmp $1 50 holdclick_gone
  Sleep 100
  Goto holdclick_wait
holdclick_gone:
  !insertmacro ZentrovaDeleteFiles
  Delete "$INSTDIR\uninstall.exe"
  ; Only what was installed: files the user put there keep the folder.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  ; The settings key with what the program stored in it, the log-on entry of the
  ; manual right-click tool, and the uninstall entry.
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  DeleteRegValue HKLM "${RUN_KEY}" "ManualRight"
  DeleteRegKey HKLM "${UNINST_KEY}"
SectionEnd
