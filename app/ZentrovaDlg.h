// CZentrovaDlg: the program's main dialog. It hosts the pages in its tab control, applies
// the texts of the current language, keeps ScanHidStatus and returns to the first tab when
// the number of touch controllers changes.
#pragma once

#include "pages/base/MainDialog.h"
#include "pages/base/TabPage.h"
#include "pages/base/TouchTabCtrl.h"
#include "pages/about/AboutPage.h"
#include "pages/compensation/CompesationPage.h"
#include "pages/general/GeneralPage.h"
#include "pages/monitor/MonitorPage.h"
#include "pages/settings/SettingPage.h"

class CZentrovaDlg : public CDialog, public IMainDialog {
 public:
  explicit CZentrovaDlg(CWnd* parent = nullptr);
  ~CZentrovaDlg() override;

  void SetControllerChanged(int changed) override { m_controllerChanged = changed; }
  int GetControllerChanged() const override { return m_controllerChanged; }

  // Re-applies the current language's texts to the dialog, the tab captions and the
  // Settings, compensation, Monitor and About pages (not the General page's own texts).
  void UpdateGUILanguage() override;
  bool GetMainWindowRect(RECT* rect) const override;

  CTouchTabCtrl& GetTabCtrl() { return m_tabCtrl; }
  CGeneralPage& GetGeneralPage() { return m_generalPage; }
  CSettingPage& GetSettingPage() { return m_settingPage; }
  CMonitorPage& GetMonitorPage() { return m_monitorPage; }
  CCompesationPage& GetCompesationPage() { return m_compesationPage; }
  CAboutPage& GetAboutPage() { return m_aboutPage; }

  // Where the page set and the Monitor tab look up the Windows version class;
  // GetWindowsVersionClass unless a test puts another source in.
  using VersionClassSource = int (*)();
  static void SetVersionClassSource(VersionClassSource source);

  BOOL PreTranslateMessage(MSG* msg) override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnQueryDragIcon(WPARAM, LPARAM);
  static int VersionClass();
  static bool HasMonitorPage(int versionClass);

  CTouchTabCtrl m_tabCtrl;
  CGeneralPage m_generalPage;
  CSettingPage m_settingPage;
  CMonitorPage m_monitorPage;
  CCompesationPage m_compesationPage;
  CAboutPage m_aboutPage;
  HICON m_hIcon = nullptr;
  int m_controllerChanged = 0;
};
