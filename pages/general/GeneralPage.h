// The General page: the controller list (which decides the current controller for the
// whole program), the UI language choice, a picture, and the buttons that start the
// 4-point calibration and the drawing test on the current controller. It also owns the
// hidden, modeless Advance dialog.
#pragma once

#include "pages/base/TabPage.h"
#include "framework/Framework.h"
#include "pages/compensation/AdvanceDialog.h"
#include "pages/general/ColoredListCtrl.h"

class IMainDialog;

class CGeneralPage : public CTabPage {
 public:
  explicit CGeneralPage(CWnd* parent = nullptr);
  ~CGeneralPage() override;

  BOOL SetMainDialog(IMainDialog* mainDialog);
  void UpdateGUILanguage();

  // Controller list (the rows are rebuilt from the library; SelectedRow and
  // CurrentControllerNumber are left to the callers).
  void BuildControllerColumns();
  // Returns the number of rows built.
  int FillControllerList();
  // Lists the languages of the index file at indexPath ("language.ini") in key order
  // and selects the stored CURRENT LANGUAGE position, if it is one of them.
  void FillLanguageCombo(const std::wstring& indexPath);

  CComboBox m_languageCombo;
  CPictureStatic m_picture;
  CColoredListCtrl m_controllerList;
  CAdvanceDialog m_advanceDialog;
  IMainDialog* m_mainDialog = nullptr;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;

 private:
  void RegisterForHidNotifications();
  void OnDeviceChange();

  void OnControllerItemChanged(NMHDR* header, LRESULT* result);
  void OnLanguageChange();
  void OnFourPointCalibration();
  void OnFreeDraw();
  void OnAdvance();
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  void OnRefreshDevice();
  void Repaint();
};
