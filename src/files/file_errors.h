#pragma once
// The program's error kinds. They are thrown where a file operation fails and caught
// only at the window's handler boundary, which shows the standard error box.
// Messages are UTF-8 (a path inside one has been converted for display).
#include <cstdint>
#include <string>
#include <string_view>

#include "common/tavrin_error.h"

namespace tavrin {

// A file could not be created; the message follows the system error code.
class EInOutError : public TavrinError {
 public:
  explicit EInOutError(std::uint32_t code);
  std::uint32_t Code() const { return code_; }

 private:
  std::uint32_t code_;
};

// The snippet list file could not be opened or read whole.
class EFOpenError : public TavrinError {
 public:
  explicit EFOpenError(std::string_view displayPath);
};

// A write into the settings file failed.
class EIniFileException : public TavrinError {
 public:
  explicit EIniFileException(std::string_view displayPath);
};

std::string IoErrorMessage(std::uint32_t code);

}  // namespace tavrin
