// The preview tip's portable logic over random lists and field states. Input,
// NUL-separated: the field's text, three bytes (the current entry, the columns and
// the lines of the tip), then the list's lines. The tip's text is what Enter inserts
// or nothing; every line's text, read as Shift-JIS and as UTF-16, wraps into the
// allowed lines without a broken character.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"
#include "common/case_fold.h"
#include "files/snippet_list.h"
#include "fuzz_support.h"
#include "ui/preview/preview_choice.h"
#include "ui/preview/preview_text.h"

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
  const std::string_view field = fields[0];
  const auto byte = [&](std::size_t index) -> std::size_t { return static_cast<unsigned char>(fields[1][index]); };
  const int current = static_cast<int>(byte(0)) - 1;
  const tavrin::PreviewLimits limits{byte(1) % 64, byte(2) % 8};
  std::string bytes;
  for (std::size_t index = 2; index < fields.size(); ++index) bytes.append(fields[index]).push_back('\n');
  const tavrin::SnippetList list = tavrin::ReadSnippetList(bytes, System());
  const std::u16string fieldText = BytesAsUnits(field);
  const int shown = tavrin::PreviewLine(list, tavrin::PreviewQuery{fieldText, current, -1, {}});
  Check(shown < 0 || shown == list.LineNamed(fieldText), "the tip is what Enter inserts");
  Check(shown < 0 || shown == current, "the tip shows the current entry or nothing");

  for (const std::string_view line : tavrin::CutIntoLines(bytes).Lines) {
    CheckLines(tavrin::WrapPreview(line, kIsLead, BytesAsUnits, limits), limits);
    CheckLines(tavrin::WrapPreview(AsUtf16(line), limits), limits);
  }
  return 0;
}
