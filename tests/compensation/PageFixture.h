// Shared by the Compensation page tests: a visible host window for the page, a page
// whose system probes and message box the test decides, a language file, and ways to
// click, release and repaint as a user's actions would.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "pages/compensation/CompesationPage.h"

namespace comptest {

// The probes and the message box of the page, chosen by the test.
class ProbedPage : public CCompesationPage {
public:
    int versionClass = 2006;
    int administrator = 0;
    bool realHidSetup = false;  // false: only count the starts

    int hidSetups = 0;
    struct Message {
        HWND owner;
        std::wstring text;
        std::wstring caption;
        UINT type;
    };
    std::vector<Message> messages;

protected:
    int QueryVersionClass() override { return versionClass; }
    int QueryUserIsAdministrator() override { return administrator; }
    void StartHidSetup() override
    {
        ++hidSetups;
        if (realHidSetup) CCompesationPage::StartHidSetup();
    }
    int ShowMessageBox(const wchar_t* text, const wchar_t* caption, UINT type) override
    {
        messages.push_back({m_hWnd, text, caption, type});
        return IDOK;
    }
};

// A visible top-level window to host pages, one for the whole process (destroying a
// shown top-level window costs Wine a long wait without a window manager).
class HostWindow {
public:
    CWnd& Wnd();
};

// Writes a UTF-16 language file into the temporary directory and makes it the current
// one. `lines` are the file's lines ("[SECTION]", "KEY=text").
std::wstring UseLanguageFile(const std::wstring& name, const std::vector<std::wstring>& lines);
// The English texts of the page and the Advance dialog.
std::vector<std::wstring> EnglishTexts();

// Processes what is waiting (posted messages, paints) for the calling thread.
void Pump();
// Lets the page repaint now (its refresh runs inside WM_PAINT).
void Repaint(CWnd& page);

// User actions.
void Click(CWnd& page, int buttonId);
void ReleaseTrack(CWnd& page, int trackId, int position);
void ChooseItem(CWnd& page, int comboId, int item);

// Control states.
int TrackPosition(CWnd& page, int trackId);
bool Checked(CWnd& page, int id);
bool Enabled(CWnd& page, int id);
int ComboSelection(CWnd& page, int comboId);
std::wstring ControlText(CWnd& page, int id);

}  // namespace comptest
