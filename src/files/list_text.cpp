#include "files/list_text.h"

#include <algorithm>
#include <string_view>

#include "common/unicode_text.h"

namespace tavrin {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::size_t kNone = std::string_view::npos;

// A code-page list with double-byte characters breaks the rules of UTF-8 at one of
// its first few, so this much after the first byte of 0x80 and above is checked
// before anything is converted: such a list costs no conversion.
constexpr std::size_t kProbeBytes = 256;

std::string_view BeforeNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::shared_ptr<char16_t[]> NewUnits(std::size_t count) {
  // Not zeroed: the decoding fills it.
  return std::shared_ptr<char16_t[]>(new char16_t[std::max<std::size_t>(count, 1)]);
}

// Sized exactly for well-formed text. strict: an ill-formed text is no UTF-8 list;
// otherwise it is decoded again, with room for a U+FFFD per byte.
ListText FromUtf8(std::string_view text, bool strict) {
  std::size_t capacity = Utf16LengthOfValidUtf8(text);
  std::shared_ptr<char16_t[]> units = NewUnits(capacity);
  std::size_t size = DecodeUtf8(text, units.get(), capacity, true);
  if (size == kNone) {
    if (strict) return {};
    capacity = text.size();
    units = NewUnits(capacity);
    size = DecodeUtf8(text, units.get(), capacity, false);
  }
  return {ListEncoding::Utf8, std::move(units), size};
}

ListText FromUtf16(std::string_view bytes, ListEncoding encoding) {
  const std::size_t count = bytes.size() / 2;
  std::shared_ptr<char16_t[]> units = NewUnits(count);
  DecodeUtf16(bytes, encoding == ListEncoding::Utf16Be, units.get());
  const std::size_t size = std::min(std::u16string_view(units.get(), count).find(u'\0'), count);
  return {encoding, std::move(units), size};
}

// False when the text has no byte of 0x80 and above, or breaks the rules of UTF-8
// soon after the first. The window runs three bytes past the probe, so that no
// sequence that starts inside the probe is cut short.
bool MayBeUtf8(std::string_view text) {
  const std::size_t first = FirstNonAsciiByte(text);
  if (first == text.size()) return false;
  const std::size_t invalid = FirstInvalidUtf8(text.substr(first, kProbeBytes + 3));
  return invalid == kNone || invalid >= kProbeBytes;
}

}  // namespace

ListText DecodeListText(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return FromUtf8(BeforeNul(bytes.substr(kUtf8Mark.size())), false);
  if (bytes.starts_with(kUtf16LeMark)) return FromUtf16(bytes.substr(kUtf16LeMark.size()), ListEncoding::Utf16Le);
  if (bytes.starts_with(kUtf16BeMark)) return FromUtf16(bytes.substr(kUtf16BeMark.size()), ListEncoding::Utf16Be);
  // Without a mark the list is converted only when all of its text is UTF-8: the
  // conversion itself is the last check, so finding the encoding adds no pass.
  const std::string_view text = BeforeNul(bytes);
  return MayBeUtf8(text) ? FromUtf8(text, true) : ListText{};
}

}  // namespace tavrin
