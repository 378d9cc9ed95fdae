// GDI objects and device contexts: CFont, CBitmap, CPaintDC, CClientDC.
#pragma once

#include <windows.h>

#include <string>

class CWnd;

// Owns one GDI object (deleted with the wrapper unless detached).
class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject() { DeleteObject(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
};

class CFont : public CGdiObject {
 public:
  // A font of pointSizeTenths / 10 points, measured on dc (the screen when null),
  // DEFAULT_CHARSET.
  BOOL CreatePointFont(int pointSizeTenths, const wchar_t* faceName, HDC dc = nullptr);
  BOOL CreateFontIndirect(const LOGFONTW* logFont);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  HFONT GetSafeHandle() const { return static_cast<HFONT>(m_hObject); }
};

// Point size (tenths) to a LOGFONT height measured on dc (the screen when null).
LONG PointSizeToLogicalHeight(int pointSizeTenths, HDC dc);

class CBitmap : public CGdiObject {
 public:
  BOOL LoadBitmap(UINT resourceId);             // from the framework's resources
  BOOL LoadFromFile(const std::wstring& path);  // a .bmp file (LoadImageW)
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  HBITMAP GetSafeHandle() const { return static_cast<HBITMAP>(m_hObject); }
  BOOL GetBitmap(BITMAP* info) const;
};

// BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  explicit CPaintDC(HWND hwnd);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
  operator HDC() const { return m_hDC; }
  HWND m_hWnd;
  HDC m_hDC;
  PAINTSTRUCT m_ps;
};

// GetDC in the constructor, ReleaseDC in the destructor.
class CClientDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC();
  CClientDC(const CClientDC&) = delete;
  CClientDC& operator=(const CClientDC&) = delete;
  operator HDC() const { return m_hDC; }
  HWND m_hWnd;
  HDC m_hDC;
};
