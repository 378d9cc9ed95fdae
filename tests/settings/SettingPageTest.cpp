// The Settings page under Wine against the recording stand-in of the touch library: what
// the page reads and writes, in which order, and what its controls show afterwards.
#include "SettingPageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Recorder.h"
#include "pages/settings/SoundFileDialog.h"
#include "pages/base/AppState.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"

using settingstest::PageHost;
namespace rec = sensilink_recorder;

namespace {

// The calls of the log that name a setting (the bracket and the raw channel left out),
// with a parameter exchange shown as the frame it sent: "GP 38", "SP 38 0001", "PL".
std::vector<std::string> SettingCalls() {
  static const std::set<std::string> plumbing = {"GetTouchPanels", "OpenController", "CloseController",
                                                 "SkipServicePnp", "EnterServicePnp", "ReceiveData", "GetAutoSetHidReg",
                                                 "ChkAutoSetHidMode",
                                                 // the snapshot's note of which controller it read
                                                 "GetControllerPort", "GetControllerName"};
  std::vector<std::string> out;
  std::string lastFrame;
  for (const std::string& call : rec::Calls()) {
    std::string name = call.substr(0, call.find('('));
    if (plumbing.count(name)) continue;
    if (name == "SendData") {
      // "SendData(handle, 01 47 50 33 38 0D)": the letters and digits between SOH and CR.
      std::string hex = call.substr(call.find(", ") + 2);
      std::string text;
      for (size_t i = 0; i + 1 < hex.size() && hex[i] != ')'; i += 3)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      std::string frame = text.substr(1, text.size() - 2);
      std::string shown = frame.substr(0, 2);
      if (frame.size() >= 4) shown += " " + frame.substr(2, 2);
      if (frame.size() > 4) shown += " " + frame.substr(4);
      // Repeated attempts of one exchange show once.
      if (shown != lastFrame) out.push_back(shown);
      lastFrame = shown;
      continue;
    }
    lastFrame.clear();
    out.push_back(call);
  }
  return out;
}

std::wstring TempDirectory() {
  wchar_t buffer[MAX_PATH];
  ::GetTempPathW(MAX_PATH, buffer);
  return buffer;
}

// A language text file with a SETTINGS_PAGE section in which every text names its key
// with a prefix, so that a test can tell which key and which file a control shows.
std::wstring WriteLanguageFile(const std::wstring& name, const std::wstring& prefix) {
  static const wchar_t* keys[] = {L"IDC_SOUND_STATIC",
                                  L"IDC_MEDIA_SOUND",
                                  L"IDC_BUZZER_SOUND",
                                  L"IDC_DOWN_FILE",
                                  L"IDC_UP_FILE",
                                  L"IDC_FREQ_STATIC",
                                  L"IDC_DURATION_STATIC",
                                  L"IDC_PLAY_DOWN",
                                  L"IDC_PLAY_UP",
                                  L"IDC_MOUSE_STATIC",
                                  L"IDC_DRAWING_MODE",
                                  L"IDC_BUTTON_MODE",
                                  L"IDC_RIGHT_TIME_STATIC",
                                  L"IDC_AUTO_ENABLE",
                                  L"IDC_AUTO_RIGHT_STATIC",
                                  L"IDC_MANUAL_RIGHT_CLICK",
                                  L"IDC_MANUAL_RIGHT_CLICKNO",
                                  L"IDC_DBSETTING_STATIC",
                                  L"IDC_DBSPEED_STATIC",
                                  L"IDC_DBAREA_STATIC"};
  // Test cases run as parallel processes: each writes files of its own.
  std::wstring path = TempDirectory() + std::to_wstring(::GetCurrentProcessId()) + L"-" + name;
  ::DeleteFileW(path.c_str());
  for (const wchar_t* key : keys)
    ::WritePrivateProfileStringW(L"SETTINGS_PAGE", key, (prefix + key).c_str(), path.c_str());
  return path;
}

class SettingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rec::Reset();
    rec::CurrentScript().firmware = &firmware;
    CurrentControllerNumber = 1;
    SettingsSnapshot = SettingsSnapshotValues{};
    if (!UiFont) CreateUiFont(9);
    LanguageFilePath = WriteLanguageFile(L"settings-page-test-a.lng", L"A:");
  }
  void TearDown() override {
    CurrentControllerNumber = 0;
    SetSoundFileChooser(nullptr);
    rec::CurrentScript().firmware = nullptr;
  }

  rec::Script& Script() { return rec::CurrentScript(); }
  touchsim::Controller firmware{rec::BlankController()};
};

// ---- initialization ----

TEST_F(SettingPageTest, InitializationReadsSoundControllerAndDoubleClickValuesIntoTheSnapshot) {
  Script().touchPanels = 2;
  Script().soundType = 2;
  Script().soundDuration = 20;
  Script().soundFrequency = 1200;
  Script().reportMode = 0;
  Script().rightClickCount = 150;
  Script().pendownSound = 1;
  Script().penupSound = 0;
  Script().doubleClickSpeed = 400;
  Script().doubleClickArea = 30;
  firmware.SetWord(56, 1);
  CurrentControllerNumber = 2;

  PageHost host;

  EXPECT_EQ(SettingCalls(),
            (std::vector<std::string>{"GetSoundType()", "GetSoundDuration()", "GetSoundFrequency()", "GP 38",
                                      "GetReportMode(100)", "GetRightClickCount(100)", "GetPendownSound()",
                                      "GetPenupSound()", "GetDoubleClickSpeed()", "GetDoubleClickArea()"}));
  // The controller reads go to the current controller, index 1.
  for (const std::string& call : rec::Calls()) {
    if (call.rfind("OpenController", 0) == 0) {
      EXPECT_EQ(call, "OpenController(1)");
    }
  }

  EXPECT_EQ(SettingsSnapshot.SoundType, 2);
  EXPECT_EQ(SettingsSnapshot.SoundDuration, 20);
  EXPECT_EQ(SettingsSnapshot.SoundFrequency, 1200);
  ASSERT_EQ(SettingsSnapshot.Controllers.size(), 1u);
  EXPECT_EQ(SettingsSnapshot.Controllers[0].index, 1);
  EXPECT_EQ(SettingsSnapshot.Controllers[0].RightClickEnable, 1);
  EXPECT_EQ(SettingsSnapshot.Controllers[0].ReportMode, 0);
  EXPECT_EQ(SettingsSnapshot.Controllers[0].RightClickCount, 150);
  EXPECT_EQ(SettingsSnapshot.PendownSound, 1);
  EXPECT_EQ(SettingsSnapshot.PenupSound, 0);
  EXPECT_EQ(SettingsSnapshot.DoubleClickSpeed, 400);
  EXPECT_EQ(SettingsSnapshot.DoubleClickArea, 30);
  EXPECT_EQ(SettingsSnapshot.Taken, 1);

  // And the first paint shows them.
  EXPECT_TRUE(host.Checked(IDC_MEDIA_SOUND));
  EXPECT_FALSE(host.Checked(IDC_BUZZER_SOUND));
  EXPECT_EQ(host.Position(IDC_FREQ_SLIDER), 1200);
  EXPECT_EQ(host.Position(IDC_DURATION_SLIDER), 20);
  EXPECT_TRUE(host.Checked(IDC_PLAY_DOWN));
  EXPECT_FALSE(host.Checked(IDC_PLAY_UP));
  EXPECT_TRUE(host.Checked(IDC_DRAWING_MODE));
  EXPECT_FALSE(host.Checked(IDC_BUTTON_MODE));
  EXPECT_TRUE(host.Checked(IDC_AUTO_ENABLE));
  EXPECT_TRUE(host.Enabled(IDC_RIGHT_TIME_SLIDER));
  EXPECT_EQ(host.Position(IDC_RIGHT_TIME_SLIDER), 150);
  EXPECT_EQ(host.Position(IDC_DBSPEED_SLIDER), 400);
  EXPECT_EQ(host.Position(IDC_DBAREA_SLIDER), 30);
}

TEST_F(SettingPageTest, WithoutControllerOnlyLibraryValuesAreReadAndCaptured) {
  Script().soundType = 1;
  Script().soundFrequency = 800;
  Script().doubleClickSpeed = 400;  // not asked: the double-click reads fail their index check
  CurrentControllerNumber = 0;

  PageHost host;

  EXPECT_EQ(rec::Calls(), (std::vector<std::string>{"GetSoundType()", "GetSoundDuration()", "GetSoundFrequency()",
                                                    "GetPendownSound()", "GetPenupSound()"}));
  // Nothing of a controller is captured, not even the double-click values.
  EXPECT_TRUE(SettingsSnapshot.Controllers.empty());
  EXPECT_FALSE(SettingsSnapshot.DoubleClickSpeed);
  EXPECT_FALSE(SettingsSnapshot.DoubleClickArea);
  EXPECT_EQ(SettingsSnapshot.SoundFrequency, 800);
  EXPECT_EQ(SettingsSnapshot.Taken, 1);

  // Nothing known about a controller: no touch mode, auto right click off.
  EXPECT_FALSE(host.Checked(IDC_DRAWING_MODE));
  EXPECT_FALSE(host.Checked(IDC_BUTTON_MODE));
  EXPECT_FALSE(host.Checked(IDC_AUTO_ENABLE));
  EXPECT_FALSE(host.Enabled(IDC_RIGHT_TIME_SLIDER));
  EXPECT_EQ(host.Position(IDC_RIGHT_TIME_SLIDER), 60);
  // The sound settings still work.
  EXPECT_TRUE(host.Checked(IDC_BUZZER_SOUND));
  host.Click(IDC_MEDIA_SOUND);
  host.Paint();
  EXPECT_TRUE(host.Checked(IDC_MEDIA_SOUND));
  EXPECT_TRUE(host.Enabled(IDC_DOWN_FILE));
}

TEST_F(SettingPageTest, SlidersGetTheirRanges) {
  PageHost host;
  struct {
    int id, min, max;
  } ranges[] = {{IDC_FREQ_SLIDER, 500, 3000},
                {IDC_DURATION_SLIDER, 5, 50},
                {IDC_RIGHT_TIME_SLIDER, 60, 300},
                {IDC_DBSPEED_SLIDER, 100, 1000},
                {IDC_DBAREA_SLIDER, 20, 60}};
  for (const auto& r : ranges) {
    EXPECT_EQ(host.RangeMin(r.id), r.min) << r.id;
    EXPECT_EQ(host.RangeMax(r.id), r.max) << r.id;
  }
}

TEST_F(SettingPageTest, LibraryValuesOutsideTheRangeShowAtTheNearerEnd) {
  Script().soundFrequency = 100;
  Script().soundDuration = 900;
  PageHost host;
  EXPECT_EQ(host.Position(IDC_FREQ_SLIDER), 500);
  EXPECT_EQ(host.Position(IDC_DURATION_SLIDER), 50);
}

// ---- texts ----

TEST_F(SettingPageTest, TextsComeFromTheLanguageFileWithTheFontAndTheToolButtonStaysHidden) {
  ScopedTurn turn(kHoldclickTurn);  // no tool window meanwhile
  PageHost host;
  const struct {
    int id;
    const wchar_t* key;
  } texts[] = {{IDC_SOUND_STATIC, L"IDC_SOUND_STATIC"},
               {IDC_MEDIA_SOUND, L"IDC_MEDIA_SOUND"},
               {IDC_BUZZER_SOUND, L"IDC_BUZZER_SOUND"},
               {IDC_DOWN_FILE, L"IDC_DOWN_FILE"},
               {IDC_UP_FILE, L"IDC_UP_FILE"},
               {IDC_FREQ_STATIC, L"IDC_FREQ_STATIC"},
               {IDC_DURATION_STATIC, L"IDC_DURATION_STATIC"},
               {IDC_PLAY_DOWN, L"IDC_PLAY_DOWN"},
               {IDC_PLAY_UP, L"IDC_PLAY_UP"},
               {IDC_MOUSE_STATIC, L"IDC_MOUSE_STATIC"},
               {IDC_DRAWING_MODE, L"IDC_DRAWING_MODE"},
               {IDC_BUTTON_MODE, L"IDC_BUTTON_MODE"},
               {IDC_RIGHT_TIME_STATIC, L"IDC_RIGHT_TIME_STATIC"},
               {IDC_AUTO_ENABLE, L"IDC_AUTO_ENABLE"},
               {IDC_AUTO_RIGHT_STATIC, L"IDC_AUTO_RIGHT_STATIC"},
               {IDC_MANUAL_RIGHT_CLICK, L"IDC_MANUAL_RIGHT_CLICK"},
               {IDC_DBSETTING_STATIC, L"IDC_DBSETTING_STATIC"},
               {IDC_DBSPEED_STATIC, L"IDC_DBSPEED_STATIC"},
               {IDC_DBAREA_STATIC, L"IDC_DBAREA_STATIC"}};
  for (const auto& t : texts) {
    EXPECT_EQ(host.Text(t.id), std::wstring(L"A:") + t.key) << t.id;
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(host.Item(t.id), WM_GETFONT, 0, 0)), UiFont) << t.id;
  }
  EXPECT_FALSE(host.Visible(IDC_MANUAL_RIGHT_CLICK));

  // Another language: the same keys from the new file.
  LanguageFilePath = WriteLanguageFile(L"settings-page-test-b.lng", L"B:");
  host.Page().UpdateGUILanguage();
  for (const auto& t : texts) EXPECT_EQ(host.Text(t.id), std::wstring(L"B:") + t.key) << t.id;
  EXPECT_FALSE(host.Visible(IDC_MANUAL_RIGHT_CLICK));
}

TEST_F(SettingPageTest, TextUpdateSendsTheFontOnlyToTheToolButton) {
  PageHost host;
  // A language with another size brings another font.
  HFONT first = UiFont;
  HFONT second = ::CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DEFAULT");
  UiFont = second;
  host.Page().UpdateGUILanguage();
  UiFont = first;
  auto fontOf = [&](int id) { return reinterpret_cast<HFONT>(::SendMessageW(host.Item(id), WM_GETFONT, 0, 0)); };
  EXPECT_EQ(fontOf(IDC_MANUAL_RIGHT_CLICK), second);
  EXPECT_EQ(fontOf(IDC_PLAY_DOWN), first);
  EXPECT_EQ(fontOf(IDC_SOUND_STATIC), first);
  EXPECT_EQ(fontOf(IDC_DBAREA_STATIC), first);
  host.Page().DestroyWindow();
  ::DeleteObject(second);
}

TEST_F(SettingPageTest, MissingTextsLeaveControlsEmpty) {
  LanguageFilePath = TempDirectory() + std::to_wstring(::GetCurrentProcessId()) + L"-settings-page-test-missing.lng";
  ::DeleteFileW(LanguageFilePath.c_str());
  PageHost host;
  EXPECT_EQ(host.Text(IDC_SOUND_STATIC), L"");
  EXPECT_EQ(host.Text(IDC_PLAY_UP), L"");
}

// A top-level window of class "Holdclick", as the running tool has; records WM_DESTROY.
class FakeHoldclick {
 public:
  static int destroyed;
  FakeHoldclick() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == WM_DESTROY) ++destroyed;
      return ::DefWindowProcW(h, m, w, l);
    };
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Holdclick";
    ::RegisterClassW(&wc);
    window = ::CreateWindowW(L"Holdclick", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~FakeHoldclick() { ::DestroyWindow(window); }
  HWND window;
};
int FakeHoldclick::destroyed = 0;

TEST_F(SettingPageTest, ToolButtonCaptionFollowsTheRunningTool) {
  ScopedTurn turn(kHoldclickTurn);
  {
    FakeHoldclick tool;
    PageHost host;
    EXPECT_EQ(host.Text(IDC_MANUAL_RIGHT_CLICK), L"A:IDC_MANUAL_RIGHT_CLICKNO");
    EXPECT_FALSE(host.Visible(IDC_MANUAL_RIGHT_CLICK));

    // The hidden button's handler stops the running tool.
    FakeHoldclick::destroyed = 0;
    host.Command(IDC_MANUAL_RIGHT_CLICK);
    EXPECT_EQ(FakeHoldclick::destroyed, 1);
    EXPECT_EQ(host.Text(IDC_MANUAL_RIGHT_CLICK), L"A:IDC_MANUAL_RIGHT_CLICK");
    EXPECT_TRUE(host.Enabled(IDC_MANUAL_RIGHT_CLICK));
    EXPECT_FALSE(host.Visible(IDC_MANUAL_RIGHT_CLICK));
  }
  PageHost host;
  EXPECT_EQ(host.Text(IDC_MANUAL_RIGHT_CLICK), L"A:IDC_MANUAL_RIGHT_CLICK");
}

// ---- sound ----

TEST_F(SettingPageTest, SoundTypeRadiosWriteTheTypeAndEnableTheMatchingControls) {
  Script().soundType = 1;
  PageHost host;
  const int fileButtons[] = {IDC_DOWN_FILE, IDC_UP_FILE};
  const int buzzerControls[] = {IDC_FREQ_STATIC, IDC_FREQ_SLIDER, IDC_DURATION_STATIC, IDC_DURATION_SLIDER};

  for (int id : fileButtons) EXPECT_FALSE(host.Enabled(id)) << id;
  for (int id : buzzerControls) EXPECT_TRUE(host.Enabled(id)) << id;

  rec::ClearCalls();
  host.Click(IDC_MEDIA_SOUND);
  EXPECT_EQ(rec::Calls(), (std::vector<std::string>{"SetSoundType(2)", "GetSoundType()"}));
  EXPECT_TRUE(host.PaintPending());
  host.Paint();
  EXPECT_TRUE(host.Checked(IDC_MEDIA_SOUND));
  EXPECT_FALSE(host.Checked(IDC_BUZZER_SOUND));
  for (int id : fileButtons) EXPECT_TRUE(host.Enabled(id)) << id;
  for (int id : buzzerControls) EXPECT_FALSE(host.Enabled(id)) << id;

  rec::ClearCalls();
  host.Click(IDC_BUZZER_SOUND);
  EXPECT_EQ(rec::Calls(), (std::vector<std::string>{"SetSoundType(1)", "GetSoundType()"}));
  host.Paint();
  EXPECT_TRUE(host.Checked(IDC_BUZZER_SOUND));
  for (int id : fileButtons) EXPECT_FALSE(host.Enabled(id)) << id;
  for (int id : buzzerControls) EXPECT_TRUE(host.Enabled(id)) << id;
}

TEST_F(SettingPageTest, PageShowsTheTypeTheLibraryAccepted) {
  Script().soundType = 1;
  Script().settersStore = false;  // the library keeps the buzzer whatever it is told
  PageHost host;
  host.Click(IDC_MEDIA_SOUND);
  host.Paint();
  EXPECT_TRUE(host.Checked(IDC_BUZZER_SOUND));
  EXPECT_FALSE(host.Checked(IDC_MEDIA_SOUND));
  EXPECT_FALSE(host.Enabled(IDC_DOWN_FILE));
}

TEST_F(SettingPageTest, AnUnknownSoundTypeLeavesTheSoundControlsAsTheyAre) {
  Script().soundType = 1;
  PageHost host;
  Script().settersStore = false;
  Script().soundType = 7;
  host.Click(IDC_MEDIA_SOUND);  // the radio checks itself; the library answers 7
  host.Paint();
  EXPECT_TRUE(host.Checked(IDC_MEDIA_SOUND));
  EXPECT_FALSE(host.Checked(IDC_BUZZER_SOUND));
  EXPECT_FALSE(host.Enabled(IDC_DOWN_FILE));  // as the buzzer left it
  EXPECT_TRUE(host.Enabled(IDC_FREQ_SLIDER));
}

TEST_F(SettingPageTest, SoundRadiosShareAGroupWithTheTouchModeRadiosAndThePaintRestoresBoth) {
  Script().soundType = 1;
  Script().reportMode = 1;
  PageHost host;
  ASSERT_TRUE(host.Checked(IDC_BUTTON_MODE));

  host.Click(IDC_MEDIA_SOUND);
  EXPECT_FALSE(host.Checked(IDC_BUTTON_MODE));  // cleared by the automatic group
  host.Paint();
  EXPECT_TRUE(host.Checked(IDC_BUTTON_MODE));
  EXPECT_TRUE(host.Checked(IDC_MEDIA_SOUND));

  host.Click(IDC_DRAWING_MODE);
  host.Paint();
  EXPECT_TRUE(host.Checked(IDC_DRAWING_MODE));
  EXPECT_TRUE(host.Checked(IDC_MEDIA_SOUND));
}

TEST_F(SettingPageTest, PlayOnDownAndPlayOnUpAreExclusive) {
  Script().penupSound = 1;
  PageHost host;
  ASSERT_TRUE(host.Checked(IDC_PLAY_UP));

  // Clicks in turn, each with its calls and the boxes the next paint shows.
  const struct {
    int box;
    std::vector<std::string> calls;
    bool downChecked, upChecked;
  } clicks[] = {
      {IDC_PLAY_DOWN, {"SetPendownSound(1)", "SetPenupSound(0)", "GetPendownSound()", "GetPenupSound()"}, true, false},
      {IDC_PLAY_UP, {"SetPenupSound(1)", "SetPendownSound(0)", "GetPendownSound()", "GetPenupSound()"}, false, true},
      {IDC_PLAY_UP, {"SetPenupSound(0)", "GetPendownSound()", "GetPenupSound()"}, false, false},  // off again
  };
  for (const auto& click : clicks) {
    rec::ClearCalls();
    host.Click(click.box);
    EXPECT_EQ(rec::Calls(), click.calls) << click.calls.front();
    host.Paint();
    EXPECT_EQ(host.Checked(IDC_PLAY_DOWN), click.downChecked) << click.calls.front();
    EXPECT_EQ(host.Checked(IDC_PLAY_UP), click.upChecked) << click.calls.front();
  }
}

TEST_F(SettingPageTest, BothPlayFlagsFromTheLibraryShowAsPlayOnDown) {
  Script().pendownSound = 1;
  Script().penupSound = 1;
  PageHost host;
  EXPECT_TRUE(host.Checked(IDC_PLAY_DOWN));
  EXPECT_FALSE(host.Checked(IDC_PLAY_UP));
}

TEST_F(SettingPageTest, SoundSlidersPassTheReleasedPositionUnchanged) {
  Script().soundType = 1;
  Script().soundFrequency = 1000;
  Script().soundDuration = 10;
  PageHost host;

  rec::ClearCalls();
  EXPECT_EQ(host.Release(IDC_FREQ_SLIDER, 2345), 0);
  EXPECT_EQ(host.Release(IDC_DURATION_SLIDER, 37), 0);
  EXPECT_EQ(rec::Calls(), (std::vector<std::string>{"SetSoundFrequency(2345)", "GetSoundFrequency()",
                                                    "SetSoundDuration(37)", "GetSoundDuration()"}));

  // What the library kept is what shows.
  Script().settersStore = false;
  Script().soundFrequency = 1500;
  host.Release(IDC_FREQ_SLIDER, 2999);
  host.Paint();
  EXPECT_EQ(host.Position(IDC_FREQ_SLIDER), 1500);
  EXPECT_EQ(host.Position(IDC_DURATION_SLIDER), 37);
}

// ---- sound files ----

// HKLM\SOFTWARE\Zentra, present or absent for one test; removed again afterwards.
class ScopedZentraKey {
 public:
  explicit ScopedZentraKey(bool present) : m_turn(kZentraKeyTurn) {
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra");
    if (present) {
      HKEY key = nullptr;
      ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
      ::RegCloseKey(key);
    }
  }
  ~ScopedZentraKey() { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra"); }

  static bool Exists() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    ::RegCloseKey(key);
    return true;
  }
  // The REG_SZ value with its stored size, or "<absent>".
  static std::wstring Value(const wchar_t* name, DWORD* type = nullptr, DWORD* size = nullptr) {
    wchar_t buffer[512] = {};
    DWORD bytes = sizeof buffer;
    DWORD t = 0;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra", name, RRF_RT_ANY | RRF_NOEXPAND, &t, buffer, &bytes) !=
        ERROR_SUCCESS)
      return L"<absent>";
    if (type) *type = t;
    if (size) *size = bytes;
    return buffer;
  }

 private:
  ScopedTurn m_turn;
};

std::wstring CurrentDirectory() {
  wchar_t buffer[MAX_PATH] = {};
  ::GetCurrentDirectoryW(MAX_PATH, buffer);
  std::wstring d = buffer;
  if (!d.empty() && d.back() != L'\\') d += L'\\';
  return d;
}

std::wstring ProgramDirectoryOfTest() {
  wchar_t buffer[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  std::wstring d = buffer;
  return d.substr(0, d.find_last_of(L'\\') + 1);
}

// A chooser that answers like a user who picked `path` (or cancelled), after the dialog
// moved the current directory elsewhere; it records what the page showed meanwhile.
struct ScriptedChooser {
  std::optional<std::wstring> answer;
  int shown = 0;
  bool buttonWasDisabled = false;
  HWND owner = nullptr;
  int buttonId = 0;

  void Install(PageHost& host) {
    SetSoundFileChooser([this, &host](CWnd* ownerWnd) -> std::optional<std::wstring> {
      ++shown;
      owner = ownerWnd ? ownerWnd->m_hWnd : nullptr;
      buttonWasDisabled = !host.Enabled(buttonId);
      ::SetCurrentDirectoryW(TempDirectoryW().c_str());
      return answer;
    });
  }
  static std::wstring TempDirectoryW() { return TempDirectory(); }
};

TEST_F(SettingPageTest, ChosenSoundFilesAreRecordedUnderTheirValueNames) {
  Script().soundType = 2;
  ScopedZentraKey key(true);
  PageHost host;
  ScriptedChooser chooser;
  chooser.Install(host);

  const struct {
    int button;
    const wchar_t* value;
    const wchar_t* chosen;
    const wchar_t* recorded;
  } cases[] = {
      {IDC_DOWN_FILE, L"DownSoundName", L"C:\\snd\\tap.wav", L"C:\\snd\\tap.wav"},
      {IDC_UP_FILE, L"UpSoundName", L"C:\\snd\\tap", L"C:\\snd\\tap.bin"},
      {IDC_DOWN_FILE, L"DownSoundName", L"C:\\snd\\TAP.WAV", L"C:\\snd\\TAP.WAV.bin"},
  };
  for (const auto& c : cases) {
    chooser.buttonId = c.button;
    chooser.answer = c.chosen;
    rec::ClearCalls();
    host.Click(c.button);
    EXPECT_TRUE(chooser.buttonWasDisabled);
    EXPECT_EQ(chooser.owner, host.Page().m_hWnd);
    DWORD type = 0, size = 0;
    EXPECT_EQ(ScopedZentraKey::Value(c.value, &type, &size), c.recorded);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, (wcslen(c.recorded) + 1) * sizeof(wchar_t));
    EXPECT_EQ(rec::Calls(), (std::vector<std::string>{"UpdateAudoiSound()"}));
    EXPECT_EQ(CurrentDirectory(), ProgramDirectoryOfTest());
    EXPECT_TRUE(host.Enabled(c.button));
  }
  EXPECT_EQ(chooser.shown, 3);
  // The other value was left alone by each choice.
  EXPECT_EQ(ScopedZentraKey::Value(L"UpSoundName"), L"C:\\snd\\tap.bin");
}

TEST_F(SettingPageTest, WithoutTheZentraKeyNothingIsRecordedAndTheKeyIsNotCreated) {
  Script().soundType = 2;
  ScopedZentraKey key(false);
  PageHost host;
  ScriptedChooser chooser;
  chooser.buttonId = IDC_UP_FILE;
  chooser.answer = L"C:\\snd\\tap.wav";
  chooser.Install(host);

  rec::ClearCalls();
  host.Click(IDC_UP_FILE);
  EXPECT_EQ(chooser.shown, 1);
  EXPECT_FALSE(ScopedZentraKey::Exists());
  EXPECT_TRUE(rec::Calls().empty());
  EXPECT_EQ(CurrentDirectory(), ProgramDirectoryOfTest());
  EXPECT_TRUE(host.Enabled(IDC_UP_FILE));
}

TEST_F(SettingPageTest, ACancelledFileDialogOnlyRestoresTheCurrentDirectory) {
  Script().soundType = 2;
  ScopedZentraKey key(true);
  PageHost host;
  ScriptedChooser chooser;
  chooser.buttonId = IDC_DOWN_FILE;
  chooser.answer = std::nullopt;
  chooser.Install(host);

  rec::ClearCalls();
  host.Click(IDC_DOWN_FILE);
  EXPECT_EQ(chooser.shown, 1);
  EXPECT_EQ(ScopedZentraKey::Value(L"DownSoundName"), L"<absent>");
  EXPECT_TRUE(rec::Calls().empty());
  EXPECT_EQ(CurrentDirectory(), ProgramDirectoryOfTest());
  EXPECT_TRUE(host.Enabled(IDC_DOWN_FILE));
}

// ---- touch mode ----

TEST_F(SettingPageTest, TouchModeRadiosWriteCommitReadBackAndTellTheLibrary) {
  Script().reportMode = 0;
  PageHost host;

  rec::ClearCalls();
  host.Click(IDC_BUTTON_MODE);
  EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"SetReportMode(100, 1)", "PermanentParameter(100)",
                                                      "GetReportMode(100)", "UpdateReportMode()"}));
  EXPECT_TRUE(host.Enabled(IDC_DRAWING_MODE));
  EXPECT_TRUE(host.Enabled(IDC_BUTTON_MODE));
  host.Paint();
  EXPECT_TRUE(host.Checked(IDC_BUTTON_MODE));
  EXPECT_FALSE(host.Checked(IDC_DRAWING_MODE));

  rec::ClearCalls();
  host.Click(IDC_DRAWING_MODE);
  EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"SetReportMode(100, 0)", "PermanentParameter(100)",
                                                      "GetReportMode(100)", "UpdateReportMode()"}));
  host.Paint();
  EXPECT_TRUE(host.Checked(IDC_DRAWING_MODE));
}

TEST_F(SettingPageTest, ReportModesOtherThanDrawingAndButtonCheckNeitherRadio) {
  for (short mode : {short(3), short(-1), short(2)}) {
    Script().reportMode = mode;
    PageHost host;
    EXPECT_FALSE(host.Checked(IDC_DRAWING_MODE)) << mode;
    EXPECT_FALSE(host.Checked(IDC_BUTTON_MODE)) << mode;
  }
}

TEST_F(SettingPageTest, ButtonModeShowsAutoRightClickOffWhateverTheControllerHolds) {
  Script().reportMode = 1;
  firmware.SetWord(56, 1);
  PageHost host;
  EXPECT_FALSE(host.Checked(IDC_AUTO_ENABLE));
  EXPECT_FALSE(host.Enabled(IDC_RIGHT_TIME_SLIDER));

  firmware.SetWord(56, 0);
  rec::ClearCalls();
  host.Click(IDC_AUTO_ENABLE);  // the box checks itself
  EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"SP 38 0001", "PL", "GP 38"}));
  EXPECT_EQ(firmware.Word(56), 1u);
  EXPECT_EQ(rec::SentCount("PL"), 1);
  host.Paint();
  EXPECT_FALSE(host.Checked(IDC_AUTO_ENABLE));
  EXPECT_FALSE(host.Enabled(IDC_RIGHT_TIME_SLIDER));
}

TEST_F(SettingPageTest, AutoRightClickWritesTheBoxStateAndShowsWhatWasReadBack) {
  Script().reportMode = 0;
  firmware.SetWord(56, 1);
  PageHost host;
  ASSERT_TRUE(host.Checked(IDC_AUTO_ENABLE));
  ASSERT_TRUE(host.Enabled(IDC_RIGHT_TIME_SLIDER));

  rec::ClearCalls();
  host.Click(IDC_AUTO_ENABLE);
  EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"SP 38 0000", "PL", "GP 38"}));
  host.Paint();
  EXPECT_FALSE(host.Checked(IDC_AUTO_ENABLE));
  EXPECT_FALSE(host.Enabled(IDC_RIGHT_TIME_SLIDER));

  host.Click(IDC_AUTO_ENABLE);
  EXPECT_EQ(firmware.Word(56), 1u);
  host.Paint();
  EXPECT_TRUE(host.Checked(IDC_AUTO_ENABLE));
  EXPECT_TRUE(host.Enabled(IDC_RIGHT_TIME_SLIDER));
}

TEST_F(SettingPageTest, ControllerSlidersWriteTheReleasedPositionUnchangedAlsoTwice) {
  Script().reportMode = 0;
  firmware.SetWord(56, 1);
  Script().rightClickCount = 100;
  Script().doubleClickSpeed = 300;
  Script().doubleClickArea = 40;
  PageHost host;

  rec::ClearCalls();
  EXPECT_EQ(host.Release(IDC_RIGHT_TIME_SLIDER, 222), 0);
  EXPECT_EQ(host.Release(IDC_RIGHT_TIME_SLIDER, 222), 0);
  EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"SetRightClickCount(100, 222)", "PermanentParameter(100)",
                                                      "GetRightClickCount(100)", "SetRightClickCount(100, 222)",
                                                      "PermanentParameter(100)", "GetRightClickCount(100)"}));
  EXPECT_TRUE(host.Enabled(IDC_RIGHT_TIME_SLIDER));

  rec::ClearCalls();
  EXPECT_EQ(host.Release(IDC_DBSPEED_SLIDER, 777), 0);
  EXPECT_EQ(host.Release(IDC_DBSPEED_SLIDER, 777), 0);
  EXPECT_EQ(host.Release(IDC_DBAREA_SLIDER, 21), 0);
  EXPECT_EQ(SettingCalls(),
            (std::vector<std::string>{"SetDoubleClickSpeed(777)", "PermanentParameter(100)", "GetDoubleClickSpeed()",
                                      "SetDoubleClickSpeed(777)", "PermanentParameter(100)", "GetDoubleClickSpeed()",
                                      "SetDoubleClickArea(21)", "PermanentParameter(100)", "GetDoubleClickArea()"}));
  host.Paint();
  EXPECT_EQ(host.Position(IDC_RIGHT_TIME_SLIDER), 222);
  EXPECT_EQ(host.Position(IDC_DBSPEED_SLIDER), 777);
  EXPECT_EQ(host.Position(IDC_DBAREA_SLIDER), 21);
}

// Track bars created while it lives move with the wheel as Windows' do (Wine's leaves the
// wheel to the parent): a line per notch, towards the end for a turn towards the user,
// without a notification of their own (the wheel may end a change with none).
class WheelMovesTrackBars {
 public:
  WheelMovesTrackBars() {
    m_sample = ::CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    Original() = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(m_sample, GCLP_WNDPROC));
    ::SetClassLongPtrW(m_sample, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  }
  ~WheelMovesTrackBars() {
    ::SetClassLongPtrW(m_sample, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(Original()));
    ::DestroyWindow(m_sample);
  }

 private:
  static WNDPROC& Original() {
    static WNDPROC original = nullptr;
    return original;
  }
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_MOUSEWHEEL) return ::CallWindowProcW(Original(), window, message, wParam, lParam);
    const LRESULT before = ::CallWindowProcW(Original(), window, TBM_GETPOS, 0, 0);
    const LRESULT result = ::CallWindowProcW(Original(), window, message, wParam, lParam);
    if (::CallWindowProcW(Original(), window, TBM_GETPOS, 0, 0) == before) {
      const int notches = -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      const LRESULT line = ::CallWindowProcW(Original(), window, TBM_GETLINESIZE, 0, 0);
      ::CallWindowProcW(Original(), window, TBM_SETPOS, TRUE, before + notches * line);
    }
    return result;
  }

  HWND m_sample = nullptr;
};

// Keys and the wheel end a slider change without NM_RELEASEDCAPTURE; the page writes it
// as it writes a release, once, and the slider keeps the focus. A mouse drag, which the
// track bar ends with two TB_ENDTRACKs and a release, is written once too.
TEST_F(SettingPageTest, KeyboardWheelAndMouseChangesOfASliderAreEachWrittenOnce) {
  Script().reportMode = 0;
  firmware.SetWord(56, 1);
  Script().rightClickCount = 100;
  WheelMovesTrackBars wheel;
  PageHost host;
  HWND slider = host.Item(IDC_RIGHT_TIME_SLIDER);
  ::SetFocus(slider);
  const auto writes = [] {
    std::vector<std::string> calls = SettingCalls();
    return std::count_if(calls.begin(), calls.end(),
                         [](const std::string& c) { return c.rfind("SetRightClickCount", 0) == 0; });
  };

  struct Key {
    WPARAM key;
    int position;
  };
  const int page = static_cast<int>(::SendMessageW(slider, TBM_GETPAGESIZE, 0, 0));
  int written = 0;
  for (const Key& k : {Key{VK_END, 300}, Key{VK_HOME, 60}, Key{VK_RIGHT, 61}, Key{VK_NEXT, 61 + page}}) {
    rec::ClearCalls();
    ::SendMessageW(slider, WM_KEYDOWN, k.key, 1);
    ::SendMessageW(slider, WM_KEYUP, k.key, 0xC0000001);
    const int position = host.Position(IDC_RIGHT_TIME_SLIDER);
    EXPECT_EQ(position, k.position) << "key " << k.key;
    EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"SetRightClickCount(100, " + std::to_string(position) + ")",
                                                        "PermanentParameter(100)", "GetRightClickCount(100)"}))
        << "key " << k.key;
    EXPECT_EQ(::GetFocus(), slider) << "key " << k.key;
    written = position;
  }
  host.Paint();
  EXPECT_EQ(host.Position(IDC_RIGHT_TIME_SLIDER), written);  // no snap back at the paint

  // A key the slider does not use changes and writes nothing.
  rec::ClearCalls();
  ::SendMessageW(slider, WM_KEYDOWN, 'A', 1);
  ::SendMessageW(slider, WM_KEYUP, 'A', 0xC0000001);
  EXPECT_EQ(writes(), 0);

  // The wheel: one notch moves the slider a line and is written once, with the new position.
  rec::ClearCalls();
  const int beforeWheel = host.Position(IDC_RIGHT_TIME_SLIDER);
  RECT bounds;
  ::GetWindowRect(slider, &bounds);
  ::SendMessageW(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(bounds.left + 5, bounds.top + 5));
  const int wheeled = host.Position(IDC_RIGHT_TIME_SLIDER);
  ASSERT_NE(wheeled, beforeWheel);
  EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"SetRightClickCount(100, " + std::to_string(wheeled) + ")",
                                                      "PermanentParameter(100)", "GetRightClickCount(100)"}));
  // At the end of the range the wheel moves nothing and writes nothing.
  ::SendMessageW(slider, TBM_SETPOS, TRUE, 300);
  rec::ClearCalls();
  ::SendMessageW(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(bounds.left + 5, bounds.top + 5));
  EXPECT_EQ(writes(), 0);

  // A drag of the thumb with the mouse.
  rec::ClearCalls();
  RECT thumb;
  ::SendMessageW(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
  ::SendMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ::SendMessageW(slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 40, y));
  ::SendMessageW(slider, WM_LBUTTONUP, 0, MAKELPARAM(x + 40, y));
  const int dragged = host.Position(IDC_RIGHT_TIME_SLIDER);
  EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"SetRightClickCount(100, " + std::to_string(dragged) + ")",
                                                      "PermanentParameter(100)", "GetRightClickCount(100)"}));
}

TEST_F(SettingPageTest, RightClickSliderIsDisabledWhileItsWriteRuns) {
  Script().reportMode = 0;
  firmware.SetWord(56, 1);
  PageHost host;
  bool enabledDuringWrite = true;
  HWND slider = host.Item(IDC_RIGHT_TIME_SLIDER);
  Script().open = [&](int) -> SL_HANDLE {
    enabledDuringWrite = enabledDuringWrite && ::IsWindowEnabled(slider);
    return 100;
  };
  host.Release(IDC_RIGHT_TIME_SLIDER, 90);
  EXPECT_FALSE(enabledDuringWrite);
  EXPECT_TRUE(host.Enabled(IDC_RIGHT_TIME_SLIDER));
}

TEST_F(SettingPageTest, TouchModeRadiosAreDisabledWhileTheWriteRuns) {
  PageHost host;
  int enabledDuringWrite = 0;
  Script().open = [&](int) -> SL_HANDLE {
    enabledDuringWrite +=
        ::IsWindowEnabled(host.Item(IDC_DRAWING_MODE)) + ::IsWindowEnabled(host.Item(IDC_BUTTON_MODE));
    return 100;
  };
  host.Click(IDC_BUTTON_MODE);
  EXPECT_EQ(enabledDuringWrite, 0);
  EXPECT_TRUE(host.Enabled(IDC_DRAWING_MODE));
  EXPECT_TRUE(host.Enabled(IDC_BUTTON_MODE));
}

TEST_F(SettingPageTest, WithoutControllerOnlyTheLibraryIsToldAndNothingIsWritten) {
  Script().touchPanels = 0;
  CurrentControllerNumber = 0;
  PageHost host;

  rec::ClearCalls();
  host.Click(IDC_DRAWING_MODE);
  EXPECT_EQ(rec::Calls(), (std::vector<std::string>{"UpdateReportMode()"}));
  host.Paint();
  EXPECT_FALSE(host.Checked(IDC_DRAWING_MODE));  // back to the cached state
  EXPECT_FALSE(host.Checked(IDC_BUTTON_MODE));

  rec::ClearCalls();
  host.Click(IDC_AUTO_ENABLE);
  host.Release(IDC_RIGHT_TIME_SLIDER, 250);
  host.Release(IDC_DBSPEED_SLIDER, 900);
  host.Release(IDC_DBAREA_SLIDER, 50);
  EXPECT_TRUE(rec::Calls().empty());
  host.Paint();
  EXPECT_FALSE(host.Checked(IDC_AUTO_ENABLE));
  EXPECT_EQ(host.Position(IDC_RIGHT_TIME_SLIDER), 60);
  EXPECT_EQ(host.Position(IDC_DBSPEED_SLIDER), 100);
  EXPECT_EQ(host.Position(IDC_DBAREA_SLIDER), 20);
}

TEST_F(SettingPageTest, AChangedControllerIsReReadAtTheNextPaintButDoubleClickIsNot) {
  Script().touchPanels = 2;
  Script().reportMode = 0;
  Script().rightClickCount = 100;
  Script().doubleClickSpeed = 300;
  firmware.SetWord(56, 1);
  PageHost host;

  Script().reportMode = 1;
  Script().rightClickCount = 200;
  Script().doubleClickSpeed = 900;
  firmware.SetWord(56, 0);
  CurrentControllerNumber = 2;
  host.Main().SetControllerChanged(1);
  rec::ClearCalls();
  host.Page().Invalidate();
  host.Paint();

  EXPECT_EQ(host.Main().GetControllerChanged(), 0);
  EXPECT_EQ(SettingCalls(), (std::vector<std::string>{"GP 38", "GetReportMode(100)", "GetRightClickCount(100)"}));
  for (const std::string& call : rec::Calls()) {
    if (call.rfind("OpenController", 0) == 0) {
      EXPECT_EQ(call, "OpenController(1)");
    }
  }
  EXPECT_TRUE(host.Checked(IDC_BUTTON_MODE));
  EXPECT_FALSE(host.Checked(IDC_AUTO_ENABLE));
  EXPECT_EQ(host.Position(IDC_RIGHT_TIME_SLIDER), 200);
  EXPECT_EQ(host.Position(IDC_DBSPEED_SLIDER), 300);

  // The flag was cleared: the next paint reads nothing.
  rec::ClearCalls();
  host.Page().Invalidate();
  host.Paint();
  EXPECT_TRUE(rec::Calls().empty());
}

TEST_F(SettingPageTest, EachControllerIsCapturedForCancelTheFirstTimeThePageShowsIt) {
  Script().touchPanels = 2;
  Script().controllerPorts = {{0, "COM5"}, {1, "COM6"}};
  Script().controllerNames = {{0, "SERPANEL-1"}, {1, "TOUCHPANEL-2"}};
  Script().reportMode = 0;
  Script().rightClickCount = 120;
  firmware.SetWord(56, 0);
  PageHost host;

  const auto showController = [&](int number, short mode, short count, int word56) {
    Script().reportMode = mode;
    Script().rightClickCount = count;
    firmware.SetWord(56, word56);
    CurrentControllerNumber = number;
    host.Main().SetControllerChanged(1);
    host.Page().Invalidate();
    host.Paint();
  };
  showController(2, 1, 300, 1);
  showController(1, 1, 200, 1);  // changed meanwhile: the first values stay captured

  const std::vector<CapturedController>& captured = SettingsSnapshot.Controllers;
  ASSERT_EQ(captured.size(), 2u);
  EXPECT_EQ(captured[0].port, "COM5");
  EXPECT_EQ(captured[0].name, "SERPANEL-1");
  EXPECT_EQ(captured[0].index, 0);
  EXPECT_EQ(captured[0].RightClickEnable, 0);
  EXPECT_EQ(captured[0].ReportMode, 0);
  EXPECT_EQ(captured[0].RightClickCount, 120);
  EXPECT_EQ(captured[1].port, "COM6");
  EXPECT_EQ(captured[1].index, 1);
  EXPECT_EQ(captured[1].RightClickEnable, 1);
  EXPECT_EQ(captured[1].ReportMode, 1);
  EXPECT_EQ(captured[1].RightClickCount, 300);
}

TEST_F(SettingPageTest, AReadThatFailsLeavesItsSnapshotFieldEmpty) {
  Script().reportMode = -1;
  Script().rightClickCount = 0;
  firmware.SetWord(56, 1);
  PageHost host;
  ASSERT_EQ(SettingsSnapshot.Controllers.size(), 1u);
  EXPECT_EQ(SettingsSnapshot.Controllers[0].RightClickEnable, 1);
  EXPECT_FALSE(SettingsSnapshot.Controllers[0].ReportMode);
  EXPECT_FALSE(SettingsSnapshot.Controllers[0].RightClickCount);
}

TEST_F(SettingPageTest, AChangedFlagWithNoControllerCurrentIsClearedWithoutReading) {
  PageHost host;
  CurrentControllerNumber = 0;
  host.Main().SetControllerChanged(1);
  rec::ClearCalls();
  host.Page().Invalidate();
  host.Paint();
  EXPECT_EQ(host.Main().GetControllerChanged(), 0);
  EXPECT_TRUE(rec::Calls().empty());
}

}  // namespace
