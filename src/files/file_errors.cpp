/*
 * Builds the UTF-8 messages of the error kinds: IoErrorMessage turns the listed codes into fixed
 * texts and any other into a generic one, and each constructor passes its message to TavrinError.
 */
#include "files/file_errors.h"

namespace tavrin {

std::string IoErrorMessage(std::uint32_t code) {
  switch (code) {
    case 2: return "ファイルが見つかりません";
    case 3: return "不正なファイル名です";
    case 4: return "オープンしたファイルが多すぎます";
    case 5: return "ファイルへのアクセスが拒否されました";
    case 100: return "ファイルの末尾以降を読み込みました";
    case 101: return "ディスクがいっぱいです";
    case 106: return "入力値が数値ではありません";
    // For example, code 32 gives "I/O エラー (32)".
    default: return "I/O エラー (" + std::to_string(code) + ")";
  }
}

EInOutError::EInOutError(std::uint32_t code) : TavrinError(IoErrorMessage(code)), code_(code) {}

EFOpenError::EFOpenError(std::string_view displayPath)
    : TavrinError("ファイル " + std::string(displayPath) + " は開けません") {}

EIniFileException::EIniFileException(std::string_view displayPath)
    : TavrinError(std::string(displayPath) + " に書き込めません") {}

}  // namespace tavrin
