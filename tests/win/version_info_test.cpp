// The version information that Explorer shows for Tavrin.exe, read back through the
// system's version functions.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// VersionInfo holds the file's whole version resource; an empty block means the file has none or
// it could not be read.
struct VersionInfo {
  std::vector<char> block;

  explicit VersionInfo(const char* path) {
    DWORD ignored = 0;
    // GetFileVersionInfoSizeA gives 0 when there is no version resource, so block stays empty and
    // the read below is skipped.
    block.resize(GetFileVersionInfoSizeA(path, &ignored));
    if (!block.empty() && !GetFileVersionInfoA(path, 0, static_cast<DWORD>(block.size()), block.data())) {
      // Clearing on a failed read lets the test's single emptiness check cover both failures.
      block.clear();
    }
  }

  const VS_FIXEDFILEINFO* Fixed() const {
    void* value = nullptr;
    UINT size = 0;
    // The root query "\\" yields the fixed part; a result shorter than VS_FIXEDFILEINFO counts as
    // absent.
    if (!VerQueryValueA(block.data(), "\\", &value, &size) || size < sizeof(VS_FIXEDFILEINFO)) return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }

  // A text of the first translation the file names; "(none)" when there is none.
  std::string Text(const char* name) const {
    void* value = nullptr;
    UINT size = 0;
    // Each translation is two WORDs, language then code page, so 4 bytes means at least one entry.
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &size) || size < 4) return "(none)";
    const WORD* translation = static_cast<const WORD*>(value);
    char query[128];
    // For example, language 0x0409 and code page 0x04b0 with FileVersion give
    // "\\StringFileInfo\\040904b0\\FileVersion".
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
    if (!VerQueryValueA(block.data(), query, &value, &size) || size == 0) return "(none)";
    return static_cast<const char*>(value);
  }
};

std::string Dotted(DWORD high, DWORD low) {
  return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." + std::to_string(HIWORD(low)) + "." +
         std::to_string(LOWORD(low));
}

TEST(VersionInfo, CarriesTheProjectVersionAndNames) {
  // The build gives a Unix path; Wine shows the Unix root as drive Z:.
  const VersionInfo info("Z:" TAVRIN_EXE);
  ASSERT_FALSE(info.block.empty()) << "no version information: error " << GetLastError();
  const VS_FIXEDFILEINFO* fixed = info.Fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // The fixed version always has four parts, so the expected text is TAVRIN_VERSION with ".0"
  // added, which matches only a three-part TAVRIN_VERSION.
  EXPECT_EQ(Dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS), TAVRIN_VERSION ".0");
  EXPECT_EQ(Dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS), TAVRIN_VERSION ".0");
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  EXPECT_EQ(info.Text("FileVersion"), TAVRIN_VERSION);
  EXPECT_EQ(info.Text("ProductVersion"), TAVRIN_VERSION);
  EXPECT_EQ(info.Text("ProductName"), "Tavrin");
  EXPECT_EQ(info.Text("OriginalFilename"), "Tavrin.exe");
  EXPECT_NE(info.Text("FileDescription").find("EmEditor"), std::string::npos);
  EXPECT_NE(info.Text("LegalCopyright").find("MIT License"), std::string::npos);
}

}  // namespace
