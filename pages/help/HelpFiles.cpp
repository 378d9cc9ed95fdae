#include "HelpFiles.h"

namespace {

struct LanguageHelpFile {
  uint16_t languageId;
  const wchar_t* file;
};

// Both Arabic identifiers share one file; every other identifier gets the default file.
constexpr LanguageHelpFile kHelpFiles[] = {
    {0x0401, L"Zentra_ar.chm"}, {0x0407, L"Zentra_de.chm"},   {0x0408, L"Zentra_el.chm"},   {0x040C, L"Zentra_fr.chm"},
    {0x0410, L"Zentra_it.chm"}, {0x0416, L"Zentra_ptbr.chm"}, {0x0419, L"Zentra_ru.chm"},   {0x041F, L"Zentra_trk.chm"},
    {0x0804, L"Zentra_cn.chm"}, {0x080A, L"Zentra_esla.chm"}, {0x0816, L"Zentra_ptpt.chm"}, {0x0C0A, L"Zentra_es.chm"},
    {0x1001, L"Zentra_ar.chm"},
};

constexpr wchar_t kDefaultHelpFile[] = L"Zentra.chm";

}  // namespace

const wchar_t* HelpFileForLanguage(uint16_t languageId) {
  for (const auto& entry : kHelpFiles) {
    if (entry.languageId == languageId) return entry.file;
  }
  return kDefaultHelpFile;
}

std::wstring HelpReference(const std::wstring& programDirectory, uint16_t languageId, const wchar_t* topic) {
  std::wstring reference = programDirectory;
  reference += HelpFileForLanguage(languageId);
  std::wstring t = topic ? topic : L"";
  if (t.compare(0, 2, L"::") != 0) {
    reference += (!t.empty() && t[0] == L'/') ? L"::" : L"::/";
  }
  reference += t;
  return reference;
}

bool IsHelpKey(unsigned message, uintptr_t wParam) { return message == 0x0100u && wParam == 0x70u; }
