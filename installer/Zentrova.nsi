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
!include "FileFunc.nsh"
!include "LogicLib.nsh"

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

Var ProfilePath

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
    GetFullPathName $ProfilePath $ProfilePath
  ${EndIf}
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

; After the files: apply the profile given with /PROFILE= to every controller and record
; zentractl's exit code (0 done, 2 controller error, 3 bad profile, 4 applied partly) in
; the setup log. A failed profile leaves the installation in place.
Section "-Profile" SecProfile
  ${If} $ProfilePath == ""
    Return
  ${EndIf}
  FileOpen $1 "$INSTDIR\ZentrovaSetup.log" a
  FileSeek $1 0 END
  FileWrite $1 "profile $ProfilePath$\r$\n"
  ExecWait '"$INSTDIR\zentractl.exe" apply "$ProfilePath" --all' $0
  ${If} $0 == 0
    StrCpy $2 "applied"
  ${ElseIf} $0 == 2
    StrCpy $2 "not applied: a controller is missing or does not answer"
  ${ElseIf} $0 == 3
    StrCpy $2 "not applied: the profile is not valid (zentractl check shows the line)"
  ${ElseIf} $0 == 4
    StrCpy $2 "applied partly"
  ${Else}
    StrCpy $2 "not applied"
  ${EndIf}
  FileWrite $1 "zentractl apply exit $0: $2$\r$\n"
  FileClose $1
  DetailPrint "Profile $ProfilePath: zentractl exit $0 ($2)"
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
  Delete "$INSTDIR\ZentrovaSetup.log"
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
