// CStatic: labels, frames and pictures.
#pragma once

#include "Wnd.h"

#include <string>

class CStatic : public CWnd {
 public:
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
  HICON SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
  }
};

// A picture control that shows a bitmap file and keeps the bitmap for its own life:
// the control lets go of the image before the bitmap is deleted.
class CPictureStatic : public CStatic {
 public:
  ~CPictureStatic() override {
    if (m_hWnd && ::IsWindow(m_hWnd)) SetBitmap(nullptr);
    if (m_bitmap) ::DeleteObject(m_bitmap);
  }

  // Loads the file unscaled and shows it; FALSE (and an empty picture) when it cannot be loaded.
  BOOL ShowBitmapFile(const std::wstring& path) {
    HBITMAP loaded = static_cast<HBITMAP>(::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!loaded) return FALSE;
    SetBitmap(loaded);
    if (m_bitmap) ::DeleteObject(m_bitmap);
    m_bitmap = loaded;
    return TRUE;
  }

 private:
  HBITMAP m_bitmap = nullptr;
};
