#include "pages/compensation/CompesationPage.h"

#include <commctrl.h>

#include <cstring>
#include <string>

#include "app/AppState.h"
#include "controller/CommandLines.h"
#include "controller/Companions.h"
#include "pages/compensation/CompensationRules.h"
#include "controller/ControllerOperations.h"
#include "framework/Framework.h"
#include "controller/SystemProbes.h"
#include "text/UiFont.h"
#include "text/UiText.h"
#include "res/resource.h"
#include "sensilink.h"

using namespace compensation;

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
};

// Controls that take the font and keep their template texts.
constexpr int kFontOnlyControls[] = {
    IDC_HID_MODE_STATIC, IDC_DIGITIZER_HID, IDC_MOUSE_HID, IDC_AUTO_HID,
    IDC_UP_EDGE_MIN, IDC_UP_EDGE_MAX, IDC_LEFT_EDGE_MIN, IDC_LEFT_EDGE_MAX,
    IDC_RIGHT_EDGE_MIN, IDC_RIGHT_EDGE_MAX, IDC_BOTTOM_EDGE_MIN, IDC_BOTTOM_EDGE_MAX,
    IDC_SENSITIVITY_COMBO,
};

constexpr int kEdgeTracks[] = {IDC_TRACK_UP_EDGE, IDC_TRACK_LEFT_EDGE, IDC_TRACK_RIGHT_EDGE,
                               IDC_TRACK_BOTTOM_EDGE};

// The template's initial data (resource type 240): records of control id (WORD), message
// (WORD), byte length (DWORD) and ANSI text with its terminator, ended by a zero id. The
// sensitivity combo box gets its items from there.
constexpr WORD kDialogInitType = 240;
constexpr WORD kInitAddString = 0x0403;  // CB_ADDSTRING in the records' numbering

void RunDialogInitData(HWND dialog, UINT templateId)
{
    HINSTANCE instance = FrameworkResourceInstance();
    HRSRC info = ::FindResourceW(instance, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(kDialogInitType));
    if (!info) return;
    HGLOBAL handle = ::LoadResource(instance, info);
    const BYTE* data = handle ? static_cast<const BYTE*>(::LockResource(handle)) : nullptr;
    if (!data) return;
    const DWORD size = ::SizeofResource(instance, info);
    DWORD at = 0;
    while (at + 2 <= size) {
        WORD id = 0, message = 0;
        DWORD length = 0;
        std::memcpy(&id, data + at, 2);
        if (id == 0 || at + 8 > size) break;
        std::memcpy(&message, data + at + 2, 2);
        std::memcpy(&length, data + at + 4, 4);
        at += 8;
        if (length > size - at) break;
        if (message == kInitAddString && length > 0) {
            std::string text(reinterpret_cast<const char*>(data + at), length);
            text.resize(std::strlen(text.c_str()));
            ::SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        at += length;
    }
}

}  // namespace

const wchar_t* const CCompesationPage::kAdministratorMessage =
    L"Please enter \"Administrator privilege\" account.\n"
    L"To install filter driver properly.\n"
    L"Login \"Administrator privilege\" account and run this again.";
const wchar_t* const CCompesationPage::kAdministratorCaption = L"Message";

const CCompesationPage::Edge CCompesationPage::kUp{IDC_TRACK_UP_EDGE, kUpEdgeParameter,
                                                  &CCompesationPage::m_upEdge};
const CCompesationPage::Edge CCompesationPage::kLeft{IDC_TRACK_LEFT_EDGE, kLeftEdgeParameter,
                                                    &CCompesationPage::m_leftEdge};
const CCompesationPage::Edge CCompesationPage::kRight{IDC_TRACK_RIGHT_EDGE, kRightEdgeParameter,
                                                     &CCompesationPage::m_rightEdge};
const CCompesationPage::Edge CCompesationPage::kBottom{IDC_TRACK_BOTTOM_EDGE, kBottomEdgeParameter,
                                                      &CCompesationPage::m_bottomEdge};

const MessageMap CCompesationPage::messageMap{ &CTabPage::messageMap, {
    OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_TRACK_UP_EDGE, &CCompesationPage::OnUpReleased),
    OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_TRACK_LEFT_EDGE, &CCompesationPage::OnLeftReleased),
    OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_TRACK_RIGHT_EDGE, &CCompesationPage::OnRightReleased),
    OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_TRACK_BOTTOM_EDGE, &CCompesationPage::OnBottomReleased),
    OnCommandEntry(BN_CLICKED, IDC_SMALL_BTN1, &CCompesationPage::OnUpSmaller),
    OnCommandEntry(BN_CLICKED, IDC_SMALL_BTN2, &CCompesationPage::OnLeftSmaller),
    OnCommandEntry(BN_CLICKED, IDC_SMALL_BTN3, &CCompesationPage::OnRightSmaller),
    OnCommandEntry(BN_CLICKED, IDC_SMALL_BTN4, &CCompesationPage::OnBottomSmaller),
    OnCommandEntry(BN_CLICKED, IDC_LARGE_BTN1, &CCompesationPage::OnUpLarger),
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
    EndOfMessageMap() } };

CCompesationPage::CCompesationPage(CWnd* parent)
    : CTabPage(IDD_COMPESATION_PAGE, parent), m_senseLevel(kInitialSenseLevel) {}

BOOL CCompesationPage::OnInitDialog()
{
    CTabPage::OnInitDialog();
    // The framework does not run a template's initial data; fill the combo box here
    // unless something already has.
    if (::SendDlgItemMessageW(m_hWnd, IDC_SENSITIVITY_COMBO, CB_GETCOUNT, 0, 0) <= 0)
        RunDialogInitData(m_hWnd, IDD_COMPESATION_PAGE);
    UpdateGUILanguage();
    for (int track : kEdgeTracks) {
        ::SendDlgItemMessageW(m_hWnd, track, TBM_SETRANGEMIN, FALSE, kEdgeMinPosition);
        ::SendDlgItemMessageW(m_hWnd, track, TBM_SETRANGEMAX, FALSE, kEdgeMaxPosition);
    }
    RefreshFromController();
    return TRUE;
}

void CCompesationPage::UpdateGUILanguage()
{
    for (const TextControl& c : kTextControls) ApplyUiText(m_hWnd, c.id, c.section, c.key, true);
    for (int id : kFontOnlyControls)
        ::SendDlgItemMessageW(m_hWnd, id, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont), MAKELPARAM(TRUE, 0));
}

// ---- Controller state -------------------------------------------------------------

void CCompesationPage::SetCheck(int id, bool checked)
{
    ::CheckDlgButton(m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CCompesationPage::Enable(int id, bool enabled)
{
    ::EnableWindow(GetDlgItem(id), enabled ? TRUE : FALSE);
}

namespace {
void ApplyCheck(HWND page, int id, Change change)
{
    // A radio the view keeps stays as it is when its partner is checked.
    if (change != Change::Keep)
        CButton::SetCheckAlone(::GetDlgItem(page, id), change == Change::On ? BST_CHECKED : BST_UNCHECKED);
}
void ApplyEnable(HWND page, int id, Change change)
{
    if (change != Change::Keep) ::EnableWindow(::GetDlgItem(page, id), change == Change::On ? TRUE : FALSE);
}
void ApplyView(HWND page, const HidView& view)
{
    ApplyCheck(page, IDC_MOUSE_HID, view.mouseCheck);
    ApplyCheck(page, IDC_DIGITIZER_HID, view.digitizerCheck);
    ApplyCheck(page, IDC_AUTO_HID, view.autoCheck);
    ApplyEnable(page, IDC_MOUSE_HID, view.mouseEnable);
    ApplyEnable(page, IDC_DIGITIZER_HID, view.digitizerEnable);
    ApplyEnable(page, IDC_AUTO_HID, view.autoEnable);
}
}  // namespace

void CCompesationPage::RefreshFromController()
{
    const int n = CurrentControllerNumber;
    if (n > 0) {
        m_upEdge = EdgeWordFromRead(ReadParameter(n - 1, kUpEdgeParameter));
        m_bottomEdge = EdgeWordFromRead(ReadParameter(n - 1, kBottomEdgeParameter));
        m_rightEdge = EdgeWordFromRead(ReadParameter(n - 1, kRightEdgeParameter));
        m_leftEdge = EdgeWordFromRead(ReadParameter(n - 1, kLeftEdgeParameter));
        m_senseLevel = static_cast<uint16_t>(ReadParameter(n - 1, kSenseLevelParameter) & 0xFFFF);
    } else {
        m_upEdge = m_bottomEdge = m_rightEdge = m_leftEdge = 0;
    }

    // HID state.
    const int versionClass = QueryVersionClass();
    if (n > 0) AutoSetTouchMode();
    if (RefreshReadsAutoFlag(n, versionClass))
        m_autoHidFlag = static_cast<uint16_t>(GetAutoSetHidReg());
    const int reportId = RefreshReadsReportId(n, versionClass, m_autoHidFlag) ? ReadReportId(n - 1) : kHidModeNone;
    const HidView view = DecideHidView(n, versionClass, m_autoHidFlag, reportId);
    m_hidMode = view.hidMode;
    ApplyView(m_hWnd, view);

    ::SendDlgItemMessageW(m_hWnd, IDC_TRACK_UP_EDGE, TBM_SETPOS, TRUE, EdgeWordToPosition(m_upEdge));
    ::SendDlgItemMessageW(m_hWnd, IDC_TRACK_LEFT_EDGE, TBM_SETPOS, TRUE, EdgeWordToPosition(m_leftEdge));
    ::SendDlgItemMessageW(m_hWnd, IDC_TRACK_RIGHT_EDGE, TBM_SETPOS, TRUE, EdgeWordToPosition(m_rightEdge));
    ::SendDlgItemMessageW(m_hWnd, IDC_TRACK_BOTTOM_EDGE, TBM_SETPOS, TRUE, EdgeWordToPosition(m_bottomEdge));
    ::SendDlgItemMessageW(m_hWnd, IDC_SENSITIVITY_COMBO, CB_SETCURSEL,
                          static_cast<WPARAM>(SenseLevelToItem(m_senseLevel)), 0);
}

LRESULT CCompesationPage::OnPaint(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    RefreshFromController();
    return 0;
}

void CCompesationPage::RepaintNow()
{
    CPaintDC dc(this);
    RefreshFromController();
}

// ---- Edge compensation ------------------------------------------------------------

void CCompesationPage::OnEdgeReleased(const Edge& edge)
{
    const HWND track = GetDlgItem(edge.track);
    ::EnableWindow(track, FALSE);
    const int n = CurrentControllerNumber;
    if (n > 0) {
        const int position = static_cast<int>(::SendMessageW(track, TBM_GETPOS, 0, 0));
        if (WriteParameter(n - 1, edge.parameter, EdgePositionToWord(position)) == 0) {
            ::EnableWindow(track, TRUE);
            return;
        }
        CommitParameters(n - 1);
        this->*edge.word = EdgeWordFromRead(ReadParameter(n - 1, edge.parameter));
        Invalidate(TRUE);
    }
    ::EnableWindow(track, TRUE);
    Invalidate(TRUE);
}

void CCompesationPage::OnEdgeStep(const Edge& edge, int button, bool larger)
{
    const HWND buttonWindow = GetDlgItem(button);
    ::EnableWindow(buttonWindow, FALSE);
    const int n = CurrentControllerNumber;
    if (n > 0) {
        const int position = static_cast<int>(::SendDlgItemMessageW(m_hWnd, edge.track, TBM_GETPOS, 0, 0));
        const auto word = EdgeStepWord(larger ? EdgeStep::Larger : EdgeStep::Smaller, position);
        if (!word || WriteParameter(n - 1, edge.parameter, *word) == 0) {
            ::EnableWindow(buttonWindow, TRUE);
            return;
        }
        CommitParameters(n - 1);
        this->*edge.word = EdgeWordFromRead(ReadParameter(n - 1, edge.parameter));
        Invalidate(TRUE);
    }
    ::EnableWindow(buttonWindow, TRUE);
    Invalidate(TRUE);
}

void CCompesationPage::OnUpSmaller() { OnEdgeStep(kUp, IDC_SMALL_BTN1, false); }
void CCompesationPage::OnLeftSmaller() { OnEdgeStep(kLeft, IDC_SMALL_BTN2, false); }
void CCompesationPage::OnRightSmaller() { OnEdgeStep(kRight, IDC_SMALL_BTN3, false); }
void CCompesationPage::OnBottomSmaller() { OnEdgeStep(kBottom, IDC_SMALL_BTN4, false); }
void CCompesationPage::OnUpLarger() { OnEdgeStep(kUp, IDC_LARGE_BTN1, true); }
void CCompesationPage::OnLeftLarger() { OnEdgeStep(kLeft, IDC_LARGE_BTN2, true); }
void CCompesationPage::OnRightLarger() { OnEdgeStep(kRight, IDC_LARGE_BTN3, true); }
void CCompesationPage::OnBottomLarger() { OnEdgeStep(kBottom, IDC_LARGE_BTN4, true); }

// ---- Sensitivity ------------------------------------------------------------------

void CCompesationPage::OnSensitivityChanged()
{
    Enable(IDC_SENSITIVITY_COMBO, false);
    const int n = CurrentControllerNumber;
    if (n > 0) {
        const int item = static_cast<int>(::SendDlgItemMessageW(m_hWnd, IDC_SENSITIVITY_COMBO, CB_GETCURSEL, 0, 0));
        if (WriteParameter(n - 1, kSenseLevelParameter, ItemToSenseLevel(item)) == 0) {
            Enable(IDC_SENSITIVITY_COMBO, true);
            return;
        }
        CommitParameters(n - 1);
        m_senseLevel = static_cast<uint16_t>(ReadParameter(n - 1, kSenseLevelParameter) & 0xFFFF);
        Invalidate(TRUE);
    }
    Enable(IDC_SENSITIVITY_COMBO, true);
    Invalidate(TRUE);
}

// ---- HID mode ---------------------------------------------------------------------

void CCompesationPage::OnDigitizerHid()
{
    const int n = CurrentControllerNumber;
    if (n > 0) {
        SetCheck(IDC_MOUSE_HID, false);
        if (HidChoiceWritesReportId(GetAutoSetHidReg())) {
            WriteReportId(n - 1, kHidModeDigitizer);
            CommitParameters(n - 1);
        } else {
            AutoSetTouchMode();
        }
    } else {
        SetCheck(IDC_DIGITIZER_HID, false);
    }
    Invalidate(TRUE);
}

void CCompesationPage::OnMouseHid()
{
    const int n = CurrentControllerNumber;
    if (n > 0) {
        SetCheck(IDC_DIGITIZER_HID, false);
        if (HidChoiceWritesReportId(GetAutoSetHidReg())) {
            WriteReportId(n - 1, kHidModeMouse);
            CommitParameters(n - 1);
        } else {
            AutoSetTouchMode();
        }
    } else {
        SetCheck(IDC_MOUSE_HID, false);
    }
    // The HID filter driver must serve every HID controller.
    if (ScanHidStatus != 0 && GetHIDTouchPanels() != FilterDriverInstallNumber()) {
        if (QueryUserIsAdministrator())
            StartHidSetup();
        else
            ShowMessageBox(kAdministratorMessage, kAdministratorCaption, MB_OK);
    }
    Invalidate(TRUE);
}

void CCompesationPage::OnAutoHid()
{
    SetAutoSetHidReg(IsDlgButtonChecked(IDC_AUTO_HID) == BST_CHECKED ? 1 : 0);
    AutoSetTouchMode();
    m_autoHidFlag = static_cast<uint16_t>(GetAutoSetHidReg());
    ApplyView(m_hWnd, AutoClickedView(m_autoHidFlag));
    Invalidate(TRUE);
}

// ---- Linearization ----------------------------------------------------------------

void CCompesationPage::RunLinearization(int button, bool twentyFivePoints)
{
    Enable(button, false);
    StartCalibrix(twentyFivePoints ? CalibrixCommand::TwentyFivePointLinearization
                                   : CalibrixCommand::NinePointLinearization,
                  CurrentControllerNumber);
    Enable(button, true);
    RepaintNow();
}

void CCompesationPage::OnNinePoints() { RunLinearization(IDC_CALIB_4, false); }
void CCompesationPage::OnTwentyFivePoints() { RunLinearization(IDC_PTS25, true); }

// ---- Probes -----------------------------------------------------------------------

int CCompesationPage::QueryVersionClass() { return GetWindowsVersionClass(); }
int CCompesationPage::QueryUserIsAdministrator() { return IsUserAdministrator(); }
void CCompesationPage::StartHidSetup() { RunHidSetup(); }
int CCompesationPage::ShowMessageBox(const wchar_t* text, const wchar_t* caption, UINT type)
{
    return ::MessageBoxW(m_hWnd, text, caption, type);
}
