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

std::shared_ptr<char16_t[]> NewUnits(std::size_t count) {
  // Not zeroed: the decoding fills it.
  return std::shared_ptr<char16_t[]>(new char16_t[std::max<std::size_t>(count, 1)]);
}

// The text up to its first NUL, sized exactly for well-formed text. strict: an
// ill-formed text is no UTF-8 list; otherwise it is decoded again, with room for a
// U+FFFD per byte.
ListText FromUtf8(std::string_view bytes, bool strict) {
  const Utf8Extent extent = MeasureUtf8(bytes);
  const std::string_view text = bytes.substr(0, extent.Bytes);
  std::size_t capacity = extent.Utf16Units;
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
  const std::size_t size = DecodeUtf16(bytes, encoding == ListEncoding::Utf16Be, units.get());
  return {encoding, std::move(units), size};
}

// False when the text (up to its first NUL) has no byte of 0x80 and above, or breaks
// the rules of UTF-8 soon after the first. The window runs three bytes past the
// probe, so that no sequence that starts inside the probe is cut short. Nothing here
// reads the whole of a code-page list with double-byte characters.
bool MayBeUtf8(std::string_view bytes) {
  const std::size_t first = AsciiTextLength(bytes);
  if (first == bytes.size() || bytes[first] == '\0') return false;
  std::string_view window = bytes.substr(first, kProbeBytes + 3);
  window = window.substr(0, window.find('\0'));
  const std::size_t invalid = FirstInvalidUtf8(window);
  return invalid == kNone || invalid >= kProbeBytes;
}

}  // namespace

ListEncoding ProbeListEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return ListEncoding::Utf8;
  if (bytes.starts_with(kUtf16LeMark)) return ListEncoding::Utf16Le;
  if (bytes.starts_with(kUtf16BeMark)) return ListEncoding::Utf16Be;
  return MayBeUtf8(bytes) ? ListEncoding::Utf8 : ListEncoding::CodePage;
}

ListText DecodeListText(std::string_view bytes) {
  switch (ProbeListEncoding(bytes)) {
    case ListEncoding::CodePage:
      return {};
    case ListEncoding::Utf8: {
      const bool marked = bytes.starts_with(kUtf8Mark);
      // Without a mark the list is UTF-8 only when all of its text is.
      return FromUtf8(marked ? bytes.substr(kUtf8Mark.size()) : bytes, !marked);
    }
    case ListEncoding::Utf16Le:
      return FromUtf16(bytes.substr(kUtf16LeMark.size()), ListEncoding::Utf16Le);
    case ListEncoding::Utf16Be:
      return FromUtf16(bytes.substr(kUtf16BeMark.size()), ListEncoding::Utf16Be);
  }
  return {};
}

}  // namespace tavrin
