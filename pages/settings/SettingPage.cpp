#include "pages/settings/SettingPage.h"

#include "SettingsRules.h"
#include "SoundFileDialog.h"

#include "pages/base/AppState.h"
#include "pages/base/ControllerSnapshot.h"
#include "pages/base/SettingWrite.h"
#include "pages/base/ZentraKey.h"
#include "pages/base/MainDialog.h"
#include "controller/Companions.h"
#include "controller/ControllerOperations.h"
#include "controller/ProgramPath.h"
#include "pages/help/ContextHelp.h"
#include "res/resource.h"
#include "rules/SettingExchange.h"
#include "sensilink.h"
#include "text/UiFont.h"
#include "text/UiText.h"

using namespace setting;

namespace {

constexpr wchar_t kSection[] = L"SETTINGS_PAGE";

// Controls that carry a text, in the order their texts are applied.
struct TextControl {
  int id;
  const wchar_t* key;  // null: the manual right-click button, whose key follows the tool
};
constexpr TextControl kTextControls[] = {
    {IDC_SOUND_STATIC, L"IDC_SOUND_STATIC"},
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
    {IDC_MANUAL_RIGHT_CLICK, nullptr},
    {IDC_DBSETTING_STATIC, L"IDC_DBSETTING_STATIC"},
    {IDC_DBSPEED_STATIC, L"IDC_DBSPEED_STATIC"},
    {IDC_DBAREA_STATIC, L"IDC_DBAREA_STATIC"},
};

}  // namespace

const MessageMap CSettingPage::messageMap{
    &CTabPage::messageMap,
    {
        OnCommandEntry(BN_CLICKED, IDC_MEDIA_SOUND, &CSettingPage::OnMediaSound),
        OnCommandEntry(BN_CLICKED, IDC_BUZZER_SOUND, &CSettingPage::OnBuzzerSound),
        OnMessageEntry(WM_PAINT, &CSettingPage::OnPaint),
        OnCommandEntry(BN_CLICKED, IDC_PLAY_DOWN, &CSettingPage::OnPlayDown),
        OnCommandEntry(BN_CLICKED, IDC_PLAY_UP, &CSettingPage::OnPlayUp),
        OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_FREQ_SLIDER, &CSettingPage::OnFrequencyReleased),
        OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_DURATION_SLIDER, &CSettingPage::OnDurationReleased),
        OnCommandEntry(BN_CLICKED, IDC_DRAWING_MODE, &CSettingPage::OnDrawingMode),
        OnCommandEntry(BN_CLICKED, IDC_BUTTON_MODE, &CSettingPage::OnButtonMode),
        OnCommandEntry(BN_CLICKED, IDC_AUTO_ENABLE, &CSettingPage::OnAutoRightClick),
        OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_RIGHT_TIME_SLIDER, &CSettingPage::OnRightClickTimeReleased),
        OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_DBSPEED_SLIDER, &CSettingPage::OnDoubleClickSpeedReleased),
        OnNotifyEntry(NM_RELEASEDCAPTURE, IDC_DBAREA_SLIDER, &CSettingPage::OnDoubleClickAreaReleased),
        OnCommandEntry(BN_CLICKED, IDC_MANUAL_RIGHT_CLICK, &CSettingPage::OnManualRightClick),
        OnCommandEntry(BN_CLICKED, IDC_DOWN_FILE, &CSettingPage::OnDownFile),
        OnCommandEntry(BN_CLICKED, IDC_UP_FILE, &CSettingPage::OnUpFile),
        EndOfMessageMap(),
    }};

CSettingPage::CSettingPage(CWnd* parent)
    : CTabPage(IDD_SETTING_PAGE, parent),
      m_reportMode(settings::kUnreadReportMode),
      m_rightClickEnable(settings::kUnreadRightClickEnable),
      m_rightClickCount(settings::kUnreadRightClickCount) {}

BOOL CSettingPage::SetMainDialog(IMainDialog* mainDialog) {
  m_mainDialog = mainDialog;
  return TRUE;
}

void CSettingPage::DoDataExchange(CDataExchange* pDX) {
  CTabPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FREQ_SLIDER, m_frequencySlider);
  DDX_Control(pDX, IDC_DURATION_SLIDER, m_durationSlider);
  DDX_Control(pDX, IDC_RIGHT_TIME_SLIDER, m_rightClickTimeSlider);
  DDX_Control(pDX, IDC_DBSPEED_SLIDER, m_doubleClickSpeedSlider);
  DDX_Control(pDX, IDC_DBAREA_SLIDER, m_doubleClickAreaSlider);
}

BOOL CSettingPage::PreTranslateMessage(MSG* msg) {
  OpenHelpOnF1(msg, m_hWnd, kHelpTopicSettings);
  return CTabPage::PreTranslateMessage(msg);
}

BOOL CSettingPage::OnInitDialog() {
  CTabPage::OnInitDialog();

  ApplyTexts(true);

  const struct {
    CSliderCtrl& slider;
    setting::SliderRange range;
  } ranges[] = {
      {m_frequencySlider, setting::kFrequencyRange},
      {m_durationSlider, setting::kDurationRange},
      {m_rightClickTimeSlider, setting::kRightClickTimeRange},
      {m_doubleClickAreaSlider, setting::kDoubleClickAreaRange},
      {m_doubleClickSpeedSlider, setting::kDoubleClickSpeedRange},
  };
  for (const auto& r : ranges) r.slider.SetRange(r.range.min, r.range.max);

  // The double-click values are read with index -1 when no controller is current.
  const int n = CurrentControllerNumber;
  m_soundType = static_cast<unsigned short>(GetSoundType());
  SettingsSnapshot.SoundType = m_soundType;
  m_soundDuration = GetSoundDuration();
  SettingsSnapshot.SoundDuration = m_soundDuration;
  m_soundFrequency = GetSoundFrequency();
  SettingsSnapshot.SoundFrequency = m_soundFrequency;
  ReadControllerValues();
  m_playOnDown = GetPendownSound();
  SettingsSnapshot.PendownSound = m_playOnDown;
  m_playOnUp = GetPenupSound();
  SettingsSnapshot.PenupSound = m_playOnUp;
  m_doubleClickSpeed = ReadDoubleClickSpeed(n - 1);
  m_doubleClickArea = ReadDoubleClickArea(n - 1);
  if (n > 0) {
    SettingsSnapshot.DoubleClickSpeed = m_doubleClickSpeed;
    SettingsSnapshot.DoubleClickArea = m_doubleClickArea;
  }
  SettingsSnapshot.Taken = 1;
  return TRUE;
}

void CSettingPage::ApplyTexts(bool sendFonts) {
  for (const TextControl& c : kTextControls) {
    if (c.key) {
      ApplyUiText(m_hWnd, c.id, kSection, c.key, sendFonts);
    } else {
      // The manual right-click button always gets the font before its text and
      // stays hidden.
      ApplyUiText(m_hWnd, c.id, kSection, settings::ManualRightClickKey(IsHoldclickRunning()), true);
      ShowItem(c.id, false);
    }
  }
}

void CSettingPage::UpdateGUILanguage() { ApplyTexts(false); }

void CSettingPage::ReadControllerValues() {
  WithCurrentController([this](int controller) {
    m_rightClickEnable = ReadSetting(RowOf(Id::RightClick), controller);
    m_reportMode = ReadSetting(RowOf(Id::TouchMode), controller);
    m_rightClickCount = ReadSetting(RowOf(Id::RightClickTime), controller);
    // The first values shown of each controller are the ones Cancel restores to it.
    CaptureControllerValues(controller, m_rightClickEnable, m_reportMode, m_rightClickCount);
  });
}

LRESULT CSettingPage::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  if (m_mainDialog && m_mainDialog->GetControllerChanged() == 1) {
    m_mainDialog->SetControllerChanged(0);
    ReadControllerValues();
  }
  RefreshControls();
  return 0;
}

void CSettingPage::RefreshControls() {
  if (auto sound = settings::ViewForSoundType(m_soundType)) {
    // The sound and touch-mode radios share one automatic group: setting one pair
    // must keep the other.
    CheckButtonAlone(IDC_MEDIA_SOUND, sound->mediaChecked);
    CheckButtonAlone(IDC_BUZZER_SOUND, sound->buzzerChecked);
    EnableItem(IDC_DOWN_FILE, sound->fileButtonsEnabled);
    EnableItem(IDC_UP_FILE, sound->fileButtonsEnabled);
    for (int id : {IDC_FREQ_STATIC, IDC_FREQ_SLIDER, IDC_DURATION_STATIC, IDC_DURATION_SLIDER})
      EnableItem(id, sound->buzzerControlsEnabled);
  }
  m_frequencySlider.SetPos(m_soundFrequency);
  m_durationSlider.SetPos(m_soundDuration);

  const setting::PlayView play = setting::ViewForPlaySounds(m_playOnDown, m_playOnUp);
  CheckButtonAlone(IDC_PLAY_DOWN, play.downChecked);
  CheckButtonAlone(IDC_PLAY_UP, play.upChecked);

  const settings::TouchModeView mode = settings::ViewForReportMode(m_reportMode);
  CheckButtonAlone(IDC_DRAWING_MODE, mode.drawingChecked);
  CheckButtonAlone(IDC_BUTTON_MODE, mode.buttonChecked);

  const settings::RightClickView right = settings::ViewForRightClick(m_rightClickEnable, m_reportMode);
  CheckButtonAlone(IDC_AUTO_ENABLE, right.boxChecked);
  EnableItem(IDC_RIGHT_TIME_SLIDER, right.sliderEnabled);

  m_rightClickTimeSlider.SetPos(m_rightClickCount);
  m_doubleClickSpeedSlider.SetPos(m_doubleClickSpeed);
  m_doubleClickAreaSlider.SetPos(m_doubleClickArea);
}

// ---- sound ----

void CSettingPage::OnMediaSound() { ChangeSoundType(kSoundTypeMedia); }

void CSettingPage::OnBuzzerSound() { ChangeSoundType(kSoundTypeBuzzer); }

void CSettingPage::ChangeSoundType(unsigned short type) {
  m_soundType = static_cast<unsigned short>(Exchange(RowOf(Id::SoundType), kNoController, type).readBack);
  Invalidate();
}

void CSettingPage::OnPlayDown() { ChangePlaySound(Id::SoundDown, IsItemChecked(IDC_PLAY_DOWN)); }

void CSettingPage::OnPlayUp() { ChangePlaySound(Id::SoundUp, IsItemChecked(IDC_PLAY_UP)); }

// The two sounds are exclusive, so both are read afresh whichever was clicked.
void CSettingPage::ChangePlaySound(Id sound, bool on) {
  RowOf(sound).write(kNoController, RowOf(sound).word, on ? 1 : 0);
  const PlaySounds held = ReadPlaySounds();
  m_playOnDown = held.down;
  m_playOnUp = held.up;
  Invalidate();
}

void CSettingPage::OnFrequencyReleased(NMHDR*, LRESULT* result) {
  m_soundFrequency = Exchange(RowOf(Id::SoundFrequency), kNoController, m_frequencySlider.GetPos()).readBack;
  Invalidate();
  *result = 0;
}

void CSettingPage::OnDurationReleased(NMHDR*, LRESULT* result) {
  m_soundDuration = Exchange(RowOf(Id::SoundDuration), kNoController, m_durationSlider.GetPos()).readBack;
  Invalidate();
  *result = 0;
}

void CSettingPage::OnDownFile() { SelectSoundFile(IDC_DOWN_FILE, L"DownSoundName"); }

void CSettingPage::OnUpFile() { SelectSoundFile(IDC_UP_FILE, L"UpSoundName"); }

void CSettingPage::SelectSoundFile(int buttonId, const wchar_t* valueName) {
  EnableItem(buttonId, false);
  const std::optional<std::wstring> programDirectory = ProgramDirectory();
  if (!programDirectory) {
    EnableItem(buttonId, true);
    return;
  }
  if (std::optional<std::wstring> chosen = ChooseSoundFile(this)) {
    const std::wstring value = settings::SoundFileRegistryValue(*chosen);
    if (ZentraKey key; key) {
      key.SetString(valueName, value);
      UpdateAudoiSound();
    }
  }
  SetCurrentDirectoryW(programDirectory->c_str());
  EnableItem(buttonId, true);
}

// ---- touch mode, right click, double click ----

void CSettingPage::OnDrawingMode() { ChangeReportMode(kReportModeDrawing); }

void CSettingPage::OnButtonMode() { ChangeReportMode(kReportModeButton); }

void CSettingPage::ChangeReportMode(short mode) {
  SettingWrite(*this, RowOf(Id::TouchMode), mode, [this](int held) { m_reportMode = held; })
      .Disabling({IDC_DRAWING_MODE, IDC_BUTTON_MODE})
      .Invalidating(FALSE)
      .Run();
}

void CSettingPage::OnAutoRightClick() {
  const int value = IsItemChecked(IDC_AUTO_ENABLE) ? 1 : 0;
  SettingWrite(*this, RowOf(Id::RightClick), value, [this](int held) { m_rightClickEnable = held; }).Run();
}

void CSettingPage::OnRightClickTimeReleased(NMHDR*, LRESULT* result) {
  SettingWrite(*this, RowOf(Id::RightClickTime), m_rightClickTimeSlider.GetPos(),
               [this](int held) { m_rightClickCount = held; })
      .Disabling({IDC_RIGHT_TIME_SLIDER})
      .Run();
  *result = 0;
}

void CSettingPage::OnDoubleClickSpeedReleased(NMHDR*, LRESULT* result) {
  SettingWrite(*this, RowOf(Id::DoubleClickSpeed), m_doubleClickSpeedSlider.GetPos(), [this](int held) {
    m_doubleClickSpeed = held;
  }).Run();
  *result = 0;
}

void CSettingPage::OnDoubleClickAreaReleased(NMHDR*, LRESULT* result) {
  SettingWrite(*this, RowOf(Id::DoubleClickArea), m_doubleClickAreaSlider.GetPos(), [this](int held) {
    m_doubleClickArea = held;
  }).Run();
  *result = 0;
}

void CSettingPage::OnManualRightClick() {
  EnableItem(IDC_MANUAL_RIGHT_CLICK, false);
  switch (ToggleHoldclick()) {
    case HoldclickToggle::Stopped:
      SetManualRightClickText(settings::ManualRightClickKey(false));
      Invalidate(FALSE);
      break;
    case HoldclickToggle::Started:
      SetManualRightClickText(settings::ManualRightClickKey(true));
      Invalidate(FALSE);
      break;
    case HoldclickToggle::Refused:
      break;
  }
  EnableItem(IDC_MANUAL_RIGHT_CLICK, true);
}

void CSettingPage::SetManualRightClickText(const wchar_t* key) {
  ApplyUiText(m_hWnd, IDC_MANUAL_RIGHT_CLICK, kSection, key, false);
}
