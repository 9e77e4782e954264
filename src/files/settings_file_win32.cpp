#include "files/settings_file_win32.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "common/text_convert_win32.h"
#include "files/file_errors.h"
#include "files/file_system_win32.h"

namespace tavrin {
namespace {

constexpr const wchar_t* kPosSection = L"Pos";
constexpr const wchar_t* kPathSection = L"Path";
constexpr const wchar_t* kViewSection = L"View";  // read when present, never written
constexpr const wchar_t* kListSection = L"List";  // read when present, never written
constexpr std::int32_t kDefaultWidth = 200;

// The settings object of one operation: bound to the file's path, it holds nothing
// else. Releasing it asks the system to write out its cached copy of the file,
// also when a write has failed; that flush's own result does not matter.
// The W forms take any path. They read and write a file in the code page as the A
// forms did, byte for byte, and read a file saved as UTF-16 with its mark as Unicode.
class SettingsObject {
 public:
  explicit SettingsObject(const std::u16string& path) : path_(path) {}
  ~SettingsObject() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, WideCString(path_)); }
  SettingsObject(const SettingsObject&) = delete;
  SettingsObject& operator=(const SettingsObject&) = delete;

  // The value is cut to 2047 UTF-16 units by the system; a missing key reads as empty.
  std::u16string ReadString(const wchar_t* section, const wchar_t* key) const {
    std::array<wchar_t, 2048> buffer{};
    const DWORD count = GetPrivateProfileStringW(section, key, L"", buffer.data(), static_cast<DWORD>(buffer.size()),
                                                 WideCString(path_));
    return std::u16string(AsUtf16({buffer.data(), std::min<std::size_t>(count, buffer.size() - 1)}));
  }

  std::int32_t ReadInteger(const wchar_t* section, const wchar_t* key, std::int32_t fallback) const {
    return ParseSettingsInteger(ReadString(section, key), fallback);
  }

  // An empty value goes in as "" (never null), so the key is kept with no value.
  void WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value) const {
    if (!WritePrivateProfileStringW(section, key, value, WideCString(path_))) {
      throw EIniFileException(Utf16ToUtf8(path_));
    }
  }

 private:
  std::u16string path_;
};

Settings ReadSettings(const std::u16string& settingsPath) {
  const SettingsObject file(settingsPath);
  Settings settings;
  settings.Width = file.ReadInteger(kPosSection, L"Width", kDefaultWidth);
  settings.Down = file.ReadInteger(kPosSection, L"Down", 0);
  settings.Right = file.ReadInteger(kPosSection, L"Right", 0);
  settings.EditorPath = file.ReadString(kPathSection, L"Empath");
  settings.Preview = ParseViewSwitch(file.ReadString(kViewSection, L"Preview"));
  settings.Find = ParseViewSwitch(file.ReadString(kViewSection, L"Find"));
  settings.Learn = ParseViewSwitch(file.ReadString(kViewSection, L"Learn"));
  settings.Escapes = ParseEscapesSetting(file.ReadString(kListSection, L"Escapes"));
  return settings;
}

void WriteDefaults(const std::u16string& settingsPath) {
  const SettingsObject file(settingsPath);
  file.WriteString(kPosSection, L"Width", L"200");
  file.WriteString(kPosSection, L"Down", L"0");
  file.WriteString(kPosSection, L"Right", L"0");
  file.WriteString(kPathSection, L"Empath", L"");
}

}  // namespace

std::optional<Settings> OpenSettings(const std::u16string& settingsPath) {
  if (FileIsPresent(settingsPath)) return ReadSettings(settingsPath);
  CreateEmptyFile(settingsPath);
  WriteDefaults(settingsPath);
  return std::nullopt;
}

void SaveEmptyEditorPath(const std::u16string& settingsPath) {
  const SettingsObject file(settingsPath);
  file.WriteString(kPathSection, L"Empath", L"");
}

}  // namespace tavrin
