; ZentrovaRemove.exe: removes Zentrova. uninstall.exe (uninstall/Uninstall.cpp) runs it
; from a temporary copy with /IN=<installation folder> and waits for it. /S removes
; silently, /KEEPCONFIG keeps the touch library's configuration sensilink.ini. Exit codes:
; 0 removed, 1 cancelled, 2 failed. Made by make-packages.sh (defines OUTFILE, FILES_NSH,
; VERSION, ICON, ACTIONS_DLL).

!include "${FILES_NSH}"
!include "Product.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "MUI2.nsh"

Name "${PRODUCT}"
Caption "Remove ${PRODUCT}"
OutFile "${OUTFILE}"
VIAddVersionKey "FileDescription" "${PRODUCT} remover"
InstallButtonText "Remove"
SpaceTexts none

!define MUI_WELCOMEPAGE_TITLE "Remove ${PRODUCT}"
!define MUI_WELCOMEPAGE_TEXT "This removes ${PRODUCT}, its programs and its Start-menu entries from this computer.$\r$\n$\r$\nThe touch library's settings in $COMMONPROGRAMDATA\Zentrova stay.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipKeepPage
!define MUI_PAGE_HEADER_TEXT "The touch library's configuration"
!define MUI_PAGE_HEADER_SUBTEXT "Keep sensilink.ini for a later installation?"
!define MUI_COMPONENTSPAGE_TEXT_TOP "sensilink.ini names the ports the library probes and its trace. Everything else in $INSTDIR goes."
!define MUI_COMPONENTSPAGE_TEXT_COMPLIST "Keep:"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_HEADER_TEXT "Removing ${PRODUCT}"
!define MUI_PAGE_HEADER_SUBTEXT "Please wait while ${PRODUCT} is removed."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Removed"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "${PRODUCT} has been removed."
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "${PRODUCT} has been removed"
!define MUI_FINISHPAGE_TEXT "${PRODUCT} has been removed from this computer."
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Section /o "Keep sensilink.ini" SecKeep
SectionEnd

Section "-Remove" SecRemove
  !insertmacro ZentrovaLoadActions
  !insertmacro ZentrovaEndSessionPrograms
  !insertmacro ZentrovaDeleteFiles
  Delete "$INSTDIR\ZentrovaRemove.exe"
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

  ; Started by hand from the installation folder: uninstall.exe does it from a copy.
  Exec '"$EXEDIR\uninstall.exe" $R0'
  Quit
FunctionEnd
