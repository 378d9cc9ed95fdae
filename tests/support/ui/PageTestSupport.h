// Shared by the page tests under Wine: windows to host pages, processing what is waiting,
// painting, the user's actions on controls as window messages, reading control states
// back, and language text files for a test.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/Framework.h"

namespace pagetest {

// Directory of the running test program, ending with a backslash.
std::wstring ProgramDir();

// A top-level window to host a page, destroyed with the object. Shown by default; a
// hidden one saves the seconds Wine spends on showing a window without a window manager.
class HostWindow {
 public:
  explicit HostWindow(bool visible = true);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  CWnd& Wnd() { return m_wnd; }

 private:
  CWnd m_wnd;
};

// One visible top-level window for every page of the test program, never destroyed: Wine
// waits for the X server whenever a top-level window is shown or destroyed, a child costs
// nothing.
CWnd& SharedHostWindow();

// Processes what is waiting (posted messages, paints) for the calling thread.
void Pump();
// Lets a pending invalidation paint now (nothing happens when none is pending).
void PaintNow(HWND window);
// Processes what is waiting, then lets a pending invalidation paint.
void PumpAndPaint(HWND window);
// Invalidates the whole window and lets it paint now.
void Repaint(HWND window);
bool PaintPending(HWND window);

// User actions on the control `id` of `page`.
// A mouse click on a button, as the button itself handles it (check boxes and radio
// buttons change their state, then the page hears BN_CLICKED).
void Click(HWND page, int id);
// The page hears BN_CLICKED without the button changing (for hidden buttons).
void Command(HWND page, int id);
// The user drags the thumb of track bar `id` to `position` and lets go; the page's answer.
LRESULT ReleaseTrack(HWND page, int id, int position);
// The user picks `item` of a combo box (the page hears CBN_SELCHANGE).
void ChooseItem(HWND page, int comboId, int item);
// Selects a row as a click on it does (the list view notifies its parent).
void SelectListRow(HWND list, int row);

// Control states.
bool Checked(HWND page, int id);
bool Enabled(HWND page, int id);
bool Visible(HWND page, int id);  // its own WS_VISIBLE style, whatever its parents
int TrackPosition(HWND page, int id);
int TrackRangeMin(HWND page, int id);
int TrackRangeMax(HWND page, int id);
int ComboSelection(HWND page, int comboId);
std::wstring Text(HWND window);
std::wstring ControlText(HWND page, int id);

// The same for a page object.
inline void Click(CWnd& page, int id) { Click(page.m_hWnd, id); }
inline LRESULT ReleaseTrack(CWnd& page, int id, int position) { return ReleaseTrack(page.m_hWnd, id, position); }
inline void ChooseItem(CWnd& page, int comboId, int item) { ChooseItem(page.m_hWnd, comboId, item); }
inline bool Checked(CWnd& page, int id) { return Checked(page.m_hWnd, id); }
inline bool Enabled(CWnd& page, int id) { return Enabled(page.m_hWnd, id); }
inline int TrackPosition(CWnd& page, int id) { return TrackPosition(page.m_hWnd, id); }
inline int ComboSelection(CWnd& page, int comboId) { return ComboSelection(page.m_hWnd, comboId); }
inline std::wstring ControlText(CWnd& page, int id) { return ControlText(page.m_hWnd, id); }
inline void PumpAndPaint(CWnd& page) { PumpAndPaint(page.m_hWnd); }

// List views: every cell's text, row by row; column widths, headings and count.
std::vector<std::vector<std::wstring>> Rows(HWND list);
int ColumnWidth(HWND list, int column);
std::wstring ColumnHeading(HWND list, int column);
int ColumnCount(HWND list);
// The colour on screen at a point of the list's row (the right end of its first three
// columns, away from any text).
COLORREF RowBackground(HWND list, int row);

// Writes a UTF-16 file of lines ("[SECTION]", "KEY=text") into the temporary directory,
// named after this process and `name`; returns its path.
std::wstring WriteTempFile(const std::wstring& name, const std::vector<std::wstring>& lines);
// Makes `path` the current language text file and creates UiFont if there is none.
void UseLanguageFile(const std::wstring& path);
// Both: writes the lines as a language file and makes it the current one; returns its path.
std::wstring UseLanguageFile(const std::wstring& name, const std::vector<std::wstring>& lines);

}  // namespace pagetest
