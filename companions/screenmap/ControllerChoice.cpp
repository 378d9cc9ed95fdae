#include "ControllerChoice.h"

#include <algorithm>

#include "companions/common/CompanionText.h"
#include "controller/ControllerOperations.h"
#include "companions/common/ControllerWrites.h"
#include "companions/common/ExitCodes.h"

using companion::SharedText;
using companion::Text;

namespace {

const wchar_t kSection[] = L"SCREENMAP";
constexpr UINT kFirstButton = 100;
constexpr int kMaxButtons = 16;
constexpr int kButtonsPerRow = 4;

// "NAME", "firmware", "Now on display n" on three lines.
std::wstring Caption(int index) {
  wchar_t name[20] = {};
  wchar_t firmware[8] = {};
  ReadControllerName(index, name);
  GetFirmwareVersionText(index, firmware);
  const int screen = ReadScreenNumber(index);
  const std::wstring where =
      screen >= 0 ? Text(kSection, L"ASSIGNED", {std::to_wstring(screen + 1)}) : Text(kSection, L"NOT_ASSIGNED");
  return std::wstring(name) + L"\n" + firmware + L"\n" + where;
}

}  // namespace

const MessageMap CControllerChoiceWindow::messageMap{
    &CFullScreenWindow::messageMap,
    {
        OnCommandRangeEntry(BN_CLICKED, kFirstButton, kFirstButton + kMaxButtons - 1,
                            &CControllerChoiceWindow::OnControllerButton),
    }};

CControllerChoiceWindow::CControllerChoiceWindow(int display) : m_display(display) {}

BOOL CControllerChoiceWindow::Create(const RECT& rect, int controllers) {
  if (!CFullScreenWindow::Create(Text(kSection, L"TITLE"), rect)) return FALSE;
  const int count = std::min(controllers, kMaxButtons);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // Finger-sized: at least 1.5 cm high on any usual display, and room for three lines.
  const int buttonHeight = std::max(96, height / 7);
  const int columns = std::min(count, kButtonsPerRow);
  const int gap = std::max(12, width / 60);
  const int buttonWidth = std::min(420, (width - gap * (columns + 1)) / std::max(columns, 1));
  const int rows = (count + kButtonsPerRow - 1) / kButtonsPerRow;
  const int top = height * 58 / 100;
  for (int i = 0; i < count; ++i) {
    const int row = i / kButtonsPerRow, column = i % kButtonsPerRow;
    const int inRow = std::min(kButtonsPerRow, count - row * kButtonsPerRow);
    const int left = (width - inRow * buttonWidth - (inRow - 1) * gap) / 2 + column * (buttonWidth + gap);
    const int y = top + row * (buttonHeight + gap) - (rows - 1) * (buttonHeight + gap) / 2;
    const RECT place{left, y, left + buttonWidth, y + buttonHeight};
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    auto button = std::make_unique<CControllerButton>();
    if (!button->Create(Caption(i), style, place, this, kFirstButton + i)) return FALSE;
    button->SetFont(m_textFont);
    m_buttons.push_back(std::move(button));
  }
  // A single controller is the default: it has the focus, Enter assigns it. Of several,
  // none is chosen before the user moves the focus.
  if (count == 1) m_buttons.front()->SetFocus();
  m_touches = screenmap::WatchTouchedControllers([this](int index) {
    if (Confirming() || index < 0 || index >= static_cast<int>(m_buttons.size())) return;
    // The touch came from the panel on this display: a controller already assigned to it
    // is the answer as well, with nothing to write.
    if (ReadScreenNumber(index) == m_display - 1)
      FinishUnchanged();
    else
      OnControllerButton(kFirstButton + index);
  });
  return TRUE;
}

BOOL CControllerChoiceWindow::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && !Confirming() && !m_buttons.empty()) {
    int step = 0;
    switch (msg->wParam) {
      case VK_TAB:
        step = ::GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
        break;
      case VK_LEFT:
      case VK_UP:
        step = -1;
        break;
      case VK_RIGHT:
      case VK_DOWN:
        step = 1;
        break;
    }
    if (step != 0) {
      MoveFocus(step);
      return TRUE;
    }
  }
  return CFullScreenWindow::PreTranslateMessage(msg);
}

int CControllerChoiceWindow::FocusedButton() const {
  const HWND focus = ::GetFocus();
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]->m_hWnd == focus) return static_cast<int>(i);
  return -1;
}

void CControllerChoiceWindow::MoveFocus(int step) {
  const int count = static_cast<int>(m_buttons.size());
  const int focused = FocusedButton();
  const int next = focused < 0 ? (step > 0 ? 0 : count - 1) : ((focused + step) % count + count) % count;
  m_buttons[next]->SetFocus();
}

void CControllerChoiceWindow::OnEnter() {
  const int focused = FocusedButton();
  if (focused >= 0)
    OnControllerButton(kFirstButton + focused);
  else if (m_buttons.size() == 1)
    OnControllerButton(kFirstButton);
}

void CControllerChoiceWindow::OnControllerButton(UINT id) {
  const int index = static_cast<int>(id - kFirstButton);
  const companion::WriteResult written = companion::ControllerAnswers(index)
                                             ? companion::WriteSetting(index, setting::Id::Display, {m_display - 1})
                                             : companion::WriteResult::NotAcknowledged;
  FinishWrite(written, L"CONTROLLER_SILENT");
}

void CControllerChoiceWindow::Draw(HDC dc, const RECT& client) {
  RECT number{client.left, client.top + (client.bottom - client.top) * 5 / 100, client.right,
              client.top + (client.bottom - client.top) * 40 / 100};
  DrawCentred(dc, std::to_wstring(m_display), number, m_largeFont, RGB(0, 70, 160));
  RECT prompt{client.left + 20, number.bottom, client.right - 20, client.top + (client.bottom - client.top) * 48 / 100};
  DrawCentred(dc, Text(kSection, m_touches ? L"TOUCH_PROMPT" : L"PROMPT"), prompt, m_textFont, RGB(0, 0, 0));
  RECT hint{client.left, client.bottom - (client.bottom - client.top) * 8 / 100, client.right,
            client.bottom - (client.bottom - client.top) * 3 / 100};
  DrawCentred(dc, SharedText(L"ESC_HINT"), hint, m_textFont, RGB(110, 110, 110));
}
