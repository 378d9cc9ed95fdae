#include "Gdi.h"

#include <cwchar>

#include "Wnd.h"

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object) return FALSE;
  DeleteObject();
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  BOOL deleted = ::DeleteObject(m_hObject);
  m_hObject = nullptr;
  return deleted;
}

LONG PointSizeToLogicalHeight(int pointSizeTenths, HDC dc) {
  HDC screen = dc ? dc : ::GetDC(nullptr);
  // Height in device units of a font of pointSizeTenths / 10 points, as a point font is
  // measured: through the DC's mapping from device points.
  POINT pt = {0, ::MulDiv(::GetDeviceCaps(screen, LOGPIXELSY), pointSizeTenths, 720)};
  ::DPtoLP(screen, &pt, 1);
  POINT origin = {0, 0};
  ::DPtoLP(screen, &origin, 1);
  if (!dc) ::ReleaseDC(nullptr, screen);
  LONG height = pt.y - origin.y;
  return -(height < 0 ? -height : height);
}

BOOL CFont::CreatePointFont(int pointSizeTenths, const wchar_t* faceName, HDC dc) {
  LOGFONTW lf = {};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = PointSizeToLogicalHeight(pointSizeTenths, dc);
  if (faceName) wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* logFont) {
  HFONT font = logFont ? ::CreateFontIndirectW(logFont) : nullptr;
  return font ? Attach(font) : FALSE;
}

BOOL CBitmap::LoadBitmap(UINT resourceId) {
  HBITMAP bitmap = ::LoadBitmapW(FrameworkResourceInstance(), MAKEINTRESOURCEW(resourceId));
  return bitmap ? Attach(bitmap) : FALSE;
}

BOOL CBitmap::LoadFromFile(const std::wstring& path) {
  HANDLE image = ::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  return image ? Attach(image) : FALSE;
}

BOOL CBitmap::GetBitmap(BITMAP* info) const {
  return m_hObject && info && ::GetObjectW(m_hObject, sizeof(BITMAP), info) == sizeof(BITMAP);
}

CPaintDC::CPaintDC(CWnd* wnd) : CPaintDC(wnd ? wnd->m_hWnd : nullptr) {}

CPaintDC::CPaintDC(HWND hwnd) : m_hWnd(hwnd), m_hDC(nullptr), m_ps{} { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }

CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr), m_hDC(::GetDC(m_hWnd)) {}

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, m_hDC); }
