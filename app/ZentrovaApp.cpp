// The program's application object: start-up, the modal main dialog, and the Cancel
// write-back.
#include "pages/base/AppState.h"
#include "app/WriteBack.h"
#include "app/ZentrovaDlg.h"
#include "framework/Framework.h"
#include "sensilink.h"
#include "text/UiFont.h"

class CZentrovaApp : public CWinApp {
 public:
  BOOL InitInstance() override;
};

CZentrovaApp theApp;

BOOL CZentrovaApp::InitInstance() {
  EnableControlContainer();
  InitialSensilink(0, -1);
  SettingsSnapshot.Taken = 0;
  ScanEvent = nullptr;
  ScanEvent = ::CreateEventW(nullptr, TRUE, FALSE, kScanEventName);
  CreateUiFont(9);
  {
    CZentrovaDlg dialog;
    m_pMainWnd = &dialog;
    const INT_PTR result = dialog.DoModal();
    FinishMainDialog(result);
    m_pMainWnd = nullptr;
  }
  return FALSE;
}
