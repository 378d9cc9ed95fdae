// Dialog templates of the window-layer tests.
#pragma once

// Keep 4321 free when adding a template: the tests for a missing template use it as an ID without
// one.
#define IDD_TEST_DIALOG 100
#define IDD_TEST_CHILD 101
#define IDD_TEST_NO_FONT 102

#define IDC_TEST_EDIT 1001
#define IDC_TEST_BUTTON 1002
#define IDC_TEST_OWNERDRAW 1003
#define IDC_TEST_SLIDER 1004
#define IDC_TEST_LIST 1005
#define IDC_TEST_COMBO 1006
#define IDC_TEST_TAB 1007
#define IDC_TEST_PLAIN 1008

#define IDC_CHILD_EDIT 2001
#define IDC_CHILD_BUTTON 2002
