// Figures for the word search on generated lists of 100,000 and 1,000,000 lines, in
// the code page (Shift-JIS) and in UTF-16: a whole search for a word found nowhere,
// for a word found only in a few texts near the end, and for a one-letter word that
// most lines hold; and the time until the first 8 entries are found, searching in
// slices of 1,000 lines as the window does between messages.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "files/snippet_list.h"
#include "ui/finding/word_search.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A piece of a name or a text, in Shift-JIS and in UTF-16.
struct Piece {
  std::string_view codePage;
  std::u16string_view unicode;
};

constexpr Piece kNames[] = {
    {"sign", u"sign"},
    {"Mail", u"Mail"},
    {"memo", u"memo"},
    {"REPORT", u"REPORT"},
    {"address", u"address"},
    {"\x95\x5C\x8E\xA6", u"表示"},
    {"\x97\x5C\x92\xE8", u"予定"},
    {"\x83\x5C\x81\x5B\x83\x58", u"ソース"},
};

constexpr Piece kTexts[] = {
    {"Best regards,", u"Best regards,"},
    {"the file is at C:\\Users\\taro\\memo.txt", u"the file is at C:\\Users\\taro\\memo.txt"},
    {"a=b stays as it is.", u"a=b stays as it is."},
    {"\x95\x5C\x8E\xA6\x82\xCC\x8C\x8F", u"表示の件"},
    {"\x97\x5C\x92\xE8\x95\x5C", u"予定表"},
    {"Call 03-1234-5678.", u"Call 03-1234-5678."},
};

constexpr std::string_view kNowhere = "tavrin";       // its first letter is in most texts
constexpr std::string_view kNearTheEnd = "zanzibar";  // in the texts of a few of the last lines

// The same lines in both encodings, from one simple random sequence.
class ListMaker {
 public:
  explicit ListMaker(std::size_t lines) : lines_(lines) {}

  void Make(std::string& codePage, std::u16string& unicode) {
    for (std::size_t line = 0; line < lines_; ++line) {
      Add(kNames[Next() % std::size(kNames)], codePage, unicode);
      const std::string number = std::to_string(Next() % 1000);
      Add({number, std::u16string(number.begin(), number.end())}, codePage, unicode);
      Add({"=", u"="}, codePage, unicode);
      for (std::uint32_t pieces = 1 + Next() % 3; pieces > 0; --pieces) {
        Add(kTexts[Next() % std::size(kTexts)], codePage, unicode);
        Add({" ", u" "}, codePage, unicode);
      }
      if (line + 50 >= lines_ && line % 10 == 0) {
        Add({kNearTheEnd, std::u16string(kNearTheEnd.begin(), kNearTheEnd.end())}, codePage, unicode);
      }
      Add({"\r\n", u"\r\n"}, codePage, unicode);
    }
  }

 private:
  std::uint32_t Next() { return state_ = state_ * 1664525u + 1013904223u, state_ >> 8; }

  static void Add(const Piece& piece, std::string& codePage, std::u16string& unicode) {
    codePage += piece.codePage;
    unicode += piece.unicode;
  }

  std::size_t lines_;
  std::uint32_t state_ = 7;
};

std::string FoldAscii(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
  return folded;
}

std::u16string FoldAscii16(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
  return folded;
}

std::shared_ptr<const tavrin::ListSystem> System() {
  tavrin::ListSystem system;
  system.isLead = tavrin::IsShiftJisLeadByte;
  const auto codePageFold =
      std::make_shared<const tavrin::CaseFold>(tavrin::CaseFold::FromTextFold(tavrin::IsShiftJisLeadByte, FoldAscii));
  const auto unicodeFold = std::make_shared<const tavrin::Utf16CaseFold>(
      tavrin::Utf16CaseFold::FromSystem({FoldAscii16, [](auto, auto) { return true; }}));
  system.codePageFold = [codePageFold] { return codePageFold; };
  system.unicodeFold = [unicodeFold] { return unicodeFold; };
  return std::make_shared<const tavrin::ListSystem>(std::move(system));
}

std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

void TimeWord(const tavrin::SnippetList& list, std::string_view ascii, const char* what) {
  const std::u16string word(ascii.begin(), ascii.end());
  auto start = Clock::now();
  tavrin::WordSearch whole(list, word);
  whole.Advance(tavrin::kEveryLine);
  const double wholeTime = MillisecondsSince(start);

  start = Clock::now();
  tavrin::WordSearch sliced(list, word);
  while (!sliced.Advance(1000) && sliced.NameHits().size() + sliced.TextHits().size() < 8) {
  }
  const double firstTime = MillisecondsSince(start);
  std::printf("  %-22s whole %8.2f ms (%zu found)   first 8 %8.2f ms\n", what, wholeTime,
              whole.NameHits().size() + whole.TextHits().size() + whole.Beyond(), firstTime);
}

void TimeList(const tavrin::SnippetList& list, const char* kind, std::size_t units) {
  std::printf("%zu lines, %s, %zu code units\n", list.Count(), kind, units);
  tavrin::WordSearch(list, u"x").Advance(1);  // makes the list's fold, outside the figures
  TimeWord(list, kNowhere, "a word found nowhere");
  TimeWord(list, kNearTheEnd, "a word near the end");
  TimeWord(list, "e", "one letter");
}

}  // namespace

int main() {
  const auto system = System();
  for (const std::size_t lines : {std::size_t{100000}, std::size_t{1000000}}) {
    std::string codePageBytes;
    std::u16string unicodeText;
    ListMaker(lines).Make(codePageBytes, unicodeText);
    const tavrin::SnippetList codePage = tavrin::ReadSnippetList(codePageBytes, system);
    const tavrin::SnippetList unicode = tavrin::ReadSnippetList(Utf16LeBytes(unicodeText), system);
    TimeList(codePage, "Shift-JIS", codePageBytes.size());
    TimeList(unicode, "UTF-16", unicodeText.size());
  }
  return 0;
}
