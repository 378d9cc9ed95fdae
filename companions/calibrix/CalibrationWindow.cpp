#include "CalibrationWindow.h"

#include <windowsx.h>

#include "companions/common/CompanionText.h"
#include "companions/common/ControllerWrites.h"
#include "companions/common/ExitCodes.h"
#include "controller/ControllerOperations.h"
#include "companions/common/InterruptedWrites.h"

using namespace calibrix;
using companion::SharedText;
using companion::Text;

namespace {

const wchar_t kSection[] = L"CALIBRIX";

// The procedure's name, as Zentrova's buttons show it.
std::wstring ProcedureName(Procedure procedure) {
  switch (procedure) {
    case Procedure::FourPointCalibration:
      return Text(L"COMPESATION_PAGE", L"IDC_PTS9");
    case Procedure::NinePointLinearization:
      return Text(L"GENERAL_PAGE", L"IDC_CALIB_4");
    case Procedure::TwentyFivePointLinearization:
      break;
  }
  return Text(L"COMPESATION_PAGE", L"IDC_PTS25");
}

// The texts' bands, in percent of the display's height. The targets sit on the grid lines
// at 10, 30, 50, 70 and 90 %: the texts keep to the gaps between 30 and 50 % and between
// 50 and 70 %, so that none covers a target (or the line of the grid that a target is on).
struct TextBand {
  int topPercent, bottomPercent;
};
constexpr TextBand kProcedureBand{33, 37};
constexpr TextBand kProgressBand{37, 41};
constexpr TextBand kResultBand{37, 45};  // drawn opaque over the grids it explains
constexpr TextBand kTooFarBand{41, 46};
constexpr TextBand kEscapeHintBand{58, 62};
constexpr TextBand kPointerHintBand{62, 67};
// Off the display's side edges, where a panel's bezel may cover it.
constexpr int kTextSideInset = 20;

RECT Band(const RECT& client, TextBand band) {
  const int h = client.bottom - client.top;
  return {client.left + kTextSideInset, client.top + h * band.topPercent / 100, client.right - kTextSideInset,
          client.top + h * band.bottomPercent / 100};
}

}  // namespace

const MessageMap CCalibrationWindow::messageMap{
    &CFullScreenWindow::messageMap,
    {
        OnMessageEntry(WM_LBUTTONDOWN, &CCalibrationWindow::OnLeftButtonDown),
        OnMessageEntry(WM_LBUTTONUP, &CCalibrationWindow::OnLeftButtonUp),
    }};

CCalibrationWindow::CCalibrationWindow(const CalibrixOptions& options, const Table& start)
    : m_options(options), m_start(start), m_points(MeasuredPoints(options.procedure)) {
  // A long touch may become a right click through the controller's automatic right
  // click: that must not end a calibration.
  m_rightClickEnds = false;
}

BOOL CCalibrationWindow::Create(const RECT& display) {
  m_width = display.right - display.left;
  m_height = display.bottom - display.top;
  if (!CFullScreenWindow::Create(Text(kSection, L"TITLE"), display)) return FALSE;
  m_rawTouches = OpenRawTouches(m_options.controller, [this](UnitPoint raw) {
    if (m_showingResult)
      Finish(companion::kExitDone);  // a touch on the result, as a click on it
    else
      Measure(raw);
  });
  return TRUE;
}

POINT CCalibrationWindow::TargetOf(int point) const {
  return {UnitsToPixel(GridLineUnits(point % kGridLines), m_width),
          UnitsToPixel(GridLineUnits(point / kGridLines), m_height)};
}

LRESULT CCalibrationWindow::OnLeftButtonDown(WPARAM, LPARAM) {
  m_pressed = m_rawTouches == nullptr;
  return 0;
}

LRESULT CCalibrationWindow::OnLeftButtonUp(WPARAM, LPARAM lParam) {
  // A lift without a press in this window (the end of the touch that started us) is not
  // a measurement.
  if (!m_pressed) return 0;
  m_pressed = false;
  if (m_showingResult) {
    Finish(companion::kExitDone);
    return 0;
  }
  Measure({PixelToUnits(GET_X_LPARAM(lParam), m_width), PixelToUnits(GET_Y_LPARAM(lParam), m_height)});
  return 0;
}

void CCalibrationWindow::Measure(UnitPoint raw) {
  if (m_showingResult || Confirming() || m_next >= m_points.size()) return;
  const int point = m_points[m_next];
  const POINT target = TargetOf(point);
  m_refused =
      !CloseEnough(target.x, target.y, UnitsToPixel(raw.x, m_width), UnitsToPixel(raw.y, m_height), m_width, m_height);
  if (!m_refused) {
    m_measured[point] = raw;
    ++m_next;
  }
  Invalidate(FALSE);
  if (m_next == m_points.size()) Complete();
}

void CCalibrationWindow::Complete() {
  m_result = CompleteTable(m_start, m_options.procedure, m_measured);
  if (!m_options.save) {
    m_showingResult = true;
    Invalidate(FALSE);
    return;
  }
  Write();
}

void CCalibrationWindow::Write() {
  const std::vector<uint16_t> words = TableWords(m_result);
  if (!TableFromWords(words)) {
    FinishWrite(companion::WriteResult::NotAcknowledged, L"WRITE_FAILED");
    return;
  }
  const int controller = m_options.controller;
  // RAM holds the measuring mapping: back to the permanent block first, or the commit
  // after the table would make the zeroed edge compensation permanent too.
  if (m_rawTouches && ResetController(controller) != 1) {
    FinishWrite(companion::WriteResult::NotAcknowledged, L"WRITE_FAILED");
    return;
  }
  FinishWrite(companion::WriteWhole(controller, companion::WriteNotes::Default(),
                                    [&] {
                                      return companion::WriteSetting(controller, setting::Id::Linearization,
                                                                     std::vector<int>(words.begin(), words.end()));
                                    }),
              L"WRITE_FAILED");
}

void CCalibrationWindow::OnEscape() {
  // Once the result is shown there is nothing left to cancel.
  Finish(m_showingResult ? companion::kExitDone : companion::kExitCancelled);
}

void CCalibrationWindow::DrawTarget(HDC dc, POINT at) const {
  const int arm = m_height / 20 > 16 ? m_height / 20 : 16;
  HPEN pen = ::CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  ::MoveToEx(dc, at.x - arm, at.y, nullptr);
  ::LineTo(dc, at.x + arm + 1, at.y);
  ::MoveToEx(dc, at.x, at.y - arm, nullptr);
  ::LineTo(dc, at.x, at.y + arm + 1);
  ::Ellipse(dc, at.x - arm / 2, at.y - arm / 2, at.x + arm / 2 + 1, at.y + arm / 2 + 1);
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);
}

void CCalibrationWindow::DrawResult(HDC dc, const RECT& client) const {
  // The measured grid as the panel sees it, over the ideal one.
  HPEN ideal = ::CreatePen(PS_DOT, 1, RGB(160, 160, 160));
  HPEN measured = ::CreatePen(PS_SOLID, 2, RGB(0, 90, 200));
  auto pixel = [this](const UnitPoint& p) { return POINT{UnitsToPixel(p.x, m_width), UnitsToPixel(p.y, m_height)}; };
  const Table neutral = NeutralTable();
  for (int pass = 0; pass < 2; ++pass) {
    const Table& table = pass == 0 ? neutral : m_result;
    HGDIOBJ old = ::SelectObject(dc, pass == 0 ? ideal : measured);
    for (int line = 0; line < kGridLines; ++line) {
      POINT row[kGridLines], column[kGridLines];
      for (int i = 0; i < kGridLines; ++i) {
        row[i] = pixel(table[line * kGridLines + i]);
        column[i] = pixel(table[i * kGridLines + line]);
      }
      ::Polyline(dc, row, kGridLines);
      ::Polyline(dc, column, kGridLines);
    }
    ::SelectObject(dc, old);
  }
  ::DeleteObject(ideal);
  ::DeleteObject(measured);
  DrawCentred(dc, Text(kSection, L"RESULT"), Band(client, kResultBand), m_textFont, RGB(0, 0, 0), true);
}

void CCalibrationWindow::Draw(HDC dc, const RECT& client) {
  if (m_showingResult) DrawResult(dc, client);
  DrawCentred(dc, ProcedureName(m_options.procedure), Band(client, kProcedureBand), m_textFont, RGB(0, 0, 0),
              m_showingResult);
  if (m_showingResult) return;
  DrawTarget(dc, TargetOf(m_points[m_next]));
  DrawCentred(dc, Text(kSection, L"PROGRESS", {std::to_wstring(m_next + 1), std::to_wstring(m_points.size())}),
              Band(client, kProgressBand), m_textFont, RGB(0, 0, 0));
  if (m_refused) DrawCentred(dc, Text(kSection, L"TOO_FAR"), Band(client, kTooFarBand), m_textFont, RGB(200, 0, 0));
  DrawCentred(dc, SharedText(L"ESC_HINT"), Band(client, kEscapeHintBand), m_textFont, RGB(110, 110, 110));
  if (!m_rawTouches)
    DrawCentred(dc, Text(kSection, L"POINTER_HINT"), Band(client, kPointerHintBand), m_textFont, RGB(110, 110, 110));
}
