#include "ui/preview/preview_place.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace tavrin {
namespace {

// In 64 bits, so that no sum of screen coordinates and sizes can overflow.
struct Box {
  std::int64_t Left, Top, Right, Bottom;
};

Box BoxOf(const Rect32& rect) { return {rect.Left, rect.Top, rect.Right, rect.Bottom}; }

bool Overlap(const Box& a, const Box& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

class Placer {
 public:
  explicit Placer(const PreviewPlacement& in)
      : in_(in), work_(BoxOf(in.WorkArea)), width_(in.Width), height_(in.Height) {}

  std::optional<Point32> Place() const {
    return in_.DropDown ? BesideList(BoxOf(*in_.DropDown)) : BelowOrAbovePicker();
  }

 private:
  Box At(std::int64_t x, std::int64_t y) const { return {x, y, x + width_, y + height_}; }

  bool Covers(const Box& tip, const std::optional<Rect32>& rect) const { return rect && Overlap(tip, BoxOf(*rect)); }

  bool Fits(const Box& tip) const {
    const bool inside =
        tip.Left >= work_.Left && tip.Top >= work_.Top && tip.Right <= work_.Right && tip.Bottom <= work_.Bottom;
    return inside && !Overlap(tip, BoxOf(in_.Picker)) && !Covers(tip, in_.DropDown) && !Covers(tip, in_.CaretLine);
  }

  static std::optional<Point32> PointOf(const Box& tip) {
    return Point32{static_cast<std::int32_t>(tip.Left), static_cast<std::int32_t>(tip.Top)};
  }

  // Right of the list (and of the picker's frame), else left of it; level with the
  // list's top as far as the work area allows, else just below or above the line
  // being typed.
  std::optional<Point32> BesideList(const Box& list) const {
    const Box picker = BoxOf(in_.Picker);
    std::vector<std::int64_t> levels = {std::max(work_.Top, std::min(list.Top, work_.Bottom - height_))};
    if (in_.CaretLine) levels.insert(levels.end(), {in_.CaretLine->Bottom, in_.CaretLine->Top - height_});
    for (const std::int64_t x : {std::max(list.Right, picker.Right), std::min(list.Left, picker.Left) - width_}) {
      for (const std::int64_t y : levels) {
        if (Fits(At(x, y))) return PointOf(At(x, y));
      }
    }
    return std::nullopt;
  }

  // Level with the picker's left edge as far as the work area allows; pushed on past
  // the line being typed where it would cover it.
  std::optional<Point32> BelowOrAbovePicker() const {
    const Box picker = BoxOf(in_.Picker);
    const std::int64_t x = std::max(work_.Left, std::min(picker.Left, work_.Right - width_));
    std::int64_t below = picker.Bottom;
    if (Covers(At(x, below), in_.CaretLine)) below = in_.CaretLine->Bottom;
    std::int64_t above = picker.Top - height_;
    if (Covers(At(x, above), in_.CaretLine)) above = in_.CaretLine->Top - height_;
    for (const std::int64_t y : {below, above}) {
      if (Fits(At(x, y))) return PointOf(At(x, y));
    }
    return std::nullopt;
  }

  const PreviewPlacement& in_;
  Box work_;
  std::int64_t width_;
  std::int64_t height_;
};

}  // namespace

std::optional<Point32> PlacePreview(const PreviewPlacement& placement) { return Placer(placement).Place(); }

}  // namespace tavrin
