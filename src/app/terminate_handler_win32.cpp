// The program's handler for an exception that nothing caught. The window procedure's
// boundary catches every error, so this runs only on a fault of the program itself.
// It replaces the C++ runtime's own handler, which prints the exception's demangled
// type name: its demangler and formatted printing would make up a quarter of the
// program file, for a text that a windowed program shows nobody. (printf's family
// would bring the formatted printing back, so only fputs is used.)
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::fputs("Tavrin: an exception that nothing caught ends the program\n", stderr);
  if (const std::exception_ptr uncaught = std::current_exception()) {
    try {
      std::rethrow_exception(uncaught);
    } catch (const std::exception& error) {
      std::fputs(error.what(), stderr);
      std::fputs("\n", stderr);
    } catch (...) {
    }
  }
  std::abort();
}

}  // namespace __gnu_cxx
