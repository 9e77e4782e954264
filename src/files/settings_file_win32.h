#pragma once
// The settings file, through the system's profile functions.
#include <optional>
#include <string>

#include "files/settings.h"

namespace tavrin {

// Reads the values when the file is present; otherwise creates it, writes the four
// defaults of [Pos] and [Path] and gives no value. Throws EInOutError or
// EIniFileException.
std::optional<Settings> OpenSettings(const std::u16string& settingsPath);

// Writes Empath= (empty) into [Path]. Throws EIniFileException when the write fails.
void SaveEmptyEditorPath(const std::u16string& settingsPath);

}  // namespace tavrin
