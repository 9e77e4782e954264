/*
 * Tests PlacePreview, which takes the picker, the list that may drop from it, the line being typed
 * when known, the work area and the tip's size, and returns the tip's top-left corner or nothing.
 * Around builds placements near a caret, and the smaller helpers reshape one for a single case.
 * One test pins exact corners; the other checks random placements only for staying inside and off
 * what the user looks at.
 */
#include "ui/preview/preview_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

using tavrin::Point32;
using tavrin::PreviewPlacement;
using tavrin::Rect32;

namespace {

// The work area of every placement, against which the expected corners are worked out: with width
// 240, the right-edge case lands at 1280 - 240 = 1040.
constexpr Rect32 kScreen{0, 0, 1280, 800};

// The picker 15 pixels below the caret at (x, caretY), its list open below the field
// when asked, the line being typed across the editor's view.
PreviewPlacement Around(std::int32_t x, std::int32_t caretY, bool listOpen, std::int32_t width = 240,
                        std::int32_t height = 60) {
  PreviewPlacement placement;
  // With caretY 300 the picker spans 315 to 362, so the closed-list tip starts at y 362. The line
  // being typed runs from 2 above the caret to 14 below it.
  placement.Picker = {x, caretY + 15, x + 200, caretY + 62};
  if (listOpen) placement.DropDown = Rect32{x + 3, caretY + 40, x + 197, caretY + 140};
  placement.CaretLine = Rect32{0, caretY - 2, 1280, caretY + 14};
  placement.WorkArea = kScreen;
  placement.Width = width;
  placement.Height = height;
  return placement;
}

// Passing {} leaves the line unknown, which moves the foot case from 683 (the line's top 743, less
// 60) to 700 (the picker's top 760, less 60).
PreviewPlacement Without(PreviewPlacement placement, std::optional<Rect32> caretLine) {
  placement.CaretLine = caretLine;
  return placement;
}

// The list opened upwards, over the field and the line being typed, at the screen's foot.
PreviewPlacement ListOpenUpwards(std::int32_t height) {
  PreviewPlacement placement = Around(400, 725, false, 240, height);
  // The list covers the line (723 to 739), so the expected y 623 is 723 less the tip's height of
  // 100.
  placement.DropDown = Rect32{403, 640, 597, 765};
  return placement;
}

// A picker placed 100 pixels above the caret (a negative Down).
PreviewPlacement PickerAboveTheLine() {
  PreviewPlacement placement = Around(400, 300, false);
  placement.Picker = {400, 200, 600, 247};
  return placement;
}

TEST(PreviewPlace, StandsBesideThePickerWhereThereIsRoom) {
  struct Row {
    const char* behaviour;
    PreviewPlacement placement;
    std::optional<Point32> corner;
  };
  const Row rows[] = {
      {"list closed: below the picker", Around(400, 300, false), Point32{400, 362}},
      {"list closed at the right edge: moved left", Around(1100, 300, false), Point32{1040, 362}},
      {"list closed at the foot: above the picker and the line being typed", Around(400, 745, false),
       Point32{400, 683}},
      {"list closed at the foot, line unknown: just above the picker", Without(Around(400, 745, false), {}),
       Point32{400, 700}},
      {"the picker above the line being typed: below the line", PickerAboveTheLine(), Point32{400, 314}},
      {"list open: right of the list, level with its top", Around(400, 300, true), Point32{600, 340}},
      {"list open at the right edge: left of the list", Around(1000, 300, true), Point32{760, 340}},
      {"list open at the foot: raised into the work area", Around(400, 710, true), Point32{600, 740}},
      {"list open upwards: above the line being typed", ListOpenUpwards(100), Point32{600, 623}},
      {"a tip larger than the screen has no place", Around(400, 300, false, 2000, 60), std::nullopt},
      {"a tall tip at the foot with the list open has no place", Around(400, 745, true, 240, 790), std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const std::optional<Point32> corner = tavrin::PlacePreview(row.placement);
    ASSERT_EQ(corner.has_value(), row.corner.has_value());
    if (corner) {
      EXPECT_EQ(*corner, *row.corner);
    }
  }
}

// Edges that only touch do not count, so a tip flush against the picker, as at y 362, is no
// overlap.
bool Overlap(const Rect32& a, const Rect32& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Wherever the picker stands and whatever the sizes, a placed tip lies inside the
// work area and covers neither the picker, nor the open list, nor the line being typed.
TEST(PreviewPlace, NeverCoversWhatTheUserLooksAt) {
  std::mt19937 random(16);
  const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
  int placed = 0;
  for (int round = 0; round < 20000; ++round) {
    // Positions reach past every screen edge and sizes up to 700 by 500, many of which cannot fit.
    PreviewPlacement placement =
        Around(between(-300, 1400), between(-100, 900), random() % 2 == 0, between(1, 700), between(1, 500));
    if (random() % 3 == 0) placement.CaretLine.reset();
    const std::optional<Point32> corner = tavrin::PlacePreview(placement);
    if (!corner) continue;
    ++placed;
    const Rect32 tip{corner->X, corner->Y, corner->X + placement.Width, corner->Y + placement.Height};
    SCOPED_TRACE(testing::Message() << "tip at " << tip.Left << "," << tip.Top);
    ASSERT_TRUE(tip.Left >= kScreen.Left && tip.Top >= kScreen.Top && tip.Right <= kScreen.Right &&
                tip.Bottom <= kScreen.Bottom);
    ASSERT_FALSE(Overlap(tip, placement.Picker));
    ASSERT_FALSE(placement.DropDown && Overlap(tip, *placement.DropDown));
    ASSERT_FALSE(placement.CaretLine && Overlap(tip, *placement.CaretLine));
  }
  // More than half the rounds must give a corner, so the checks are not passed by placing almost
  // nothing.
  EXPECT_GT(placed, 10000);
}

}  // namespace
