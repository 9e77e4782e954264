// The preview tip's portable logic over random lists. Input, NUL-separated: a field
// that is not used, three bytes (escapes on when the first is odd, the columns and the
// lines of the tip), then the list's lines. Every line's text, read as Shift-JIS and
// as UTF-16, wraps into the allowed lines without a broken character; the tip of a
// line, made from the start of its text only, shows what the whole text shows.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"
#include "common/case_fold.h"
#include "files/snippet_list.h"
#include "fuzz_support.h"
#include "ui/common/preview_text.h"

namespace {

using tavrin::fuzz::Check;
constexpr auto kIsLead = tavrin::IsShiftJisLeadByte;

// Each byte as one unit: enough to see that the wrapping stays inside the text.
using tavrin::testing::BytesAsUnits;
using tavrin::testing::UnitsAsBytes;

const std::shared_ptr<const tavrin::ListSystem>& System() {
  static const auto fold =
      std::make_shared<const tavrin::CaseFold>(tavrin::CaseFold::FromTextFold(kIsLead, tavrin::fuzz::AsciiLowerCase));
  static const auto system = std::make_shared<const tavrin::ListSystem>(
      tavrin::ListSystem{kIsLead, [] { return fold; }, nullptr, {UnitsAsBytes, BytesAsUnits}});
  return system;
}

bool HasBrokenPair(std::u16string_view line) {
  for (std::size_t pos = 0; pos < line.size(); ++pos) {
    const bool high = line[pos] >= 0xD800 && line[pos] <= 0xDBFF;
    const bool low = line[pos] >= 0xDC00 && line[pos] <= 0xDFFF;
    if (low || (high && (pos + 1 == line.size() || line[pos + 1] < 0xDC00 || line[pos + 1] > 0xDFFF))) return true;
    if (high) ++pos;
  }
  return false;
}

void CheckLines(const tavrin::PreviewLines& lines, tavrin::PreviewLimits limits) {
  Check(lines.size() <= limits.Lines, "no more lines than allowed");
  for (const std::u16string& line : lines) {
    Check(!line.empty(), "no empty line");
    Check(!HasBrokenPair(line), "no half of a surrogate pair");
  }
}

std::u16string AsUtf16(std::string_view bytes) {
  std::u16string units;
  for (std::size_t pos = 0; pos + 1 < bytes.size(); pos += 2) {
    units +=
        static_cast<char16_t>(static_cast<unsigned char>(bytes[pos]) | static_cast<unsigned char>(bytes[pos + 1]) << 8);
  }
  return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> fields = tavrin::fuzz::Fields(tavrin::fuzz::AsText(data, size));
  if (fields.size() < 2 || fields[1].size() < 3) return 0;
  const auto byte = [&](std::size_t index) -> std::size_t { return static_cast<unsigned char>(fields[1][index]); };
  const tavrin::PreviewLimits limits{byte(1) % 64, byte(2) % 8};
  std::string bytes;
  for (std::size_t index = 2; index < fields.size(); ++index) bytes.append(fields[index]).push_back('\n');
  tavrin::SnippetList list = tavrin::ReadSnippetList(bytes, System());
  list.UseEscapes(byte(0) % 2 == 1);
  for (int line = 0; line < static_cast<int>(list.Count()); ++line) {
    const tavrin::SnippetText whole = list.TextToInsert(line);
    // A list that reads as UTF-8 holds UTF-16.
    const auto* codePage = std::get_if<std::string>(&whole.Value);
    const tavrin::PreviewLines all = codePage ? tavrin::WrapPreview(*codePage, kIsLead, BytesAsUnits, limits)
                                              : tavrin::WrapPreview(std::get<std::u16string>(whole.Value), limits);
    const tavrin::PreviewLines shown = tavrin::PreviewOf(list, line, limits);
    // Only a text of nothing but caret markers is cut before it fills the tip; it says so.
    Check(shown == all || (!shown.empty() && shown.back().ends_with(u"\u2026")),
          "the tip shows the whole text's start");
  }

  for (const std::string_view line : tavrin::CutIntoLines(bytes).Lines) {
    CheckLines(tavrin::WrapPreview(line, kIsLead, BytesAsUnits, limits), limits);
    CheckLines(tavrin::WrapPreview(AsUtf16(line), limits), limits);
  }
  return 0;
}
