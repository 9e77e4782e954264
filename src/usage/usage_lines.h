#pragma once
// The memory of use meets a loaded list: which line an entry names, and which entry
// names a line. Names are the same as the list finds them the same: equal when they
// fold to the same characters through the list's own fold. Portable.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "files/snippet_list.h"
#include "usage/usage_memory.h"

namespace tavrin {

// Line -> score, for the lines that the memory names; other lines have none.
using UsageScores = std::unordered_map<std::uint32_t, double>;

// Scores the lines the memory names, in one pass over the list's names. Entries of
// the same line add up; an entry whose name no line has, or that the list cannot
// hold, scores nothing. The same memory, list and now always give the same scores.
UsageScores UsageScoresOf(const UsageMemory& memory, const SnippetList& list, std::int64_t now);

// The key that names `line`: its name in UTF-8 and how many earlier lines have a name
// equal to it. Nothing for a line beyond the list's entries or a name that the memory
// cannot keep (one that does not convert exactly, or is too long).
std::optional<UsageKey> UsageKeyOf(const SnippetList& list, std::uint32_t line);

}  // namespace tavrin
