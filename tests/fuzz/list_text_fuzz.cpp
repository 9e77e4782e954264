// Finding a list file's encoding and converting a Unicode list to UTF-16. Input: the
// list file's bytes. Checked against a plain reference decoder written from the table
// of well-formed UTF-8 sequences.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"
#include "common/unicode_text.h"
#include "files/snippet_list.h"
#include "fuzz_support.h"

namespace {

using tavrin::fuzz::Check;
using tavrin::testing::KindOf;

// The well-formed UTF-8 sequences: the range of each byte, row by row.
struct ByteRange {
  unsigned char low, high;
};
const std::vector<std::vector<ByteRange>> kWellFormed = {
    {{0x00, 0x7F}},
    {{0xC2, 0xDF}, {0x80, 0xBF}},
    {{0xE0, 0xE0}, {0xA0, 0xBF}, {0x80, 0xBF}},
    {{0xE1, 0xEC}, {0x80, 0xBF}, {0x80, 0xBF}},
    {{0xED, 0xED}, {0x80, 0x9F}, {0x80, 0xBF}},
    {{0xEE, 0xEF}, {0x80, 0xBF}, {0x80, 0xBF}},
    {{0xF0, 0xF0}, {0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}},
    {{0xF1, 0xF3}, {0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}},
    {{0xF4, 0xF4}, {0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}},
};

// How many bytes at the front of s agree with the row.
std::size_t Agreeing(std::string_view s, const std::vector<ByteRange>& row) {
  std::size_t n = 0;
  while (n < row.size() && n < s.size() && static_cast<unsigned char>(s[n]) >= row[n].low &&
         static_cast<unsigned char>(s[n]) <= row[n].high) {
    ++n;
  }
  return n;
}

std::u16string Utf16Of(char32_t c) {
  if (c < 0x10000) return {static_cast<char16_t>(c)};
  return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

// The decoding by the rows: a whole row is a character; otherwise the longest front
// that some row agrees with (at least one byte) is one U+FFFD. valid tells whether no
// U+FFFD was needed.
std::u16string ReferenceUtf8(std::string_view s, bool& valid) {
  std::u16string out;
  valid = true;
  for (std::size_t pos = 0; pos < s.size();) {
    std::size_t longest = 0;
    bool whole = false;
    for (const auto& row : kWellFormed) {
      const std::size_t n = Agreeing(s.substr(pos), row);
      if (n == row.size()) whole = true;
      if (n > longest) longest = n;
    }
    if (whole) {
      char32_t c = static_cast<unsigned char>(s[pos]) & (longest == 1 ? 0x7F : 0xFF >> (longest + 1));
      for (std::size_t i = 1; i < longest; ++i) c = c << 6 | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
      out += Utf16Of(c);
    } else {
      out += u'\uFFFD';
      valid = false;
    }
    pos += longest > 0 ? longest : 1;
  }
  return out;
}

std::u16string ReferenceUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    const char16_t unit =
        bigEndian ? static_cast<char16_t>(first << 8 | second) : static_cast<char16_t>(second << 8 | first);
    if (unit == 0) break;
    out += unit;
  }
  return out;
}

bool HasByteAbove7F(std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// What the list's text must be: nothing for a code-page list.
std::u16string ExpectedText(std::string_view bytes, tavrin::ListEncoding& encoding) {
  bool valid = true;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    encoding = tavrin::ListEncoding::Utf8;
    const std::string_view rest = bytes.substr(3);
    return ReferenceUtf8(rest.substr(0, rest.find('\0')), valid);
  }
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    const bool bigEndian = bytes[0] == '\xFE';
    encoding = bigEndian ? tavrin::ListEncoding::Utf16Be : tavrin::ListEncoding::Utf16Le;
    return ReferenceUtf16(bytes.substr(2), bigEndian);
  }
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  const std::u16string decoded = ReferenceUtf8(text, valid);
  encoding = valid && HasByteAbove7F(text) ? tavrin::ListEncoding::Utf8 : tavrin::ListEncoding::CodePage;
  return encoding == tavrin::ListEncoding::CodePage ? std::u16string() : decoded;
}

void CheckUnicodeLines(const tavrin::ListKind<char16_t>& list) {
  const tavrin::NameColumn<char16_t> names = list.Names();
  Check(names.size() == list.Lines().size(), "one name per line");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::u16string_view line = list.Lines()[i];
    Check(line.find_first_of(std::u16string_view(u"\r\n\0", 3)) == std::u16string_view::npos,
          "no line holds CR, LF or NUL");
    const std::size_t end = names[i].size();
    Check(line.starts_with(names[i]), "a name is the front of its line");
    Check(
        end == 0 || end == line.size() || !tavrin::IsHighSurrogate(line[end - 1]) || !tavrin::IsLowSurrogate(line[end]),
        "a name never ends inside a surrogate pair");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = tavrin::fuzz::AsText(data, size);
  tavrin::ListEncoding encoding = tavrin::ListEncoding::CodePage;
  const std::u16string expected = ExpectedText(bytes, encoding);

  // A buffer of exactly the file's size: a read past its end stops the run.
  std::shared_ptr<char[]> buffer(new char[size]);
  if (size > 0) std::memcpy(buffer.get(), data, size);
  const tavrin::SnippetList list = tavrin::ReadSnippetList(buffer, size, std::make_shared<const tavrin::ListSystem>());
  Check(list.Encoding() == encoding, "the encoding is the one the mark or the whole text gives");
  if (encoding == tavrin::ListEncoding::CodePage) {
    const auto* codePage = KindOf<char>(list);
    Check(codePage != nullptr, "a code-page list is held in the code page");
    Check(codePage->Lines().empty() || codePage->Lines().front().data() == buffer.get(),
          "a code-page list keeps the file's bytes");
    Check(codePage->Lines() == tavrin::CutIntoLines(bytes).Lines, "a code-page list is cut as it always was");
    return 0;
  }
  const auto* unicode = KindOf<char16_t>(list);
  Check(unicode != nullptr, "a Unicode list is held in UTF-16");
  const tavrin::ListText text = tavrin::DecodeListText(bytes);
  Check(std::u16string_view(text.Units.get(), text.Size) == expected, "the text decodes as the reference does");
  CheckUnicodeLines(*unicode);
  return 0;
}
