/*
 * Asks Windows for a path's short form in two calls, one for the size and one for the text; any
 * failure returns the input unchanged.
 */
#include "platform/ShortPath.h"

#ifdef _WIN32
#include <vector>

#include "platform/WinText.h"
#endif

namespace didevu {

std::string ShortPathOf(const std::string& path) {
#ifdef _WIN32
  std::wstring wide = WideOf(path);
  // A null buffer asks only for the size needed, counting the closing zero.
  DWORD needed = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (needed == 0) return path;
  std::vector<wchar_t> buffer(needed + 1, L'\0');
  DWORD got = GetShortPathNameW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  // A result of 0 means failure, and a count at least the buffer's size means the buffer was too
  // small.
  if (got == 0 || got >= buffer.size()) return path;
  return Utf8Of(std::wstring_view(buffer.data(), got));
#else
  return path;
#endif
}

}  // namespace didevu
