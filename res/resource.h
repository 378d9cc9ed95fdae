/* Resource and control identifiers of Zentrova.
 * Plain C preprocessor definitions only: read by windres and by the C++ sources.
 * Control names follow the language-file key of the control where it has one;
 * several numbers are shared by controls of different templates. */
#ifndef ZENTROVA_RESOURCE_H
#define ZENTROVA_RESOURCE_H

/* ---- Dialog templates ---- */
#define IDD_ZENTROVA_DIALOG 102
#define IDD_GENERAL_PAGE 129
#define IDD_MONITOR_PAGE 132
#define IDD_ABOUT_PAGE 133
#define IDD_ADVANCE_DIALOG 134
#define IDD_SETTING_PAGE 135
#define IDD_COMPESATION_PAGE 136

/* ---- Icon ---- */
#define IDR_MAINFRAME 128

/* ---- Split-menu bitmaps ---- */
#define IDB_SPLIT_1 137       /* one panel                  */
#define IDB_SPLIT_SIDE_2 138  /* two panels side by side    */
#define IDB_SPLIT_SIDE_3 139  /* three panels side by side  */
#define IDB_SPLIT_SIDE_4 140  /* four panels side by side   */
#define IDB_SPLIT_STACK_2 141 /* two panels stacked         */
#define IDB_SPLIT_STACK_3 142 /* three panels stacked       */
#define IDB_SPLIT_STACK_4 143 /* four panels stacked        */
#define IDB_SPLIT_QUAD 144    /* 2 x 2 panels               */

/* ---- Split-menu commands ---- */
#define ID_SPLIT_SIDE_2 6001
#define ID_SPLIT_SIDE_3 6002
#define ID_SPLIT_SIDE_4 6003
#define ID_SPLIT_STACK_2 6004
#define ID_SPLIT_STACK_3 6005
#define ID_SPLIT_STACK_4 6006
#define ID_SPLIT_QUAD 6007
#define ID_SPLIT_NONE 6008

/* ---- Display buttons of the monitor map (one per table entry) ---- */
#define IDC_DISPLAY_BTN_FIRST 3601
#define IDC_DISPLAY_BTN_1 3601
#define IDC_DISPLAY_BTN_2 3602
#define IDC_DISPLAY_BTN_3 3603
#define IDC_DISPLAY_BTN_4 3604
#define IDC_DISPLAY_BTN_5 3605
#define IDC_DISPLAY_BTN_6 3606
#define IDC_DISPLAY_BTN_7 3607
#define IDC_DISPLAY_BTN_8 3608
#define IDC_DISPLAY_BTN_9 3609
#define IDC_DISPLAY_BTN_LAST 3609

/* ---- Main dialog (102); IDOK 1 and IDCANCEL 2 come from the system headers ---- */
#define IDC_MAIN_TAB 1000

/* ---- General page (129) ---- */
#define IDC_CONTROLLER_STATIC 1001
#define IDC_SCAN_BTN 1003
#define IDC_MAIN_PICTURE 1004
#define IDC_LANGUAGE_STATIC 1005
#define IDC_LANGUAGE_COMBO 1006
#define IDC_PTS9 1007 /* "4 pts calibration" */
#define IDC_FREE_BTN 1008
#define IDC_ADVANCE_BTN 1009
#define IDC_DEVICE_LIST 1010

/* ---- Monitor page (132) ---- */
#define IDC_DISPLAY_STATIC 1011
#define IDC_DISPLAY_FRAME 1012

/* ---- About page (133) ---- */
#define IDC_ABOUT_PICTURE 1013
#define IDC_APPLICATION_NAME 1014
#define IDC_COPYRIGHT 1015
#define IDC_ABOUT_TEXT 1016
#define IDC_PROGRAM_VERSION 1017
#define IDC_WEB_TEXT 1018
#define IDC_COMPANY 1019
#define IDC_RS232_VERSION 1020

/* ---- Advance dialog (134) ---- */
#define IDC_ADVANCE_TAB 1019

/* ---- Settings page (135) ---- */
#define IDC_SOUND_STATIC 1020
#define IDC_MOUSE_STATIC 1021
#define IDC_DBSETTING_STATIC 1022
#define IDC_RIGHT_TIME_STATIC 1023
#define IDC_MEDIA_SOUND 1025
#define IDC_BUZZER_SOUND 1026
#define IDC_DOWN_FILE 1027
#define IDC_UP_FILE 1028
#define IDC_FREQ_SLIDER 1029
#define IDC_DURATION_SLIDER 1030
#define IDC_FREQ_STATIC 1031
#define IDC_DURATION_STATIC 1032
#define IDC_PLAY_DOWN 1033
#define IDC_PLAY_UP 1034
#define IDC_AUTO_ENABLE 1035
#define IDC_RIGHT_TIME_SLIDER 1036
#define IDC_MANUAL_RIGHT_CLICK 1037 /* text key IDC_MANUAL_RIGHT_CLICK or ..._CLICKNO */
#define IDC_DBSPEED_SLIDER 1038
#define IDC_DBAREA_SLIDER 1039
#define IDC_DBSPEED_STATIC 1042
#define IDC_DBAREA_STATIC 1043
#define IDC_DRAWING_MODE 1044
#define IDC_AUTO_RIGHT_STATIC 1045
#define IDC_BUTTON_MODE 1046

/* ---- Compensation page (136) ---- */
#define IDC_PTS25 1047   /* "25 pts linearization" */
#define IDC_CALIB_4 1048 /* "9 pts linearization" */
#define IDC_TRACK_UP_EDGE 1049
#define IDC_TRACK_LEFT_EDGE 1050
#define IDC_TRACK_RIGHT_EDGE 1051
#define IDC_TRACK_BOTTOM_EDGE 1052
#define IDC_UP_EDGE 1053
#define IDC_LEFT_EDGE 1054
#define IDC_RIGHT_EDGE 1055
#define IDC_BOTTOM_EDGE 1056
#define IDC_SMALL_BTN1 1057 /* up edge one step smaller */
#define IDC_LARGE_BTN1 1058 /* up edge one step larger */
#define IDC_SMALL_BTN2 1059 /* left */
#define IDC_SMALL_BTN3 1060 /* right */
#define IDC_SMALL_BTN4 1061 /* bottom */
#define IDC_LARGE_BTN2 1062 /* left */
#define IDC_LARGE_BTN3 1063 /* right */
#define IDC_LARGE_BTN4 1064 /* bottom */
#define IDC_COMPESATION_STATIC 1065
#define IDC_UP_EDGE_MIN 1066 /* "-10%" / "10%" at the ends of each track bar */
#define IDC_UP_EDGE_MAX 1067
#define IDC_LEFT_EDGE_MIN 1068
#define IDC_LEFT_EDGE_MAX 1069
#define IDC_RIGHT_EDGE_MIN 1070
#define IDC_RIGHT_EDGE_MAX 1071
#define IDC_BOTTOM_EDGE_MIN 1072
#define IDC_BOTTOM_EDGE_MAX 1073
#define IDC_SENSITIVITY_STATIC 1078
#define IDC_SENSITIVITY_COMBO 1081
#define IDC_DIGITIZER_HID 1082
#define IDC_MOUSE_HID 1084
#define IDC_HID_MODE_STATIC 1085
#define IDC_AUTO_HID 1087

#endif /* ZENTROVA_RESOURCE_H */
