// The About page: a picture, the application's name, copyright, company and web texts,
// the program's version and, when the current controller is a serial panel, the version
// of the serial touch driver. F1 on the page opens the About help topic.
#pragma once

#include "pages/base/TabPage.h"
#include "framework/Framework.h"

class CAboutPage : public CTabPage {
 public:
  explicit CAboutPage(CWnd* parent = nullptr);
  ~CAboutPage() override;

  // Re-reads the two texts that depend on the UI language (name and about text).
  void UpdateGUILanguage();

  CPictureStatic m_picture;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;

 private:
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  // Shows the driver line for a serial panel, hides it otherwise.
  void UpdateDriverLine();
  void UpdateVersionLine();
};
