/*
 * Supplies the page tests with their English texts, so that they do not depend on an installed
 * language file.
 */
#include "PageFixture.h"

namespace comptest {

// The lines form an INI file in which a key belongs to the section header above it, so their order
// matters. The number in a key need not match its text: IDC_CALIB_4 carries the 9-point text.
std::vector<std::wstring> EnglishTexts() {
  return {
      L"[GENERAL_PAGE]",
      L"IDC_CALIB_4=9-point linearization",
      L"[COMPESATION_PAGE]",
      L"IDC_COMPESATION_STATIC=Edge compensation",
      L"IDC_LEFT_EDGE=Left edge",
      L"IDC_RIGHT_EDGE=Right edge",
      L"IDC_UP_EDGE=Top edge",
      L"IDC_BOTTOM_EDGE=Bottom edge",
      L"IDC_HID_MODE_STATIC=Hid Mode",
      L"IDC_AUTO_HID=Auto",
      L"IDC_DIGITIZER_HID=Digitizer HID",
      L"IDC_MOUSE_HID=Mouse HID",
      L"IDC_SMALL_BTN1=Smaller",
      L"IDC_SMALL_BTN2=Smaller",
      L"IDC_SMALL_BTN3=Smaller",
      L"IDC_SMALL_BTN4=Smaller",
      L"IDC_LARGE_BTN1=Larger",
      L"IDC_LARGE_BTN2=Larger",
      L"IDC_LARGE_BTN3=Larger",
      L"IDC_LARGE_BTN4=Larger",
      L"IDC_SENSITIVITY_STATIC=Sensitivity",
      L"IDC_PTS25=25-point linearization",
      L"[ADVANCE_PAGE]",
      L"ADVANCE_TITLE=Advanced",
      L"IDD_COMPESATION_PAGE=Compensation",
      L"IDOK=OK",
      L"IDCANCEL=Cancel",
  };
}

}  // namespace comptest
