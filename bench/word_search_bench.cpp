// Figures for the word search on generated lists of 100,000 and 1,000,000 lines, in
// the code page (Shift-JIS) and in UTF-16: a whole search for a word found nowhere,
// for a word found only in a few texts near the end, for a one-letter word that
// most lines hold, and for a common short word with the cap full, also with usage
// scores; and the time until the first 8 entries are found, searching in slices of
// 1,000 lines as the window does between messages. Then what a paste
// costs at 1,000,000 lines: 10,000 characters of "a a a ...", and some 5,000
// different short words; and a list of a few lines of 10 MB each searched for 32
// words. For these: the constructor, the longest single Advance(4096,
// kUnitsPerStep) as the window calls it, and the whole search in such steps.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// The whole search is the least of three runs, so that a run another process
// interrupts does not count; with many found, the held rows' best and worst tiers.
void TimeWord(const tavrin::SnippetList& list, std::string_view ascii, const char* what,
              const tavrin::LineScores* scores = nullptr) {
  const std::u16string word(ascii.begin(), ascii.end());
  double wholeTime = 0;
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    tavrin::WordSearch whole(list, word, tavrin::WordSearch::kDefaultCap, scores);
    whole.Advance(tavrin::kEveryLine);
    const double time = MillisecondsSince(start);
    wholeTime = run == 0 ? time : std::min(wholeTime, time);
    if (run < 2) continue;
    const auto start8 = Clock::now();
    tavrin::WordSearch sliced(list, word, tavrin::WordSearch::kDefaultCap, scores);
    while (!sliced.Advance(1000) && sliced.Count() < 8) {
    }
    const double firstTime = MillisecondsSince(start8);
    std::printf("  %-22s whole %8.2f ms (%zu found)   first 8 %8.2f ms", what, wholeTime,
                whole.Count() + whole.Beyond(), firstTime);
    if (whole.Beyond() > 0) {
      std::printf("   cap full, tiers %d to %d", static_cast<int>(whole.TierAt(0)) + 1,
                  static_cast<int>(whole.TierAt(whole.Count() - 1)) + 1);
    }
    std::printf("\n");
  }
}

// Scores for 1,000 lines spread over the list, as a usage memory would give.
tavrin::LineScores SpreadScores(std::size_t lines) {
  tavrin::LineScores scores;
  for (std::uint32_t i = 0; i < 1000; ++i) scores[static_cast<std::uint32_t>((i * 7919u) % lines)] = 1.0 + i % 17;
  return scores;
}

void TimeList(const tavrin::SnippetList& list, const char* kind, std::size_t units) {
  std::printf("%zu lines, %s, %zu code units\n", list.Count(), kind, units);
  tavrin::WordSearch(list, u"x").Advance(1);  // makes the list's fold, outside the figures
  TimeWord(list, kNowhere, "a word found nowhere");
  TimeWord(list, kNearTheEnd, "a word near the end");
  TimeWord(list, "e", "one letter");
  TimeWord(list, "re", "a common short word");
  const tavrin::LineScores scores = SpreadScores(list.Count());
  TimeWord(list, "re", "the same, 1,000 scored", &scores);
}

// The search as the window runs it: the constructor on the key, then steps of
// Advance(4096, kUnitsPerStep) with a look at the clock between them. Three runs do
// the same steps: each figure is the least of the three, each step's time too, so
// that a run another process interrupts does not show a step as long as the
// interruption.
void TimeSteps(const tavrin::SnippetList& list, std::u16string_view field, const char* what) {
  double made = 0;
  double whole = 0;
  std::vector<double> steps;
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    tavrin::WordSearch search(list, field);
    const double madeNow = MillisecondsSince(start);
    std::size_t step = 0;
    for (bool done = search.Done(); !done; ++step) {
      const auto stepStart = Clock::now();
      done = search.Advance(4096, tavrin::WordSearch::kUnitsPerStep);
      const double time = MillisecondsSince(stepStart);
      if (run == 0) steps.push_back(time);
      steps[step] = std::min(steps[step], time);
    }
    const double wholeNow = MillisecondsSince(start);
    made = run == 0 ? madeNow : std::min(made, madeNow);
    whole = run == 0 ? wholeNow : std::min(whole, wholeNow);
    if (run < 2) continue;
    std::printf(
        "  %-28s constructor %7.3f ms   longest step %6.3f ms   whole %8.2f ms (%zu steps, %zu words, %zu found)\n",
        what, made, steps.empty() ? 0.0 : *std::max_element(steps.begin(), steps.end()), whole, steps.size(),
        search.WordsLookedFor(), search.Count() + search.Beyond());
  }
}

std::u16string RepeatedLetter(std::size_t characters) {
  std::u16string field;
  while (field.size() + 2 <= characters) field += u"a ";
  return field;
}

// Three-letter words aaa, aab, ... : all different, none inside another.
std::u16string DifferentWords(std::size_t count) {
  std::u16string field;
  for (std::size_t i = 0; i < count; ++i) {
    field += {static_cast<char16_t>(u'a' + i / 676 % 26), static_cast<char16_t>(u'a' + i / 26 % 26),
              static_cast<char16_t>(u'a' + i % 26), u' '};
  }
  return field;
}

void TimePastes(const tavrin::SnippetList& list, const char* kind) {
  std::printf("pasted into the field, %zu lines, %s\n", list.Count(), kind);
  TimeSteps(list, std::u16string(kNowhere.begin(), kNowhere.end()), "a word found nowhere");
  TimeSteps(list, RepeatedLetter(10000), "10,000 characters a a a ...");
  TimeSteps(list, DifferentWords(5000), "5,000 different short words");
}

// Lines of 10 MB of small letters, each ending with the 32 words w00 to w31: every
// word is run through the whole line, and compared wherever a w stands.
void TimeLongLines(const std::shared_ptr<const tavrin::ListSystem>& system) {
  constexpr std::size_t kLineBytes = 10 * 1000 * 1000;
  std::u16string words;
  std::u16string field;
  for (int i = 0; i < 32; ++i) {
    const std::u16string word = {u'w', static_cast<char16_t>(u'0' + i / 10), static_cast<char16_t>(u'0' + i % 10)};
    words += u" " + word;
    field += word + u" ";
  }
  std::string codePage;
  std::u16string unicode;
  std::uint32_t state = 7;
  for (int line = 0; line < 3; ++line) {
    std::string letters(kLineBytes, 'x');
    for (char& c : letters) c = static_cast<char>('a' + (state = state * 1664525u + 1013904223u, state >> 8) % 26);
    codePage += "long" + std::to_string(line) + "=" + letters + std::string(words.begin(), words.end()) + "\r\n";
    unicode += u"long" + std::u16string(1, static_cast<char16_t>(u'0' + line)) + u"=" +
               std::u16string(letters.begin(), letters.end()) + words + u"\r\n";
  }
  for (const auto& [list, kind] : {std::pair{tavrin::ReadSnippetList(codePage, system), "Shift-JIS"},
                                   std::pair{tavrin::ReadSnippetList(Utf16LeBytes(unicode), system), "UTF-16"}}) {
    std::printf("3 lines of 10 MB, %s, 32 words\n", kind);
    tavrin::WordSearch(list, u"x").Advance(1);
    TimeSteps(list, field, "in steps");
    const auto start = Clock::now();
    tavrin::WordSearch(list, field).Advance(4096);
    std::printf("  %-28s one step of Advance(4096) without the bound on work: %.2f ms\n", "", MillisecondsSince(start));
  }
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
    if (lines < 1000000) continue;
    TimePastes(codePage, "Shift-JIS");
    TimePastes(unicode, "UTF-16");
  }
  TimeLongLines(system);
  return 0;
}
