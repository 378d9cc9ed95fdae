// Where each line's touches go: word 55 (the display) and 51 (the report mode) of each
// controller, read on its line, and the display's rectangle given to the line. The
// window's thread calls it; a read waits for the controller's answer, as long as the
// library's receive time-out at most, twice a word.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "ControllerLine.h"
#include "ControllerWordsRules.h"

namespace touchservice {

// The window's timer that reads again the words that brought no answer.
constexpr UINT_PTR kWordsTimer = 4;

class LinePlacement {
 public:
  explicit LinePlacement(HWND window) : m_hWnd(window) {}
  // Word 55 and 51 of one controller, read on its line.
  void ReadControllerWords(ControllerLine& line);
  void TakeWordNotice(ControllerLine& line, const WordNotice& notice);
  // The words that brought no answer, read again; then every line placed.
  void ReadDueWords(const std::vector<std::shared_ptr<ControllerLine>>& lines);
  void PlaceAll(const std::vector<std::shared_ptr<ControllerLine>>& lines);
  // What is known of the lines that are gone is forgotten.
  void KeepOnly(const std::vector<std::shared_ptr<ControllerLine>>& lines);
  void Clear();

 private:
  HWND m_hWnd;
  struct LineWords {
    KnownWord display, mode;  // words 55 and 51
  };
  std::map<LPARAM, LineWords> m_words;  // by line id
  std::vector<monitor::Rect> m_placed;  // the displays the lines were last given
};

}  // namespace touchservice
