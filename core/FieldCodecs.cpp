#include "core/FieldCodecs.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define DIDEVU_HAS_SSE2 1
#endif

#include "core/Element.h"

namespace didevu {

namespace {

#ifdef DIDEVU_HAS_SSE2
// Bit k set where byte k of the 16 at `at` is c.
unsigned BytesEqual16(const char* at, __m128i c) {
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), c)));
}
#endif

// Calls visit with the place of each comma in text, in order. A list of a
// million names has a million commas: looked for 64 bytes at a time, not by
// a call per name.
template <typename Visit>
void ForEachComma(std::string_view text, Visit visit) {
  std::size_t i = 0;
#ifdef DIDEVU_HAS_SSE2
  const __m128i comma = _mm_set1_epi8(',');
  for (; text.size() - i >= 64; i += 64) {
    const char* const at = text.data() + i;
    std::uint64_t found = BytesEqual16(at, comma) | std::uint64_t{BytesEqual16(at + 16, comma)} << 16 |
                          std::uint64_t{BytesEqual16(at + 32, comma)} << 32 |
                          std::uint64_t{BytesEqual16(at + 48, comma)} << 48;
    for (; found != 0; found &= found - 1) visit(i + static_cast<std::size_t>(std::countr_zero(found)));
  }
#endif
  for (; i < text.size(); ++i)
    if (text[i] == ',') visit(i);
}

// Calls visit with each comma-separated piece; nothing for an empty text.
template <typename Visit>
void ForEachCommaPiece(std::string_view text, Visit visit) {
  if (text.empty()) return;
  std::size_t start = 0;
  ForEachComma(text, [&](std::size_t comma) {
    visit(text.substr(start, comma - start));
    start = comma + 1;
  });
  visit(text.substr(start));
}

// Whether some comma in text is followed by `next`: sixteen bytes at a
// time, with no branch per comma.
bool HasCommaBefore(std::string_view text, char next) {
  std::size_t i = 0;
  bool afterComma = false;
#ifdef DIDEVU_HAS_SSE2
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i wanted = _mm_set1_epi8(next);
  unsigned carried = 0;  // the last byte of the block before was a comma
  unsigned hits = 0;
  for (; text.size() - i >= 16; i += 16) {
    const unsigned commas = BytesEqual16(text.data() + i, comma);
    const unsigned nexts = BytesEqual16(text.data() + i, wanted);
    hits |= (commas << 1 | carried) & nexts;
    carried = commas >> 15;
  }
  if (hits != 0) return true;
  afterComma = carried != 0;
#endif
  for (; i < text.size(); ++i) {
    if (afterComma && text[i] == next) return true;
    afterComma = text[i] == ',';
  }
  return false;
}

// One flag number: optional sign, digits. A number too long for 32 bits is
// no flag number either, so it is ignored like any other value outside
// 1..30 instead of failing a text that IsNumberListText accepted.
std::optional<std::int32_t> ReadPiece(std::string_view piece) {
  if (!piece.empty() && piece[0] == '+') piece.remove_prefix(1);
  if (auto value = TextToInt(piece)) return value;
  std::string_view digits = piece;
  if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) return 0;
  return std::nullopt;
}

// Copies content up to its first zero byte and returns the end of what was
// written. Names are a few words long: a word at a time, a call to memchr
// and memcpy per name costing more than the name itself. Whole words are
// copied before their zero is looked for, so the room at `to` must hold all
// of the content.
char* CopyUpToZero(char* to, const char* from, std::size_t length, std::uint64_t& seen) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    for (; length >= 8; length -= 8, from += 8, to += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, from, 8);
      std::memcpy(to, &word, 8);
      // The lowest flagged byte is the first zero; flags above it may be false.
      const std::uint64_t zeros = (word - kOnes) & ~word & kHighs;
      if (zeros) {
        const int kept = std::countr_zero(zeros) / 8;
        seen |= word & ((std::uint64_t{1} << (8 * kept)) - 1);
        return to + kept;
      }
      seen |= word;
    }
  }
  for (; length > 0 && *from != '\0'; --length) {
    seen |= static_cast<std::uint8_t>(*from);
    *to++ = *from++;
  }
  return to;
}

}  // namespace

std::string_view TakeElementView(std::string_view& bytes) {
  if (bytes.size() < 2) {
    bytes = {};
    return {};
  }
  const auto first = static_cast<std::uint8_t>(bytes[1]);
  std::size_t header = 2;
  std::size_t length = first / 2;
  if (first & 1) {
    header = 5;
    if (bytes.size() < header) {
      bytes = {};
      return {};
    }
    length = (static_cast<std::uint32_t>(BytesToInt(bytes.substr(1, 4))) - 1) / 2;
  }
  // An element cut short gives what is there.
  length = std::min(length, bytes.size() - header);
  const std::string_view content = bytes.substr(header, length);
  bytes.remove_prefix(header + length);
  return content;
}

Bytes TakeElement(Bytes& bytes) {
  std::string_view rest(bytes);
  Bytes content(TakeElementView(rest));
  bytes.erase(0, bytes.size() - rest.size());
  return content;
}

void AppendElement(Bytes& out, std::string_view content, std::uint8_t tag) {
  out.push_back(static_cast<char>(tag));
  out += EncodeLength(content.size());
  out += content;
}

Bytes AddElement(const Bytes& bytes, std::string_view content, std::uint8_t tag) {
  Bytes out;
  out.reserve(bytes.size() + 5 + content.size());
  out += bytes;
  AppendElement(out, content, tag);
  return out;
}

std::int32_t BitValue(int k) { return k >= 1 && k <= 31 ? std::int32_t{1} << (k - 1) : 0; }

std::string BitsToNumberList(std::int32_t word) {
  if (word == 0) return "0";
  // Bits 30 and 31 (every negative word among them) stand for no number,
  // and then no other bit is shown either.
  if (word < 0 || word >= BitValue(31)) return {};
  std::string text;
  for (int k = 1; k <= 30; ++k) {
    if (word & BitValue(k)) {
      if (!text.empty()) text += ',';
      text += std::to_string(k);
    }
  }
  return text;
}

bool IsNumberListText(std::string_view text) {
  text = text.substr(0, text.find(' '));
  if (text.empty() || !IsDigitChar(text.front()) || text.back() == ',') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsDigitChar(text[i])) continue;
    if (text[i] != ',' || text[i - 1] == ',') return false;
  }
  return true;
}

std::optional<std::int32_t> NumberListToBits(std::string_view text) {
  bool flags[31] = {};
  for (std::size_t start = 0;;) {
    const auto end = std::min(text.find_first_of(", ", start), text.size());
    const auto value = ReadPiece(text.substr(start, end - start));
    if (!value) return std::nullopt;
    if (*value >= 1 && *value <= 30) flags[*value] = true;
    if (end == text.size() || text[end] == ' ') break;
    start = end + 1;
  }
  std::int32_t word = 0;
  for (int k = 1; k <= 30; ++k)
    if (flags[k]) word += BitValue(k);
  return word;
}

namespace {

// One walk over a list's elements: where its next element starts and where
// its text goes.
struct ListWalk {
  const char* p;
  char* at;
};

// What the walks copied may hold bytes of 0x80 and above: every byte the
// element-by-element step copied, or-ed together, and the high bits of all
// the fast step read (names and the bytes after them, so it may say so of
// an ASCII text; such a text is looked at again once written).
struct ListHighs {
  std::uint64_t copied = 0;
  unsigned read = 0;

  bool Any() const { return (copied & 0x8080808080808080u) != 0 || read != 0; }
};

bool IsAscii(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; });
}

// Takes the element at walk.p as TakeElementView does and writes its content
// up to the first zero, and a comma. The room at walk.at must hold the
// element's whole content and its comma.
void TakeListElement(ListWalk& walk, const char* end, ListHighs& highs) {
  std::string_view rest(walk.p, static_cast<std::size_t>(end - walk.p));
  const std::string_view content = TakeElementView(rest);
  walk.at = CopyUpToZero(walk.at, content.data(), content.size(), highs.copied);
  *walk.at++ = ',';
  walk.p = end - rest.size();
}

// The same, faster for the usual element: the short form with at most 32
// bytes of content. Thirty-two bytes are copied whatever the name's length
// and the comma is put after its first zero, so that no branch depends on
// the length: names of lengths in no regular order would have the processor
// guess wrong at almost every one. Callers see to it that kFastReach bytes
// follow walk.p and that kFastSpill bytes of room follow walk.at.
constexpr std::size_t kFastSpill = 32;
constexpr std::size_t kFastReach = 2 + kFastSpill;

// Always inlined: called, a step would keep its walk in memory.
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline void TakeListElementFast(ListWalk& walk, const char* end, ListHighs& highs) {
#ifdef DIDEVU_HAS_SSE2
  const char* const p = walk.p;
  // Turned right by one bit, the length byte of the short form is the
  // length, and any other one is 128 or more: one test for both.
  const std::size_t length = std::rotr(static_cast<std::uint8_t>(p[1]), 1);
  if (length <= kFastSpill) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 18));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(walk.at), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(walk.at + 16), high);
    const __m128i zero = _mm_setzero_si128();
    const std::uint64_t zeros = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero))) |
                                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero))) << 16 |
                                std::uint64_t{1} << length;
    const auto kept = static_cast<unsigned>(std::countr_zero(zeros));
    highs.read |= static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, high)));
    walk.at[kept] = ',';
    walk.at += kept + 1;
    walk.p = p + 2 + length;
    return;
  }
#endif
  // Copies, so that the references never leave registers.
  ListWalk slowWalk = walk;
  ListHighs slowHighs = highs;
  TakeListElement(slowWalk, end, slowHighs);
  walk = slowWalk;
  highs = slowHighs;
}

// Where the fast step may still be taken: kFastReach bytes on.
const char* FastStepEnd(const char* begin, const char* end) {
  return end - std::min(static_cast<std::size_t>(end - begin), kFastReach - 1);
}

// Walks on to `stop` (or past it, by the element that crosses it), with the
// fast step while it may be taken.
void WalkListTo(ListWalk& walk, const char* stop, const char* end, ListHighs& highs) {
  const char* const fastEnd = FastStepEnd(walk.p, end);
  while (walk.p < stop) {
    if (walk.p < fastEnd)
      TakeListElementFast(walk, end, highs);
    else
      TakeListElement(walk, end, highs);
  }
}

// A likely start of an element at or after `from`, near it: the byte before
// ends a name, the tag is 1 as in every list, and the content in the short
// form ends with a zero. Only likely: the walk that reaches it checks it.
const char* LikelyElementStart(const char* from, const char* end) {
  constexpr std::size_t kLookAhead = 256;
  const char* const last = end - std::min<std::size_t>(static_cast<std::size_t>(end - from), 2);
  for (const char* q = from; q < last && q < from + kLookAhead; ++q) {
    const auto lengthByte = static_cast<std::uint8_t>(q[1]);
    const std::size_t length = lengthByte / 2u;
    if (q[-1] == '\0' && q[0] == '\x01' && (lengthByte & 1) == 0 && length > 0 &&
        length <= static_cast<std::size_t>(end - q) - 2 && q[1 + length] == '\0')
      return q;
  }
  return end;
}

}  // namespace

std::string ElementsToTextList(std::string_view bytes, bool* ascii) {
  // Lists of a million names pass here. Each element gives at most its
  // content and a comma, less than its own bytes, so the text is written in
  // place into room sized once, with room to spare for the fast step.
  //
  // Where an element starts is known only from the one before, so a walk
  // waits on each length in turn. Two walks at once go faster: the second
  // starts at a likely element start in the middle, and its text is kept
  // only if the first walk arrives exactly there, which makes it the true
  // walk from there on. Otherwise the first walk simply goes on.
  constexpr std::size_t kTwoWalksFrom = 256;
  std::string text(bytes.size() + 2 * kFastSpill, '\0');
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* const middle =
      bytes.size() >= kTwoWalksFrom ? LikelyElementStart(begin + bytes.size() / 2, end) : end;
  // The second walk's text goes kFastSpill bytes after its input's place,
  // out of reach of what the first walk's fast steps spill.
  ListWalk first{begin, text.data()};
  ListWalk second{middle, text.data() + (middle - begin) + kFastSpill};
  char* const secondText = second.at;
  // Both walks' bytes count: the second's are dropped only where the text
  // is looked at again anyway.
  ListHighs highs;
  {
    // Copies whose addresses are never taken, so that they stay in
    // registers: kept in memory, each step would wait on storing and
    // loading where the next element starts.
    ListWalk one = first, two = second;
    ListHighs seen = highs;
    const char* const fastEnd = FastStepEnd(begin, end);
    const char* const oneFastEnd = std::min(middle, fastEnd);
    while (one.p < oneFastEnd && two.p < fastEnd) {
      TakeListElementFast(one, end, seen);
      TakeListElementFast(two, end, seen);
    }
    first = one;
    second = two;
    highs = seen;
  }
  WalkListTo(first, middle, end, highs);
  if (first.p == middle) {
    WalkListTo(second, end, end, highs);
    const auto length = static_cast<std::size_t>(second.at - secondText);
    std::memmove(first.at, secondText, length);
    first.at += length;
  } else {
    WalkListTo(first, end, end, highs);
  }
  if (first.at != text.data()) --first.at;  // no comma after the last name
  text.resize(static_cast<std::size_t>(first.at - text.data()));
  if (ascii) *ascii = !highs.Any() || IsAscii(text);
  return text;
}

bool IsCommaListText(std::string_view text) {
  if (text.empty()) return true;
  return text.front() != ',' && text.back() != ',' && !HasCommaBefore(text, ',');
}

bool HasBlankAfterComma(std::string_view text) { return HasCommaBefore(text, ' '); }

std::string DropSpacesAfterCommas(std::string_view text) {
  if (!HasBlankAfterComma(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  bool dropping = false;
  for (char c : text) {
    if (c == ' ' && dropping) continue;
    dropping = c == ',';
    out.push_back(c);
  }
  return out;
}

Bytes TextListToElements(std::string_view text) {
  Bytes out;
  out.reserve(text.size() + text.size() / 2 + 8);
  // A million names make a million elements: each is written into a small
  // buffer that stays in the cache, a short name as 32 bytes whatever its
  // length (the bytes after it are overwritten by the next element), and
  // the buffer goes into out when full.
  constexpr std::size_t kCopied = 32;
  char buffer[16 * 1024];
  char* at = buffer;
  const char* const textEnd = text.data() + text.size();
  ForEachCommaPiece(text, [&](std::string_view piece) {
    const std::size_t length = piece.size() + 1;
    if (length >= 128 || static_cast<std::size_t>(std::end(buffer) - at) < 2 + std::max(kCopied, length)) {
      out.append(buffer, at);
      at = buffer;
      if (length >= 128) {
        out.push_back('\x01');
        out += EncodeLength(length);
        out += piece;
        out.push_back('\0');
        return;
      }
    }
    *at++ = '\x01';
    *at++ = static_cast<char>(length * 2);
    if (piece.size() <= kCopied && static_cast<std::size_t>(textEnd - piece.data()) >= kCopied)
      std::memcpy(at, piece.data(), kCopied);
    else
      std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
    *at++ = '\0';
  });
  out.append(buffer, at);
  return out;
}

bool IsCodeListText(std::string_view text) {
  if (!IsCommaListText(text)) return false;
  bool fits = true;
  ForEachCommaPiece(text, [&fits](std::string_view piece) { fits = fits && piece.size() <= 4; });
  return fits;
}

Bytes CodeListToElements(std::string_view text) {
  Bytes out;
  out.reserve(text.size() * 3 + 8);
  ForEachCommaPiece(text, [&out](std::string_view piece) { AppendElement(out, PadCode4(piece), 1); });
  return out;
}

std::string DescribeZeroField(std::string_view bytes, std::size_t length) {
  const std::string_view looked = bytes.substr(0, std::min(length, bytes.size()));
  const bool allZero = std::all_of(looked.begin(), looked.end(), [](char c) { return c == '\0'; });
  std::string text = allZero ? "Поле пустое (все байты нули)." : "Поле НЕ пустое (НЕ все байты нули).";
  return text + " Длина поля " + std::to_string(length) + " байтов.";
}

std::string DescribeSoundList(std::string_view bytes) {
  if (bytes.empty()) return "Пусто. Элементов (звуков) в поле нет.";
  std::string_view rest = bytes;
  int count = 0;
  while (!rest.empty()) {
    TakeElementView(rest);
    ++count;
  }
  return "В поле содержится " + std::to_string(count) + " элементов (звуков).";
}

}  // namespace didevu
