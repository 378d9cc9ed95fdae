// The Settings page: the touch sound of the library (type, buzzer frequency and
// duration, play on down or up, the two sound files) and the current controller's
// touch mode, automatic right click and double-click behaviour.
//
// The page keeps a cache of the values last read from the library and the controller;
// every change is written, made permanent and read back into the cache, and the next
// paint brings the controls in line with the cache.
#pragma once

#include "pages/base/TabPage.h"
#include "rules/SettingCatalogue.h"

class IMainDialog;

class CSettingPage : public CTabPage {
 public:
  explicit CSettingPage(CWnd* parent = nullptr);

  BOOL SetMainDialog(IMainDialog* mainDialog);
  // Re-applies the texts of the current language.
  void UpdateGUILanguage();

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }
  // F1 opens the page's help topic; the key still goes on to the dialog manager.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

 private:
  void OnMediaSound();
  void OnBuzzerSound();
  LRESULT OnPaint(WPARAM, LPARAM);
  void OnPlayDown();
  void OnPlayUp();
  void OnFrequencyReleased(NMHDR*, LRESULT* result);
  void OnDurationReleased(NMHDR*, LRESULT* result);
  void OnDrawingMode();
  void OnButtonMode();
  void OnAutoRightClick();
  void OnRightClickTimeReleased(NMHDR*, LRESULT* result);
  void OnDoubleClickSpeedReleased(NMHDR*, LRESULT* result);
  void OnDoubleClickAreaReleased(NMHDR*, LRESULT* result);
  void OnManualRightClick();
  void OnDownFile();
  void OnUpFile();

  void ApplyTexts(bool sendFonts);
  void SetManualRightClickText(const wchar_t* key);
  void ReadControllerValues();
  void ChangeReportMode(short mode);
  void ChangeSoundType(unsigned short type);
  void ChangePlaySound(setting::Id sound, bool on);
  void SelectSoundFile(int buttonId, const wchar_t* valueName);
  void RefreshControls();

  CSliderCtrl m_frequencySlider;
  CSliderCtrl m_durationSlider;
  CSliderCtrl m_rightClickTimeSlider;
  CSliderCtrl m_doubleClickSpeedSlider;
  CSliderCtrl m_doubleClickAreaSlider;

  IMainDialog* m_mainDialog = nullptr;
  unsigned short m_soundType = 0;
  int m_soundDuration = 0;
  int m_soundFrequency = 0;
  int m_reportMode;
  int m_rightClickEnable;
  int m_rightClickCount;
  int m_playOnDown = 0;
  int m_playOnUp = 0;
  int m_doubleClickSpeed = 0;
  int m_doubleClickArea = 0;
};
