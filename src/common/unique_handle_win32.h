#pragma once
// One small owner per handle. The traits know the handle type's failure value
// (CreateFileA fails with INVALID_HANDLE_VALUE, CreateProcessA's handles are NULL),
// so a failed call leaves an owner that closes nothing.
#include <windows.h>

#include <utility>

namespace tavrin {

template <class Traits>
class UniqueHandle {
 public:
  using Raw = typename Traits::Raw;

  UniqueHandle() = default;
  explicit UniqueHandle(Raw handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }

  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  Raw Get() const { return handle_; }
  bool Valid() const { return handle_ != Traits::Invalid(); }

  Raw Release() { return std::exchange(handle_, Traits::Invalid()); }

  void Reset(Raw handle = Traits::Invalid()) {
    const Raw old = std::exchange(handle_, handle);
    if (old != Traits::Invalid()) Traits::Close(old);
  }

 private:
  Raw handle_ = Traits::Invalid();
};

struct FileHandleTraits {
  using Raw = HANDLE;
  static Raw Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Raw handle) { ::CloseHandle(handle); }
};

struct KernelHandleTraits {
  using Raw = HANDLE;
  static Raw Invalid() { return nullptr; }
  static void Close(Raw handle) { ::CloseHandle(handle); }
};

using UniqueFile = UniqueHandle<FileHandleTraits>;
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;

}  // namespace tavrin
