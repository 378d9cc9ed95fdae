#include "pages/compensation/CompesationPage.h"

#include "pages/base/AppState.h"
#include "pages/base/SettingWrite.h"
#include "controller/CommandLines.h"
#include "controller/Companions.h"
#include "pages/compensation/CompensationRules.h"
#include "rules/SettingExchange.h"
#include "controller/ControllerOperations.h"
#include "framework/Framework.h"
#include "controller/SystemProbes.h"
#include "text/UiFont.h"
#include "text/UiText.h"
#include "res/resource.h"
#include "sensilink.h"

using namespace compensation;
using namespace setting;

namespace {

constexpr const wchar_t* kSection = L"COMPESATION_PAGE";

struct TextControl {
  int id;
  const wchar_t* section;
  const wchar_t* key;
};

// In the order the texts are applied.
constexpr TextControl kTextControls[] = {
    {IDC_COMPESATION_STATIC, kSection, L"IDC_COMPESATION_STATIC"},
    {IDC_SENSITIVITY_STATIC, kSection, L"IDC_SENSITIVITY_STATIC"},
    {IDC_UP_EDGE, kSection, L"IDC_UP_EDGE"},
    {IDC_LEFT_EDGE, kSection, L"IDC_LEFT_EDGE"},
    {IDC_RIGHT_EDGE, kSection, L"IDC_RIGHT_EDGE"},
    {IDC_BOTTOM_EDGE, kSection, L"IDC_BOTTOM_EDGE"},
    {IDC_CALIB_4, L"GENERAL_PAGE", L"IDC_CALIB_4"},
    {IDC_PTS25, kSection, L"IDC_PTS25"},
    {IDC_LARGE_BTN1, kSection, L"IDC_LARGE_BTN1"},
    {IDC_LARGE_BTN2, kSection, L"IDC_LARGE_BTN2"},
    {IDC_LARGE_BTN3, kSection, L"IDC_LARGE_BTN3"},
    {IDC_LARGE_BTN4, kSection, L"IDC_LARGE_BTN4"},
    {IDC_SMALL_BTN1, kSection, L"IDC_SMALL_BTN1"},
    {IDC_SMALL_BTN2, kSection, L"IDC_SMALL_BTN2"},
    {IDC_SMALL_BTN3, kSection, L"IDC_SMALL_BTN3"},
    {IDC_SMALL_BTN4, kSection, L"IDC_SMALL_BTN4"},
    {IDC_HID_MODE_STATIC, kSection, L"IDC_HID_MODE_STATIC"},
    {IDC_AUTO_HID, kSection, L"IDC_AUTO_HID"},
    {IDC_DIGITIZER_HID, kSection, L"IDC_DIGITIZER_HID"},
    {IDC_MOUSE_HID, kSection, L"IDC_MOUSE_HID"},
};

// Controls that take the font and keep their template texts.
constexpr int kFontOnlyControls[] = {
    IDC_UP_EDGE_MIN,    IDC_UP_EDGE_MAX,     IDC_LEFT_EDGE_MIN,   IDC_LEFT_EDGE_MAX,     IDC_RIGHT_EDGE_MIN,
    IDC_RIGHT_EDGE_MAX, IDC_BOTTOM_EDGE_MIN, IDC_BOTTOM_EDGE_MAX, IDC_SENSITIVITY_COMBO,
};

}  // namespace

const wchar_t* const CCompesationPage::kAdministratorMessage =
    L"Please enter \"Administrator privilege\" account.\n"
    L"To install filter driver properly.\n"
    L"Login \"Administrator privilege\" account and run this again.";
const wchar_t* const CCompesationPage::kAdministratorCaption = L"Message";

const CCompesationPage::Edge CCompesationPage::kTop{IDC_TRACK_UP_EDGE, Id::EdgeTop, &CCompesationPage::m_topEdge,
                                                    &CCompesationPage::m_topTrack};
const CCompesationPage::Edge CCompesationPage::kLeft{IDC_TRACK_LEFT_EDGE, Id::EdgeLeft, &CCompesationPage::m_leftEdge,
                                                     &CCompesationPage::m_leftTrack};
const CCompesationPage::Edge CCompesationPage::kRight{IDC_TRACK_RIGHT_EDGE, Id::EdgeRight,
                                                      &CCompesationPage::m_rightEdge, &CCompesationPage::m_rightTrack};
const CCompesationPage::Edge CCompesationPage::kBottom{
    IDC_TRACK_BOTTOM_EDGE, Id::EdgeBottom, &CCompesationPage::m_bottomEdge, &CCompesationPage::m_bottomTrack};

const MessageMap CCompesationPage::messageMap{
    &CTabPage::messageMap,
    {OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_TRACK_UP_EDGE, &CCompesationPage::OnTopReleased),
     OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_TRACK_LEFT_EDGE, &CCompesationPage::OnLeftReleased),
     OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_TRACK_RIGHT_EDGE, &CCompesationPage::OnRightReleased),
     OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_TRACK_BOTTOM_EDGE, &CCompesationPage::OnBottomReleased),
     OnCommandEntry(BN_CLICKED, IDC_SMALL_BTN1, &CCompesationPage::OnTopSmaller),
     OnCommandEntry(BN_CLICKED, IDC_SMALL_BTN2, &CCompesationPage::OnLeftSmaller),
     OnCommandEntry(BN_CLICKED, IDC_SMALL_BTN3, &CCompesationPage::OnRightSmaller),
     OnCommandEntry(BN_CLICKED, IDC_SMALL_BTN4, &CCompesationPage::OnBottomSmaller),
     OnCommandEntry(BN_CLICKED, IDC_LARGE_BTN1, &CCompesationPage::OnTopLarger),
     OnCommandEntry(BN_CLICKED, IDC_LARGE_BTN2, &CCompesationPage::OnLeftLarger),
     OnCommandEntry(BN_CLICKED, IDC_LARGE_BTN3, &CCompesationPage::OnRightLarger),
     OnCommandEntry(BN_CLICKED, IDC_LARGE_BTN4, &CCompesationPage::OnBottomLarger),
     OnMessageEntry(WM_PAINT, &CCompesationPage::OnPaint),
     OnCommandEntry(BN_CLICKED, IDC_CALIB_4, &CCompesationPage::OnNinePoints),
     OnCommandEntry(BN_CLICKED, IDC_PTS25, &CCompesationPage::OnTwentyFivePoints),
     OnCommandEntry(CBN_SELCHANGE, IDC_SENSITIVITY_COMBO, &CCompesationPage::OnSensitivityChanged),
     OnCommandEntry(BN_CLICKED, IDC_DIGITIZER_HID, &CCompesationPage::OnDigitizerHid),
     OnCommandEntry(BN_CLICKED, IDC_MOUSE_HID, &CCompesationPage::OnMouseHid),
     OnCommandEntry(BN_CLICKED, IDC_AUTO_HID, &CCompesationPage::OnAutoHid),
     EndOfMessageMap()}};

CCompesationPage::CCompesationPage(CWnd* parent)
    : CTabPage(IDD_COMPESATION_PAGE, parent), m_senseLevel(kInitialSenseLevel) {}

void CCompesationPage::DoDataExchange(CDataExchange* pDX) {
  CTabPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TRACK_UP_EDGE, m_topTrack);
  DDX_Control(pDX, IDC_TRACK_LEFT_EDGE, m_leftTrack);
  DDX_Control(pDX, IDC_TRACK_RIGHT_EDGE, m_rightTrack);
  DDX_Control(pDX, IDC_TRACK_BOTTOM_EDGE, m_bottomTrack);
  DDX_Control(pDX, IDC_SENSITIVITY_COMBO, m_sensitivityCombo);
}

// The sensitivity items come from the template's initial data, which the framework runs
// before this.
BOOL CCompesationPage::OnInitDialog() {
  CTabPage::OnInitDialog();
  UpdateGUILanguage();
  for (CSliderCtrl* track : {&m_topTrack, &m_leftTrack, &m_rightTrack, &m_bottomTrack})
    track->SetRange(kEdgeMinPosition, kEdgeMaxPosition);
  RefreshFromController();
  return TRUE;
}

void CCompesationPage::UpdateGUILanguage() {
  for (const TextControl& c : kTextControls) ApplyUiText(m_hWnd, c.id, c.section, c.key, true);
  for (int id : kFontOnlyControls) SetItemFont(id, UiFont);
}

// ---- Controller state -------------------------------------------------------------

namespace {
void ApplyCheck(CDialog& page, int id, Change change) {
  // A radio the view keeps stays as it is when its partner is checked.
  if (change != Change::Keep) page.CheckButtonAlone(id, change == Change::On);
}
void ApplyEnable(CDialog& page, int id, Change change) {
  if (change != Change::Keep) page.EnableItem(id, change == Change::On);
}
void ApplyView(CDialog& page, const HidView& view) {
  ApplyCheck(page, IDC_MOUSE_HID, view.mouseCheck);
  ApplyCheck(page, IDC_DIGITIZER_HID, view.digitizerCheck);
  ApplyCheck(page, IDC_AUTO_HID, view.autoCheck);
  ApplyEnable(page, IDC_MOUSE_HID, view.mouseEnable);
  ApplyEnable(page, IDC_DIGITIZER_HID, view.digitizerEnable);
  ApplyEnable(page, IDC_AUTO_HID, view.autoEnable);
}
}  // namespace

void CCompesationPage::RefreshFromController() {
  const int n = CurrentControllerNumber;
  m_topEdge = m_bottomEdge = m_rightEdge = m_leftEdge = 0;
  WithCurrentController([this](int controller) {
    m_topEdge = EdgeWordFromRead(ReadSetting(RowOf(Id::EdgeTop), controller));
    m_bottomEdge = EdgeWordFromRead(ReadSetting(RowOf(Id::EdgeBottom), controller));
    m_rightEdge = EdgeWordFromRead(ReadSetting(RowOf(Id::EdgeRight), controller));
    m_leftEdge = EdgeWordFromRead(ReadSetting(RowOf(Id::EdgeLeft), controller));
    m_senseLevel = SenseLevelFromRead(ReadSetting(RowOf(Id::Sensitivity), controller));
  });

  const int versionClass = QueryVersionClass();
  if (n > 0) AutoSetTouchMode();
  if (RefreshReadsAutoFlag(n, versionClass)) m_autoHidFlag = static_cast<uint16_t>(GetAutoSetHidReg());
  const int reportId = RefreshReadsReportId(n, versionClass, m_autoHidFlag) ? ReadReportId(n - 1) : kHidModeNone;
  const HidView view = DecideHidView(n, versionClass, m_autoHidFlag, reportId);
  m_hidMode = view.hidMode;
  ApplyView(*this, view);

  m_topTrack.SetPos(EdgeWordToPosition(m_topEdge));
  m_leftTrack.SetPos(EdgeWordToPosition(m_leftEdge));
  m_rightTrack.SetPos(EdgeWordToPosition(m_rightEdge));
  m_bottomTrack.SetPos(EdgeWordToPosition(m_bottomEdge));
  m_sensitivityCombo.SetCurSel(SenseLevelToItem(m_senseLevel));
}

uint16_t CCompesationPage::SenseLevelFromRead(int readResult) { return static_cast<uint16_t>(readResult & 0xFFFF); }

void CCompesationPage::WriteEdge(const Edge& edge, int item, std::optional<uint16_t> word) {
  SettingWrite(*this, RowOf(edge.setting), word, [this, &edge](int held) { this->*edge.word = EdgeWordFromRead(held); })
      .Disabling({item})
      .Run();
}

LRESULT CCompesationPage::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  RefreshFromController();
  return 0;
}

void CCompesationPage::RepaintNow() {
  CPaintDC dc(this);
  RefreshFromController();
}

// ---- Edge compensation ------------------------------------------------------------

void CCompesationPage::OnEdgeReleased(const Edge& edge) {
  WriteEdge(edge, edge.track, EdgePositionToWord((this->*edge.slider).GetPos()));
}

void CCompesationPage::OnEdgeStep(const Edge& edge, int button, bool larger) {
  WriteEdge(edge, button, EdgeStepWord(larger ? EdgeStep::Larger : EdgeStep::Smaller, (this->*edge.slider).GetPos()));
}

void CCompesationPage::OnTopSmaller() { OnEdgeStep(kTop, IDC_SMALL_BTN1, false); }
void CCompesationPage::OnLeftSmaller() { OnEdgeStep(kLeft, IDC_SMALL_BTN2, false); }
void CCompesationPage::OnRightSmaller() { OnEdgeStep(kRight, IDC_SMALL_BTN3, false); }
void CCompesationPage::OnBottomSmaller() { OnEdgeStep(kBottom, IDC_SMALL_BTN4, false); }
void CCompesationPage::OnTopLarger() { OnEdgeStep(kTop, IDC_LARGE_BTN1, true); }
void CCompesationPage::OnLeftLarger() { OnEdgeStep(kLeft, IDC_LARGE_BTN2, true); }
void CCompesationPage::OnRightLarger() { OnEdgeStep(kRight, IDC_LARGE_BTN3, true); }
void CCompesationPage::OnBottomLarger() { OnEdgeStep(kBottom, IDC_LARGE_BTN4, true); }

// ---- Sensitivity ------------------------------------------------------------------

void CCompesationPage::OnSensitivityChanged() {
  const int item = m_sensitivityCombo.GetCurSel();
  SettingWrite(*this, RowOf(Id::Sensitivity), ItemToSenseLevel(item),
               [this](int held) { m_senseLevel = SenseLevelFromRead(held); })
      .Disabling({IDC_SENSITIVITY_COMBO})
      .Run();
}

// ---- HID mode ---------------------------------------------------------------------

// The clicked radio's mode for the current controller (the automatic HID mode sets it
// itself); with no controller the click is undone.
void CCompesationPage::ChooseHidMode(int clicked, int other, short mode) {
  if (const std::optional<int> controller = CurrentControllerIndex()) {
    CheckButton(other, false);
    WriteAndKeep(RowOf(Id::HidMode), *controller, mode);
  } else {
    CheckButton(clicked, false);
  }
}

void CCompesationPage::OnDigitizerHid() {
  ChooseHidMode(IDC_DIGITIZER_HID, IDC_MOUSE_HID, kHidModeDigitizer);
  Invalidate(TRUE);
}

void CCompesationPage::OnMouseHid() {
  ChooseHidMode(IDC_MOUSE_HID, IDC_DIGITIZER_HID, kHidModeMouse);
  // The HID filter driver must serve every HID controller.
  if (ScanHidStatus != 0 && GetHIDTouchPanels() != FilterDriverInstallNumber()) {
    if (QueryUserIsAdministrator())
      StartHidSetup();
    else
      ShowMessageBox(kAdministratorMessage, kAdministratorCaption, MB_OK);
  }
  Invalidate(TRUE);
}

void CCompesationPage::OnAutoHid() {
  const Exchanged changed = Exchange(RowOf(Id::HidAuto), kNoController, IsItemChecked(IDC_AUTO_HID) ? 1 : 0);
  m_autoHidFlag = static_cast<uint16_t>(changed.readBack);
  ApplyView(*this, AutoClickedView(m_autoHidFlag));
  Invalidate(TRUE);
}

// ---- Linearization ----------------------------------------------------------------

void CCompesationPage::RunLinearization(int button, bool twentyFivePoints) {
  EnableItem(button, false);
  StartCalibrix(
      twentyFivePoints ? CalibrixCommand::TwentyFivePointLinearization : CalibrixCommand::NinePointLinearization,
      CurrentControllerNumber);
  EnableItem(button, true);
  RepaintNow();
}

void CCompesationPage::OnNinePoints() { RunLinearization(IDC_CALIB_4, false); }
void CCompesationPage::OnTwentyFivePoints() { RunLinearization(IDC_PTS25, true); }

// ---- Probes -----------------------------------------------------------------------

int CCompesationPage::QueryVersionClass() { return GetWindowsVersionClass(); }
int CCompesationPage::QueryUserIsAdministrator() { return IsUserAdministrator(); }
void CCompesationPage::StartHidSetup() { RunHidSetup(); }
int CCompesationPage::ShowMessageBox(const wchar_t* text, const wchar_t* caption, UINT type) {
  return ::MessageBoxW(m_hWnd, text, caption, type);
}
