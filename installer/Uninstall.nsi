; uninstall.exe: removes Zentrova. Started from the installation folder it copies itself
; to a temporary folder, runs the copy (which does the work) and waits for it, then moves
; its own file out of the folder and removes the folder: when it returns the files are
; gone. /S removes silently, /KEEPCONFIG keeps the touch library's configuration
; sensilink.ini. Exit codes: 0 removed, 1 cancelled, 2 failed, 3010 removed once Windows
; restarts. Made by make-packages.sh (defines OUTFILE, FILES_NSH, VERSION, ICON,
; ACTIONS_DLL).

!include "${FILES_NSH}"
!include "Product.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "MUI2.nsh"

Name "${PRODUCT}"
Caption "Remove ${PRODUCT}"
OutFile "${OUTFILE}"
VIAddVersionKey "FileDescription" "${PRODUCT} uninstaller"

!define MUI_WELCOMEPAGE_TITLE "Remove ${PRODUCT}"
!define MUI_WELCOMEPAGE_TEXT "This removes ${PRODUCT}, its programs and its Start-menu entries from this computer.$\r$\n$\r$\nThe touch library's settings in $COMMONPROGRAMDATA\Zentrova stay.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipKeepPage
!define MUI_COMPONENTSPAGE_TEXT_TOP "The touch library's configuration (sensilink.ini) names the ports and the trace. Keep it for a later installation?"
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Removed"
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "${PRODUCT} has been removed"
!define MUI_FINISHPAGE_TEXT "${PRODUCT} has been removed from this computer."
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Var Status

Section /o "Keep sensilink.ini" SecKeep
SectionEnd

Section "-Remove" SecRemove
  !insertmacro ZentrovaLoadActions
  !insertmacro ZentrovaEndSessionPrograms
  !insertmacro ZentrovaDeleteFiles
  ; What the programs made in the folder (the library's trace where sensilink.ini puts
  ; it there, filter.txt, the setup log) and the configuration unless it is kept.
  StrCpy $1 0
  ${If} ${SectionIsSelected} ${SecKeep}
    StrCpy $1 1
  ${EndIf}
  System::Call '$PLUGINSDIR\ZentrovaSetupActions.dll::RemoveProgramFiles(w "$INSTDIR", i r1) i .r0'

  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  ; The settings key with what the program stored in it, the log-on entries of the
  ; session programs, and the uninstall entry.
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  DeleteRegValue HKLM "${RUN_KEY}" "${MANUAL_RIGHT_VALUE}"
  DeleteRegValue HKLM "${RUN_KEY}" "${TOUCH_SERVICE_VALUE}"
  DeleteRegKey HKLM "${UNINST_KEY}"
  ${If} $1 == 1
    DetailPrint "Kept $INSTDIR\sensilink.ini"
  ${EndIf}
SectionEnd

Function SkipKeepPage
  IfFileExists "$INSTDIR\sensilink.ini" +2
  Abort
FunctionEnd

Function .onInit
  SetRegView 64
  SetShellVarContext all
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/IN=" $R1
  ${IfNot} ${Errors}
    ; The copy: $INSTDIR is the folder it was started from.
    StrCpy $INSTDIR $R1
    ClearErrors
    ${GetOptions} $R0 "/KEEPCONFIG" $R2
    ${IfNot} ${Errors}
      !insertmacro SelectSection ${SecKeep}
    ${EndIf}
    Return
  ${EndIf}

  ; Started from the installation folder: run a copy from a temporary folder and wait.
  GetTempFileName $R2
  Delete $R2
  CreateDirectory $R2
  CopyFiles /SILENT "$EXEPATH" "$R2\uninstall.exe"
  ClearErrors
  ExecWait '"$R2\uninstall.exe" $R0 /IN=$EXEDIR' $Status
  ${If} ${Errors}
    StrCpy $Status 2
  ${EndIf}
  Delete "$R2\uninstall.exe"
  ${If} $Status == 0
    ; This program's own file is the last one: a running program can be moved, not deleted.
    ClearErrors
    Rename "$EXEPATH" "$R2\uninstall.exe"
    ${If} ${Errors}
      Delete /REBOOTOK "$EXEPATH"
      StrCpy $Status 3010
    ${Else}
      Delete /REBOOTOK "$R2\uninstall.exe"
    ${EndIf}
    RMDir "$EXEDIR"
  ${EndIf}
  RMDir /REBOOTOK $R2
  SetErrorLevel $Status
  Quit
FunctionEnd
