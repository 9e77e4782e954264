#include "files/settings_file_win32.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "common/text_convert_win32.h"
#include "files/file_errors.h"
#include "files/file_system_win32.h"

namespace tavrin {
namespace {

constexpr const char* kPosSection = "Pos";
constexpr const char* kPathSection = "Path";
constexpr const char* kViewSection = "View";  // read when present, never written
constexpr std::int32_t kDefaultWidth = 200;

// The settings object of one operation: bound to the file's path, it holds nothing
// else. Releasing it asks the system to write out its cached copy of the file,
// also when a write has failed; that flush's own result does not matter.
class SettingsObject {
 public:
  explicit SettingsObject(const std::string& path) : path_(path) {}
  ~SettingsObject() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str()); }
  SettingsObject(const SettingsObject&) = delete;
  SettingsObject& operator=(const SettingsObject&) = delete;

  // The value is cut to 2047 bytes by the system; a missing key reads as empty.
  std::string ReadString(const char* section, const char* key) const {
    std::array<char, 2048> buffer{};
    const DWORD count =
        GetPrivateProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()), path_.c_str());
    return std::string(buffer.data(), std::min<std::size_t>(count, buffer.size() - 1));
  }

  std::int32_t ReadInteger(const char* section, const char* key, std::int32_t fallback) const {
    return ParseSettingsInteger(ReadString(section, key), fallback);
  }

  // An empty value goes in as "" (never null), so the key is kept with no value.
  void WriteString(const char* section, const char* key, const char* value) const {
    if (!WritePrivateProfileStringA(section, key, value, path_.c_str())) throw EIniFileException(AnsiToUtf8(path_));
  }

 private:
  std::string path_;
};

Settings ReadSettings(const std::string& settingsPath) {
  const SettingsObject file(settingsPath);
  Settings settings;
  settings.Width = file.ReadInteger(kPosSection, "Width", kDefaultWidth);
  settings.Down = file.ReadInteger(kPosSection, "Down", 0);
  settings.Right = file.ReadInteger(kPosSection, "Right", 0);
  settings.EditorPath = file.ReadString(kPathSection, "Empath");
  settings.Preview = ParsePreviewSetting(file.ReadString(kViewSection, "Preview"));
  return settings;
}

void WriteDefaults(const std::string& settingsPath) {
  const SettingsObject file(settingsPath);
  file.WriteString(kPosSection, "Width", "200");
  file.WriteString(kPosSection, "Down", "0");
  file.WriteString(kPosSection, "Right", "0");
  file.WriteString(kPathSection, "Empath", "");
}

}  // namespace

std::optional<Settings> OpenSettings(const std::string& settingsPath) {
  if (FileIsPresent(settingsPath)) return ReadSettings(settingsPath);
  CreateEmptyFile(settingsPath);
  WriteDefaults(settingsPath);
  return std::nullopt;
}

void SaveEmptyEditorPath(const std::string& settingsPath) {
  const SettingsObject file(settingsPath);
  file.WriteString(kPathSection, "Empath", "");
}

}  // namespace tavrin
