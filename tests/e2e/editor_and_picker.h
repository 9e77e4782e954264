#pragma once
// The stand-in editor, recording what it receives, with the picker started beside it:
// what Enter inserted is read from the record once the picker has ended.
#include <windows.h>

#include <optional>
#include <string>

#include "driver.h"

namespace tavrin::e2e {

class EditorAndPicker {
 public:
  EditorAndPicker(const ProgramFolder& folder, bool unicode = false)
      : folder_(folder),
        editor_(StandInEditorExe(),
                std::string(unicode ? "--unicode utf8 " : "") + "--record \"" + folder.Path("inserted.txt") + "\""),
        editorShown_(WaitForTopLevel(editor_.Id(), L"EmEditorMainFrame3", true) != nullptr),
        tavrin_(folder.ProgramPath(), ""),
        picker_(tavrin_.Id()) {}

  bool Ready() const { return editorShown_ && picker_.Found(); }
  const Picker& picker() const { return picker_; }
  DWORD Id() const { return tavrin_.Id(); }
  bool Running() const { return tavrin_.Running(); }
  // What the editor received once the picker ended, or nothing.
  std::optional<std::string> Inserted(const std::string& expected) const {
    if (!tavrin_.WaitForExit()) return std::nullopt;
    return Eventually([&] { return folder_.Read("inserted.txt"); }, std::optional<std::string>(expected));
  }

 private:
  const ProgramFolder& folder_;
  Process editor_;
  bool editorShown_;
  Process tavrin_;
  Picker picker_;
};

}  // namespace tavrin::e2e
