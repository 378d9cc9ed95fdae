; What the setup and the uninstaller of Zentrova share: names, keys, the actions DLL.
!define PRODUCT       "Zentrova"
!define COMPANY       "Zentra"
!define SETTINGS_KEY  "SOFTWARE\Zentra"
!define RUN_KEY       "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINST_KEY    "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zentrova"
; The log-on value of the manual right-click tool (the Settings page owns it) and that of
; the touch service (the setup writes it).
!define MANUAL_RIGHT_VALUE  "ManualRight"
!define TOUCH_SERVICE_VALUE "SensilinkTouch"

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ShowInstDetails show

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${COMPANY}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${COMPANY}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

; The actions DLL (installer/actions) for the time of the run, in the plug-ins folder.
!macro ZentrovaLoadActions
  InitPluginsDir
  File "/oname=$PLUGINSDIR\ZentrovaSetupActions.dll" "${ACTIONS_DLL}"
!macroend

; Ends the manual right-click tool and the touch service, whose files they hold.
!macro ZentrovaEndSessionPrograms
  System::Call '$PLUGINSDIR\ZentrovaSetupActions.dll::EndSessionPrograms() i .r0'
  ${If} $0 > 0
    DetailPrint "Ended $0 program(s) running from $INSTDIR"
  ${EndIf}
!macroend
