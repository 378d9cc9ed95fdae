// The Compensation page: edge compensation of the four edges, the HID report mode,
// the 9- and 25-point linearization and the sensitivity choice of the current
// controller. Shown as a tab of the main dialog and as the only page of the Advance
// dialog; each instance re-reads the controller whenever it repaints and writes every
// change at once (write, make permanent, read back).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pages/base/TabPage.h"
#include "rules/SettingCatalogue.h"

class CCompesationPage : public CTabPage {
 public:
  explicit CCompesationPage(CWnd* parent = nullptr);

  // Fonts and texts of the current language (also called for the main dialog's
  // instance when the language changes).
  void UpdateGUILanguage();

  // Reads the edges, the sense level and the HID state of the current controller and
  // sets the controls from them.
  void RefreshFromController();

  // The values the last refresh (or handler) read.
  int16_t TopEdge() const { return m_topEdge; }
  int16_t BottomEdge() const { return m_bottomEdge; }
  int16_t RightEdge() const { return m_rightEdge; }
  int16_t LeftEdge() const { return m_leftEdge; }
  uint16_t SenseLevel() const { return m_senseLevel; }
  int HidModeShown() const { return m_hidMode; }
  uint16_t AutoHidFlag() const { return m_autoHidFlag; }

  // The administrator message of the Mouse HID choice, with its caption.
  static const wchar_t* const kAdministratorMessage;
  static const wchar_t* const kAdministratorCaption;

  BOOL OnInitDialog() override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  // System probes and the one message box, overridable so that the page can be
  // exercised on any Windows version class and account.
  virtual int QueryVersionClass();
  virtual int QueryUserIsAdministrator();
  virtual void StartHidSetup();
  virtual int ShowMessageBox(const wchar_t* text, const wchar_t* caption, UINT type);

 private:
  struct Edge {
    int track;
    setting::Id setting;
    int16_t CCompesationPage::*word;
    CSliderCtrl CCompesationPage::*slider;
  };
  static const Edge kTop, kLeft, kRight, kBottom;

  void OnEdgeReleased(const Edge& edge);
  void OnEdgeStep(const Edge& edge, int button, bool larger);
  // Writes an edge's word (none: nothing to write) with `item` disabled meanwhile.
  void WriteEdge(const Edge& edge, int item, std::optional<uint16_t> word);
  static uint16_t SenseLevelFromRead(int readResult);
  void RunLinearization(int button, bool twentyFivePoints);
  void ChooseHidMode(int clicked, int other, short mode);
  void RepaintNow();

  void OnTopReleased(NMHDR*, LRESULT*) { OnEdgeReleased(kTop); }
  void OnLeftReleased(NMHDR*, LRESULT*) { OnEdgeReleased(kLeft); }
  void OnRightReleased(NMHDR*, LRESULT*) { OnEdgeReleased(kRight); }
  void OnBottomReleased(NMHDR*, LRESULT*) { OnEdgeReleased(kBottom); }
  void OnTopSmaller();
  void OnLeftSmaller();
  void OnRightSmaller();
  void OnBottomSmaller();
  void OnTopLarger();
  void OnLeftLarger();
  void OnRightLarger();
  void OnBottomLarger();
  LRESULT OnPaint(WPARAM, LPARAM);
  void OnNinePoints();
  void OnTwentyFivePoints();
  void OnSensitivityChanged();
  void OnDigitizerHid();
  void OnMouseHid();
  void OnAutoHid();

  CSliderCtrl m_topTrack;
  CSliderCtrl m_leftTrack;
  CSliderCtrl m_rightTrack;
  CSliderCtrl m_bottomTrack;
  CComboBox m_sensitivityCombo;
  int16_t m_topEdge = 0;
  int16_t m_bottomEdge = 0;
  int16_t m_rightEdge = 0;
  int16_t m_leftEdge = 0;
  uint16_t m_senseLevel;
  int m_hidMode = -1;
  uint16_t m_autoHidFlag = 0;
};
