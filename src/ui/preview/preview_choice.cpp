/*
 * Picks the line the tip may show and wraps its text by the list's kind; a code-page list's bytes
 * go through its lead-byte test and UTF-16 conversion.
 */
#include "ui/preview/preview_choice.h"

#include <cstddef>
#include <string>
#include <variant>

namespace tavrin {
namespace {

PreviewLines Wrapped(const ListKind<char>& kind, const SnippetText& text, PreviewLimits limits) {
  return WrapPreview(std::get<std::string>(text.Value), kind.System().isLead, kind.System().conversion.toUtf16, limits);
}

PreviewLines Wrapped(const ListKind<char16_t>&, const SnippetText& text, PreviewLimits limits) {
  return WrapPreview(std::get<std::u16string>(text.Value), limits);
}

}  // namespace

int PreviewLine(const SnippetList& list, const PreviewQuery& query) {
  const int current = query.CurrentEntry;
  if (current < 0 || static_cast<std::size_t>(current) >= list.Count()) return -1;
  // The completion's entry counts only while the field still holds exactly the text the completion
  // wrote with it.
  if (query.CompletedEntry == current && query.CompletedText == query.FieldText) return current;
  return list.LineNamed(query.FieldText, static_cast<std::size_t>(current) + 1) == current ? current : -1;
}

PreviewLines PreviewOf(const SnippetList& list, int line, PreviewLimits limits) {
  if (line < 0) return {};
  const SnippetText text = list.TextToInsert(line);
  return list.Visit([&](const auto& kind) { return Wrapped(kind, text, limits); });
}

}  // namespace tavrin
