// CDialog: dialogs created from resource templates, modal (our own message loop, so that
// PreTranslateMessage runs) or modeless (Create). Data exchange binds control members.
#pragma once

#include "Wnd.h"

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;   // TRUE: controls to members; FALSE: members to controls
};

// Binds control member `control` to the dialog's control `id` (subclassing it) the first
// time it is called; later calls do nothing.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the dialog, runs it modally and returns the EndDialog value; −1 when the
    // window cannot be created. The owner (the parent's top-level window, else the
    // application's main window) is disabled while the dialog runs.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless; with parent == nullptr it has no owner.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void OnOK();
    virtual void OnCancel();
    // Modal: ends the loop with result. Modeless: hides the window (as ::EndDialog does).
    void EndDialog(int result);

    BOOL PreTranslateMessage(MSG* msg) override;

    UINT GetTemplateId() const { return m_templateId; }
    bool IsModal() const { return m_modal; }

    static const MessageMap messageMap;
    const MessageMap* GetMessageMap() const override { return &messageMap; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    UINT m_templateId;
    CWnd* m_pParentWnd;

private:
    HWND CreateFromTemplate(UINT templateId, HWND parent);
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    bool m_modal = false;
    bool m_endModal = false;
    int m_modalResult = -1;
};
