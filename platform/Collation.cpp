#include "platform/Collation.h"

#include <cstddef>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <memory>

#include <unicode/coll.h>
#include <unicode/ucol.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>
#endif

namespace didevu {
namespace {

// "*" any run (also none), "?" exactly one character; the mask covers the
// whole name. Greedy with one backtrack point, so it never goes exponential.
bool WildcardMatch(const std::vector<char32_t>& name, const std::vector<char32_t>& mask) {
  std::size_t n = 0, m = 0;
  std::size_t starMask = static_cast<std::size_t>(-1), starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == U'*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
      ++m;
      ++n;
    } else if (starMask != static_cast<std::size_t>(-1)) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == U'*') ++m;
  return m == mask.size();
}

#ifdef _WIN32

std::wstring Wide(std::string_view text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), w.data(), n);
  return w;
}

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

std::wstring UpperWide(std::wstring w) {
  if (!w.empty()) CharUpperBuffW(w.data(), static_cast<DWORD>(w.size()));
  return w;
}

std::vector<char32_t> CodePoints(const std::wstring& w) {
  std::vector<char32_t> out;
  out.reserve(w.size());
  for (std::size_t i = 0; i < w.size(); ++i) {
    char32_t c = w[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 &&
        w[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

// The wide calls rather than CompareStringA and CharUpperBuffA: our texts
// are UTF-8, not the ANSI code page.
int CompareNoCase(std::string_view a, std::string_view b) {
  std::wstring wa = Wide(a), wb = Wide(b);
  int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa.data(),
                         static_cast<int>(wa.size()), wb.data(), static_cast<int>(wb.size()));
  return r == 0 ? 0 : r - CSTR_EQUAL;
}

std::string LocaleUpper(std::string_view text) { return Utf8(UpperWide(Wide(text))); }

bool MatchesMask(std::string_view name, std::string_view mask) {
  return WildcardMatch(CodePoints(UpperWide(Wide(name))), CodePoints(UpperWide(Wide(mask))));
}

char32_t FoldCase(char32_t c) {
  if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) return c;
  wchar_t w[1] = {static_cast<wchar_t>(c)};
  CharLowerBuffW(w, 1);
  return static_cast<char32_t>(w[0]);
}

bool IsWordCharacter(char32_t c) {
  if (c == U'_') return true;
  if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  return IsCharAlphaNumericW(static_cast<wchar_t>(c)) != FALSE;
}

// The length of the UTF-8 sequence that starts at text[at]; 0 when the
// bytes there are no UTF-8.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  for (std::size_t n = 1; n <= 4 && at + n <= text.size(); ++n)
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data() + at, static_cast<int>(n), nullptr, 0) > 0)
      return n;
  return 0;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Character by character: the whole-string conversion would turn every
  // byte that is no UTF-8 into the same replacement character.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::size_t na = Utf8SequenceAt(a, i), nb = Utf8SequenceAt(b, j);
    if (na == 0 || nb == 0) {  // bytes that are no UTF-8 match only themselves
      const std::size_t la = na ? na : 1, lb = nb ? nb : 1;
      if (a.substr(i, la) != b.substr(j, lb)) return false;
      i += la;
      j += lb;
      continue;
    }
    const std::wstring wa = Wide(a.substr(i, na)), wb = Wide(b.substr(j, nb));
    if (CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(), static_cast<int>(wb.size()),
                             TRUE) != CSTR_EQUAL)
      return false;
    i += na;
    j += nb;
  }
  return i == a.size() && j == b.size();
}

#else  // ICU

// ICU takes the C and POSIX locales for en_US_POSIX, whose collation orders
// ASCII by code point (every capital before every small letter), which
// defeats a comparison that ignores case. Such a user gets the root order.
icu::Locale CollationLocale() {
  icu::Locale locale = icu::Locale::getDefault();
  const char* variant = locale.getVariant();
  if (variant != nullptr && std::string_view(variant) == "POSIX") return icu::Locale::getRoot();
  return locale;
}

icu::Collator* UserCollator() {
  // One collator per thread: creating one is costly, and sharing one
  // between threads is not promised to be safe.
  thread_local std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(CollationLocale(), status));
    if (U_FAILURE(status) || !c) {
      status = U_ZERO_ERROR;
      c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
      if (U_FAILURE(status)) c.reset();
    }
    if (c) {
      c->setStrength(icu::Collator::SECONDARY);
      // Some locales put their own script first (Russian: Cyrillic before
      // Latin); Windows keeps one script order for every user, and so do we,
      // so that names sort alike everywhere.
      UErrorCode reorderStatus = U_ZERO_ERROR;
      const int32_t noReordering[] = {UCOL_REORDER_CODE_NONE};
      c->setReorderCodes(noReordering, 1, reorderStatus);
    }
    return c;
  }();
  return collator.get();
}

// Simple case folding one character at a time, so that "?" still stands
// for one character of the name as written.
std::vector<char32_t> FoldedCodePoints(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) c = 0xFFFD;  // a byte that is no UTF-8 still counts as one character
    out.push_back(static_cast<char32_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT)));
  }
  return out;
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  if (icu::Collator* collator = UserCollator()) {
    UCollationResult r = collator->compareUTF8(
        icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_SUCCESS(status)) return static_cast<int>(r);
  }
  // No collator at all: fall back on comparing the folded characters.
  std::vector<char32_t> fa = FoldedCodePoints(a), fb = FoldedCodePoints(b);
  if (fa < fb) return -1;
  return fb < fa ? 1 : 0;
}

std::string LocaleUpper(std::string_view text) {
  icu::UnicodeString u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  u.toUpper(icu::Locale::getDefault());
  std::string out;
  u.toUTF8String(out);
  return out;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  return WildcardMatch(FoldedCodePoints(name), FoldedCodePoints(mask));
}

char32_t FoldCase(char32_t c) {
  if (c > 0x10FFFF) return c;
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

bool IsWordCharacter(char32_t c) {
  if (c == U'_') return true;
  if (c > 0x10FFFF) return false;
  // Combining marks belong to the letter before them.
  const UChar32 u = static_cast<UChar32>(c);
  return u_isalnum(u) || (U_GET_GC_MASK(u) & U_GC_M_MASK) != 0;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Names are compared by the thousand when a registry file is searched, so
  // nothing is allocated; simple folding never changes a character's count.
  const auto* sa = reinterpret_cast<const uint8_t*>(a.data());
  const auto* sb = reinterpret_cast<const uint8_t*>(b.data());
  const auto la = static_cast<int32_t>(a.size()), lb = static_cast<int32_t>(b.size());
  int32_t i = 0, j = 0;
  while (i < la && j < lb) {
    const int32_t fromA = i, fromB = j;
    UChar32 ca, cb;
    U8_NEXT(sa, i, la, ca);
    U8_NEXT(sb, j, lb, cb);
    if (ca < 0 || cb < 0) {  // bytes that are no UTF-8 match only themselves
      if (a.substr(fromA, i - fromA) != b.substr(fromB, j - fromB)) return false;
      continue;
    }
    if (ca != cb && FoldCase(static_cast<char32_t>(ca)) != FoldCase(static_cast<char32_t>(cb)))
      return false;
  }
  return i == la && j == lb;
}

#endif

}  // namespace didevu
