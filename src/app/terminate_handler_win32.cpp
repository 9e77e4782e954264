// The program's handler for an exception that nothing caught. The window procedure's
// boundary catches every error, so this runs only on a fault of the program itself.
// It replaces the C++ runtime's own handler, which prints the exception's demangled
// type name to a standard error stream that a windowed program does not have (and
// whose demangler and formatted printing would make up a quarter of the program
// file). The message goes to the debugger's output and into an error box instead.
#include <windows.h>

#include <cstdlib>
#include <exception>

namespace {

constexpr wchar_t kHeading[] = L"Tavrin: an exception that nothing caught ends the program";

// The exception's own text (UTF-8), when it has one; written into a fixed buffer, as
// memory may be what ran out.
void DescribeUncaught(wchar_t* text, int size) {
  text[0] = L'\0';
  const std::exception_ptr uncaught = std::current_exception();
  if (!uncaught) return;
  try {
    std::rethrow_exception(uncaught);
  } catch (const std::exception& error) {
    if (MultiByteToWideChar(CP_UTF8, 0, error.what(), -1, text, size) == 0) text[0] = L'\0';
    text[size - 1] = L'\0';
  } catch (...) {
  }
}

}  // namespace

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  static wchar_t message[1024];
  static wchar_t what[768];
  DescribeUncaught(what, 768);
  lstrcpynW(message, kHeading, 1024);
  if (what[0]) {
    lstrcatW(message, L":\n");
    lstrcatW(message, what);
  }
  OutputDebugStringW(message);
  MessageBoxW(nullptr, message, L"Tavrin", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  std::abort();
}

}  // namespace __gnu_cxx
