// The Settings page under Wine against the real touch library with simulated controllers:
// another controller becoming current, and Cancel of the whole main dialog restoring the
// controller's parameter words.
#include "SettingPageFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pages/base/AppState.h"
#include "app/WriteBack.h"
#include "controller/ControllerOperations.h"
#include "sensilink.h"
#include "text/UiFont.h"

using settingstest::PageHost;

namespace {

constexpr int kReportModeWord = 51;
constexpr int kRightClickCountWord = 53;
constexpr int kRightClickEnableWord = 56;

// A library configuration with the given simulated controllers, in a scratch directory
// of its own (settings store included); the library starts afresh from it.
void ConfigureLibrary(const std::string& controllers) {
  static int counter = 0;
  char base[MAX_PATH];
  ::GetTempPathA(MAX_PATH, base);
  std::string dir = std::string(base) + "settings-sim-" + std::to_string(::GetCurrentProcessId()) + "-" +
                    std::to_string(++counter) + "\\";
  ::CreateDirectoryA(dir.c_str(), nullptr);
  std::string path = dir + "sensilink.ini";
  std::string text = "[library]\nports = none\nstore = settings.txt\n" + controllers;
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  ::SetEnvironmentVariableA("SENSILINK_CONFIG", path.c_str());
  _putenv_s("SENSILINK_CONFIG", path.c_str());
  InitialSensilink(0, -1);
}

class SettingPageSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsSnapshot = SettingsSnapshotValues{};
    if (!UiFont) CreateUiFont(9);
  }
  void TearDown() override { CurrentControllerNumber = 0; }
};

TEST_F(SettingPageSimTest, AnotherCurrentControllerShowsItsTouchModeAndRightClickButDoubleClickStays) {
  ConfigureLibrary(
      "[sim PANEL-ONE]\nkind = serial\nwords = 51=1 53=100 56=1\n"
      "[sim PANEL-TWO]\nkind = serial\nwords = 51=0 53=250 56=1\n");
  ASSERT_EQ(GetTouchPanels(), 2);
  SetDoubleClickSpeed(400);
  SetDoubleClickArea(30);
  CurrentControllerNumber = 1;

  PageHost host;
  EXPECT_TRUE(host.Checked(IDC_BUTTON_MODE));
  EXPECT_FALSE(host.Checked(IDC_AUTO_ENABLE));  // button mode
  EXPECT_FALSE(host.Enabled(IDC_RIGHT_TIME_SLIDER));
  EXPECT_EQ(host.Position(IDC_RIGHT_TIME_SLIDER), 100);
  EXPECT_EQ(host.Position(IDC_DBSPEED_SLIDER), 400);
  EXPECT_EQ(host.Position(IDC_DBAREA_SLIDER), 30);

  // The library's double-click values change behind the page's back; then the user
  // selects the second controller in the list.
  SetDoubleClickSpeed(800);
  SetDoubleClickArea(50);
  CurrentControllerNumber = 2;
  host.Main().SetControllerChanged(1);
  host.Page().Invalidate();
  host.Paint();

  EXPECT_EQ(host.Main().GetControllerChanged(), 0);
  EXPECT_TRUE(host.Checked(IDC_DRAWING_MODE));
  EXPECT_FALSE(host.Checked(IDC_BUTTON_MODE));
  EXPECT_TRUE(host.Checked(IDC_AUTO_ENABLE));
  EXPECT_TRUE(host.Enabled(IDC_RIGHT_TIME_SLIDER));
  EXPECT_EQ(host.Position(IDC_RIGHT_TIME_SLIDER), 250);
  EXPECT_EQ(host.Position(IDC_DBSPEED_SLIDER), 400);
  EXPECT_EQ(host.Position(IDC_DBAREA_SLIDER), 30);

  // Writes now go to the second controller only.
  host.Release(IDC_RIGHT_TIME_SLIDER, 180);
  EXPECT_EQ(ReadParameter(1, kRightClickCountWord), 180);
  EXPECT_EQ(ReadParameter(0, kRightClickCountWord), 100);
}

TEST_F(SettingPageSimTest, PageChangesReachTheSimulatedController) {
  ConfigureLibrary("[sim PANEL-ONE]\nkind = serial\nwords = 51=0 53=100 56=0\n");
  CurrentControllerNumber = 1;
  PageHost host;

  host.Click(IDC_BUTTON_MODE);
  host.Click(IDC_AUTO_ENABLE);
  host.Release(IDC_DBSPEED_SLIDER, 650);
  host.Paint();
  EXPECT_EQ(ReadParameter(0, kReportModeWord), 1);
  EXPECT_EQ(ReadParameter(0, kRightClickEnableWord), 1);
  EXPECT_EQ(GetDoubleClickSpeed(), 650);
  EXPECT_TRUE(host.Checked(IDC_BUTTON_MODE));
  EXPECT_FALSE(host.Checked(IDC_AUTO_ENABLE));  // stored, but button mode shows it off
  EXPECT_EQ(host.Position(IDC_DBSPEED_SLIDER), 650);
}

// The check box makes the automatic right click permanent with 'P''L' alone: it is
// still what the controller holds when the controller starts again from its permanent
// block, both ways.
TEST_F(SettingPageSimTest, AutoRightClickSurvivesAControllerRestart) {
  char base[MAX_PATH];
  ::GetTempPathA(MAX_PATH, base);
  const std::string state = std::string(base) + "settings-sim-pl-" + std::to_string(::GetCurrentProcessId()) + ".block";
  ::DeleteFileA(state.c_str());
  const std::string controller = "[sim PANEL-ONE]\nkind = serial\nstate = " + state + "\nwords = 51=0 56=0 62=800\n";
  ConfigureLibrary(controller);
  CurrentControllerNumber = 1;
  for (int expected : {1, 0}) {
    {
      PageHost host;
      host.Click(IDC_AUTO_ENABLE);
      ASSERT_EQ(ReadParameter(0, kRightClickEnableWord), expected);
      WriteParameter(0, 62, 1000);  // in RAM only: a restart forgets it
    }
    ConfigureLibrary(controller);  // the controller restarts from its permanent block
    EXPECT_EQ(ReadParameter(0, kRightClickEnableWord), expected);
    EXPECT_EQ(ReadParameter(0, 62), 800);
  }
  ::DeleteFileA(state.c_str());
}

// The whole main dialog, run modally as the program runs it; `steps` runs inside its
// modal loop once the dialog is up, and ends it.
struct ModalScript {
  static ModalScript* running;
  CZentrovaDlg* dialog = nullptr;
  void (*steps)(CZentrovaDlg&) = nullptr;

  INT_PTR Run(CZentrovaDlg& dlg, void (*script)(CZentrovaDlg&)) {
    dialog = &dlg;
    steps = script;
    running = this;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
      ::KillTimer(nullptr, id);
      ModalScript* self = running;
      if (self && self->dialog->m_hWnd) self->steps(*self->dialog);
    });
    INT_PTR result = dlg.DoModal();
    ::KillTimer(nullptr, timer);
    running = nullptr;
    return result;
  }
};
ModalScript* ModalScript::running = nullptr;

HWND SettingsItem(CZentrovaDlg& dlg, int id) { return ::GetDlgItem(dlg.GetSettingPage().m_hWnd, id); }

void ReleaseTrackBar(CZentrovaDlg& dlg, int id, int position) {
  HWND slider = SettingsItem(dlg, id);
  ::SendMessageW(slider, TBM_SETPOS, TRUE, position);
  NMHDR header{slider, static_cast<UINT_PTR>(id), static_cast<UINT>(NM_RELEASEDCAPTURE)};
  ::SendMessageW(dlg.GetSettingPage().m_hWnd, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
}

TEST_F(SettingPageSimTest, CancelOfTheMainDialogRestoresTheControllerWords) {
  ConfigureLibrary("[sim PANEL-ONE]\nkind = serial\nwords = 51=1 53=100 56=1\n");
  SetSoundType(1);
  SetSoundFrequency(1500);
  CurrentControllerNumber = 0;

  static int changedMode = -1, changedCount = -1;
  CZentrovaDlg dlg;
  ModalScript script;
  INT_PTR result = script.Run(dlg, [](CZentrovaDlg& d) {
    // The user changes touch mode, right-click time and the buzzer frequency ...
    ::SendMessageW(SettingsItem(d, IDC_DRAWING_MODE), BM_CLICK, 0, 0);
    ReleaseTrackBar(d, IDC_RIGHT_TIME_SLIDER, 280);
    ReleaseTrackBar(d, IDC_FREQ_SLIDER, 2500);
    changedMode = ReadParameter(0, kReportModeWord);
    changedCount = ReadParameter(0, kRightClickCountWord);
    // ... and leaves with Cancel.
    ::PostMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(d.m_hWnd, IDCANCEL)));
  });
  ASSERT_EQ(result, IDCANCEL);
  EXPECT_EQ(changedMode, 0);
  EXPECT_EQ(changedCount, 280);
  ASSERT_EQ(CurrentControllerNumber, 1);  // the General page made the controller current
  EXPECT_EQ(SettingsSnapshot.Taken, 1);

  FinishMainDialog(result);

  EXPECT_EQ(ReadParameter(0, kReportModeWord), 1);
  EXPECT_EQ(ReadParameter(0, kRightClickCountWord), 100);
  EXPECT_EQ(ReadParameter(0, kRightClickEnableWord), 1);
  EXPECT_EQ(GetSoundFrequency(), 1500);
}

TEST_F(SettingPageSimTest, OkOfTheMainDialogKeepsTheChanges) {
  ConfigureLibrary("[sim PANEL-ONE]\nkind = serial\nwords = 51=1 53=100 56=1\n");
  CurrentControllerNumber = 0;

  CZentrovaDlg dlg;
  ModalScript script;
  INT_PTR result = script.Run(dlg, [](CZentrovaDlg& d) {
    ::SendMessageW(SettingsItem(d, IDC_DRAWING_MODE), BM_CLICK, 0, 0);
    ReleaseTrackBar(d, IDC_RIGHT_TIME_SLIDER, 280);
    ::PostMessageW(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(d.m_hWnd, IDOK)));
  });
  ASSERT_EQ(result, IDOK);
  FinishMainDialog(result);
  EXPECT_EQ(ReadParameter(0, kReportModeWord), 0);
  EXPECT_EQ(ReadParameter(0, kRightClickCountWord), 280);
}

}  // namespace
