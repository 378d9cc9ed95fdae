// F1 inside the Settings page opens the page's own help topic, and the real sound-file
// dialog behind the page's chooser: what kind of dialog it is and what it hands back.
#include "SettingPageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelpTestSupport.h"
#include "Recorder.h"
#include "pages/settings/SoundFileDialog.h"
#include "pages/base/AppState.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"

using settingstest::PageHost;

namespace {

class SettingPageWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sensilink_recorder::Reset();
    CurrentControllerNumber = 0;
    if (!UiFont) CreateUiFont(9);
  }
};

TEST_F(SettingPageWindowsTest, F1InsideThePageOpensTheSettingsTopicOfTheLanguage) {
  helptest::RegisteredHelpServer server(helptest::TestDirectory() + L"help_standin.dll");
  helptest::HelpLog log;
  PageHost host;
  HWND box = host.Item(IDC_PLAY_DOWN);
  ::SetFocus(box);

  const struct {
    WORD language;
    const wchar_t* reference;
  } cases[] = {{0x0407, L"Zentra_de.chm::/Settings.htm"}, {0x0409, L"Zentra.chm::/Settings.htm"}};
  for (const auto& c : cases) {
    log.Clear();
    CurrentLanguageId = c.language;
    MSG msg{box, WM_KEYDOWN, VK_F1, 0x003B0001, 0, {}};
    PreTranslateTree(&msg);
    std::vector<helptest::HelpCall> calls = log.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, helptest::TestDirectory() + c.reference);
    EXPECT_EQ(calls[0].caller, reinterpret_cast<uintptr_t>(host.Page().m_hWnd));
    EXPECT_EQ(calls[0].command, 0u);
  }

  // Other keys open nothing; the key-up of F1 neither.
  log.Clear();
  MSG up{box, WM_KEYUP, VK_F1, 0xC03B0001, 0, {}};
  PreTranslateTree(&up);
  MSG other{box, WM_KEYDOWN, VK_F2, 0x003C0001, 0, {}};
  PreTranslateTree(&other);
  EXPECT_TRUE(log.Calls().empty());
}

// Finds the file dialog that the page opened, records what it shows and confirms a name
// typed into it, as a user would.
struct DialogObserver {
  static DialogObserver* current;
  std::wstring typedName;
  std::wstring title;
  std::vector<std::wstring> filters;
  std::wstring directoryShown;
  bool readOnlyBoxShown = true;
  bool seen = false;

  static BOOL CALLBACK FindDialog(HWND w, LPARAM p) {
    wchar_t cls[32] = {};
    ::GetClassNameW(w, cls, 32);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    if (pid == ::GetCurrentProcessId() && std::wstring(cls) == L"#32770" && ::IsWindowVisible(w) &&
        ::GetDlgItem(w, 0x470 /* file type combo box */)) {
      *reinterpret_cast<HWND*>(p) = w;
      return FALSE;
    }
    return TRUE;
  }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    DialogObserver* self = current;
    HWND dialog = nullptr;
    ::EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || !self || self->seen) return;
    ::KillTimer(nullptr, id);
    self->seen = true;
    wchar_t text[512] = {};
    ::GetWindowTextW(dialog, text, 512);
    self->title = text;
    HWND readOnly = ::GetDlgItem(dialog, 0x410 /* "Open as read-only" */);
    self->readOnlyBoxShown = readOnly && ::IsWindowVisible(readOnly);
    HWND types = ::GetDlgItem(dialog, 0x470);
    int count = static_cast<int>(::SendMessageW(types, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      ::SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      self->filters.push_back(text);
    }
    wchar_t folder[MAX_PATH] = {};
    ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    self->directoryShown = folder;
    ::SendMessageW(dialog, CDM_SETCONTROLTEXT, 0x47C /* file name combo box */,
                   reinterpret_cast<LPARAM>(self->typedName.c_str()));
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
};
DialogObserver* DialogObserver::current = nullptr;

std::wstring WithSlash(std::wstring d) {
  if (!d.empty() && d.back() != L'\\') d += L'\\';
  return d;
}

TEST_F(SettingPageWindowsTest, TheRealDialogIsASaveDialogForWavFilesStartingInTheCurrentDirectory) {
  // Start elsewhere than the program's directory: the dialog opens in the current
  // directory (".\"), and the page goes back to the program's directory afterwards.
  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  std::wstring folder = WithSlash(temp) + L"settings-sound-dialog\\";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  ::SetCurrentDirectoryW(folder.c_str());

  DialogObserver observer;
  observer.typedName = L"tap";
  DialogObserver::current = &observer;
  UINT_PTR timer = ::SetTimer(nullptr, 0, 100, DialogObserver::Tick);
  std::optional<std::wstring> chosen = ShowSoundFileDialog(nullptr);
  ::KillTimer(nullptr, timer);
  DialogObserver::current = nullptr;

  ASSERT_TRUE(observer.seen);
  ASSERT_TRUE(chosen.has_value());
  // A save dialog accepts a name that does not exist, and adds no extension of its own.
  EXPECT_EQ(*chosen, folder + L"tap");
  EXPECT_EQ(observer.title, L"Save As");
  EXPECT_FALSE(observer.readOnlyBoxShown);
  EXPECT_EQ(observer.filters, (std::vector<std::wstring>{L"wav File (*.wav)"}));
  EXPECT_EQ(WithSlash(observer.directoryShown), folder);
}

}  // namespace
