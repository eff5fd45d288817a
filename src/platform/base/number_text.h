// Floating-point numbers read from text as std::from_chars reads them: the whole syntax of
// "-1.5e3", "inf" and "nan", no leading blank or '+', the C locale whatever the program's.
// The browser build's libc++ has from_chars for integers only; there the same rules are
// kept over strtod (which the web's C locale never changes).
#pragma once

#include <charconv>
#include <system_error>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace gy {

// The reader over strtod, on every build so that tests hold it to from_chars where both exist.
inline std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value) {
  // strtod also takes blanks, a '+' and hexadecimal ("0x1p3"), which from_chars refuses or
  // reads only up to the 'x': refuse the first two, and end a number at an 'x'.
  const char* body = first != last && *first == '-' ? first + 1 : first;
  if (body == last || std::isspace(static_cast<unsigned char>(*body)) || *body == '+') {
    return {first, std::errc::invalid_argument};
  }
  std::string text(first, last);
  if (const auto x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  // strtod flags subnormal results too, which from_chars reads: only a number that became
  // infinite or 0 is out of range.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc()};
}

inline std::from_chars_result StrtodFromChars(const char* first, const char* last, float& value) {
  double wide = 0;
  const auto result = StrtodFromChars(first, last, wide);
  if (result.ec != std::errc()) return result;
  // A finite number past float's range, or too small to be anything but 0, is out of range,
  // as from_chars has it for a float.
  if ((std::isfinite(wide) && std::fabs(wide) > std::numeric_limits<float>::max()) ||
      (wide != 0 && static_cast<float>(wide) == 0)) {
    return {result.ptr, std::errc::result_out_of_range};
  }
  value = static_cast<float>(wide);
  return result;
}

template <typename T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  return StrtodFromChars(first, last, value);
#endif
}

}  // namespace gy
