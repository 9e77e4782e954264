/*
 * Checks the messages of the file exception types and the full-stop rule used when a message is
 * shown. EInOutError maps a few system codes to fixed texts and any other code to a generic text
 * holding the number, while Code() still returns the code.
 */
#include "files/file_errors.h"

#include <gtest/gtest.h>

#include <string>

TEST(FileErrors, InOutErrorMessageFollowsTheSystemCode) {
  struct Row {
    std::uint32_t code;
    const char* message;
  };
  const Row rows[] = {
      {2, "ファイルが見つかりません"},
      {3, "不正なファイル名です"},
      {4, "オープンしたファイルが多すぎます"},
      {5, "ファイルへのアクセスが拒否されました"},
      {100, "ファイルの末尾以降を読み込みました"},
      {101, "ディスクがいっぱいです"},
      {106, "入力値が数値ではありません"},
      {0, "I/O エラー (0)"},
      {32, "I/O エラー (32)"},
      {206, "I/O エラー (206)"},
      {4294967295u, "I/O エラー (4294967295)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    const tavrin::EInOutError error(row.code);
    EXPECT_STREQ(error.what(), row.message);
    EXPECT_EQ(error.Code(), row.code);
  }
}

TEST(FileErrors, MessagesCarryThePath) {
  EXPECT_STREQ(tavrin::EFOpenError("C:\\ソ\\mail.dat").what(), "ファイル C:\\ソ\\mail.dat は開けません");
  EXPECT_STREQ(tavrin::EIniFileException("C:\\t\\Tavrin.ini").what(), "C:\\t\\Tavrin.ini に書き込めません");
}

TEST(FileErrors, FullStopFollowsAJapaneseEndingOnly) {
  struct Row {
    const char* message;
    const char* shown;
  };
  const Row rows[] = {
      {"ファイルへのアクセスが拒否されました", "ファイルへのアクセスが拒否されました."},
      {"C:\\t\\Tavrin.ini に書き込めません", "C:\\t\\Tavrin.ini に書き込めません."},
      {"I/O エラー (32)", "I/O エラー (32)"},
      {"done.", "done."},
      {"ends in a", "ends in a."},
      {"ends in -", "ends in -"},
      {"ends in /", "ends in /."},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(tavrin::WithFullStop(row.message), row.shown);
  }
}
