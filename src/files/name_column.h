#pragma once
// The names of a list, one per entry, read by index as views. A list's own names are
// its lines with the length of each name: four bytes an entry where a view of its own
// takes eight, or sixteen in a 64-bit build, which counts at a million lines. Names
// held as views (a test's, say) are read through the same type. It views what it is
// made from and holds nothing: it lives no longer than that. Portable.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tavrin {

template <class Char>
class NameColumn {
 public:
  using View = std::basic_string_view<Char>;

  NameColumn() = default;
  // Views that are the names themselves.
  NameColumn(const std::vector<View>& names) : views_(names.data()), size_(names.size()) {}
  // The first lengths.size() lines, each cut to its name's length.
  NameColumn(const std::vector<View>& lines, const std::vector<std::uint32_t>& lengths)
      : views_(lines.data()), lengths_(lengths.data()), size_(lengths.size()) {}

  std::size_t size() const { return size_; }
  View operator[](std::size_t index) const {
    return lengths_ ? View(views_[index].data(), lengths_[index]) : views_[index];
  }
  View at(std::size_t index) const {
    if (index >= size_) throw std::out_of_range("no such name");
    return (*this)[index];
  }

 private:
  const View* views_ = nullptr;
  const std::uint32_t* lengths_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace tavrin
