#include "ui/model/picker_model.h"

#include <algorithm>
#include <utility>

namespace tavrin {
namespace {

// Where a move of `rows` lands from `from` (-1: from no entry, where Down takes the
// first entry and a page down the page's last), before it is kept inside the list.
std::ptrdiff_t MoveTarget(std::ptrdiff_t from, int rows, std::ptrdiff_t start) {
  if (from >= 0) return from + rows;
  return rows > 0 ? start + rows - 1 : start;
}

std::size_t Clamped(std::ptrdiff_t target, std::size_t count) {
  return static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(target, 0, static_cast<std::ptrdiff_t>(count) - 1));
}

}  // namespace

void PickerModel::SetList(const SnippetList& list) {
  list_ = &list;
  search_.reset();
  TakeName({}, std::nullopt);
  current_ = caret_ = -1;
}

// A text that begins no name names no line either: no lookup is needed for it.
void PickerModel::Edited(std::u16string text, const TextMatches& matches, bool listOpen) {
  const bool nameStarts = matches.NameStart >= 0;
  const bool namesNone = !nameStarts && !text.empty();
  TakeName(std::move(text), namesNone ? std::optional<int>(-1) : std::nullopt);
  caret_ = matches.Listed;
  current_ = listOpen ? matches.Listed : -1;
  FollowWithSearch(nameStarts);
}

// The completed entry is the first that begins with the typed prefix, so no line
// before it has the name that the field now shows: it is the first line of the name.
void PickerModel::Completed(std::u16string text, int entry) {
  bool nameStarts = entry >= 0;
  std::optional<int> named;
  if (entry >= 0) {
    named = entry;
    caret_ = entry;
  } else if (list_ && !text.empty()) {
    nameStarts = MatchText(text, *list_).NameStart >= 0;
    if (!nameStarts) named = -1;
  }
  TakeName(std::move(text), named);
  current_ = entry;
  FollowWithSearch(nameStarts);
}

void PickerModel::FieldShows(std::u16string_view text, int listCurrent) {
  if (text == text_ || !list_) return;
  if (listCurrent >= 0 && static_cast<std::size_t>(listCurrent) < list_->Count() &&
      list_->NameAt(static_cast<std::size_t>(listCurrent)) == text) {
    return ChoseInWholeList(listCurrent);
  }
  TakeName(std::u16string(text), std::nullopt);
}

void PickerModel::ChoseInWholeList(int entry) {
  if (!list_ || entry < 0 || static_cast<std::size_t>(entry) >= list_->Count()) return;
  search_.reset();
  Choose(Source::WholeList, static_cast<std::uint32_t>(entry));
  current_ = caret_ = entry;
}

// The search keeps the chosen entry from the cap.
void PickerModel::ChoseFoundRow(std::size_t row) {
  if (row >= FoundCount()) return;
  Choose(Source::Found, FoundLine(row));
  search_->Keep(static_cast<std::uint32_t>(chosen_));
  current_ = -1;
}

std::optional<PickerModel::Shown> PickerModel::Move(int rows) {
  if (!list_ || rows == 0) return std::nullopt;
  if (search_) {
    if (auto shown = MoveThroughFound(rows)) return shown;
    search_.reset();  // it found nothing: the whole list takes the moves
  }
  return MoveThroughWholeList(rows);
}

// A key typed ahead of the search's slices finds the rows it needs: the search runs
// here until they exist or it ends. Rows found meanwhile may come in above the
// chosen one: the move counts from where the chosen row is now.
std::optional<PickerModel::Shown> PickerModel::MoveThroughFound(int rows) {
  const auto target = [&] { return std::max<std::ptrdiff_t>(MoveTarget(ChosenRow(), rows, 0), 0); };
  while (FoundCount() <= static_cast<std::size_t>(target()) && !AdvanceSearch()) {
  }
  if (FoundCount() == 0) return std::nullopt;
  const std::size_t row = Clamped(target(), FoundCount());
  ChoseFoundRow(row);
  return Shown{true, row, FoundLine(row)};
}

std::optional<PickerModel::Shown> PickerModel::MoveThroughWholeList(int rows) {
  const std::size_t count = list_->Count();
  if (count == 0) return std::nullopt;
  const std::size_t entry = Clamped(MoveTarget(current_, rows, std::max(caret_, 0)), count);
  ChoseInWholeList(static_cast<int>(entry));
  return Shown{false, entry, static_cast<std::uint32_t>(entry)};
}

// A step is short however long the lines: it ends after a bounded amount of work.
bool PickerModel::AdvanceSearch() { return !search_ || search_->Advance(linesPerStep_, WordSearch::kUnitsPerStep); }

std::size_t PickerModel::FoundCount() const { return search_ ? search_->Count() : 0; }

std::uint32_t PickerModel::FoundLine(std::size_t row) const { return search_->LineAt(row); }

int PickerModel::ChosenRow() const {
  if (source_ != Source::Found || !search_) return -1;
  const auto row = search_->RowOf(static_cast<std::uint32_t>(chosen_));
  return row ? static_cast<int>(*row) : -1;
}

int PickerModel::LineForEnter() const {
  if (!list_) return -1;
  if (source_ != Source::Name) return chosen_;
  if (!named_) named_ = list_->LineNamed(text_);
  return *named_;
}

void PickerModel::TakeName(std::u16string text, std::optional<int> named) {
  text_ = std::move(text);
  source_ = Source::Name;
  chosen_ = -1;
  named_ = named;
}

// The field shows the chosen line's name, as the list holds it.
void PickerModel::Choose(Source source, std::uint32_t line) {
  text_ = list_->NameAt(line);
  source_ = source;
  chosen_ = static_cast<int>(line);
  named_.reset();
}

void PickerModel::FollowWithSearch(bool nameStarts) {
  if (!list_ || text_.empty() || nameStarts || (findOn_ && !findOn_())) {
    search_.reset();
    return;
  }
  search_.emplace(*list_, text_, WordSearch::kDefaultCap, scores_ ? scores_() : nullptr);
  ++searchNumber_;
}

}  // namespace tavrin
