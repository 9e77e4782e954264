#include <windows.h>

#include <gtest/gtest.h>

// Every Wine-run test assumes Shift-JIS; a prefix that silently runs another code
// page would make the double-byte cases pass for the wrong reason.
TEST(CodePage, IsShiftJis) { EXPECT_EQ(GetACP(), 932u); }
