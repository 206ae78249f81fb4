#include "core/FieldCodecs.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/Element.h"

namespace didevu {

namespace {

// Calls visit with each comma-separated piece; nothing for an empty text.
template <typename Visit>
void ForEachCommaPiece(std::string_view text, Visit visit) {
  if (text.empty()) return;
  for (std::size_t start = 0;;) {
    const auto comma = text.find(',', start);
    visit(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return;
    start = comma + 1;
  }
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

constexpr std::size_t kReadAhead = 4096;

void PrefetchForReading(const char* at) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(at);
#else
  (void)at;
#endif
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

std::string ElementsToTextList(std::string_view bytes, bool* ascii) {
  // Lists of a million names pass here, so this is the element walk of
  // TakeElementView done in place on pointers. Every element gives at most
  // a comma and its content, less than its own bytes: the text is written
  // into room sized once.
  std::string text(bytes.size(), '\0');
  char* at = text.data();
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  std::uint64_t seen = 0;  // every byte copied, or-ed together
  while (p != end) {
    const auto left = static_cast<std::size_t>(end - p);
    // Where the next element starts is known only once this one's length is
    // read, so each step waits for a load; asking for the bytes well ahead
    // keeps that load from going to memory.
    PrefetchForReading(p + std::min(left, kReadAhead));
    const auto lengthByte = left >= 2 ? static_cast<std::uint8_t>(p[1]) : std::uint8_t{1};
    std::size_t length = lengthByte / 2u;
    if ((lengthByte & 1) == 0 && length <= left - 2) {
      // A whole element in the short form: the next one's start depends on
      // nothing but this length byte.
      p += 2;
    } else {
      if (left >= 5 && (lengthByte & 1)) {
        p += 5;
        length = (static_cast<std::uint32_t>(BytesToInt(std::string_view(p - 4, 4))) - 1) / 2;
      } else {
        // Stray bytes at the end are an empty element, as TakeElementView
        // gives.
        p += left < 2 || (lengthByte & 1) ? left : 2;
      }
      // An element cut short gives what is there.
      length = std::min(length, static_cast<std::size_t>(end - p));
    }
    at = CopyUpToZero(at, p, length, seen);
    *at++ = ',';
    p += length;
  }
  if (at != text.data()) --at;  // no comma after the last name
  text.resize(static_cast<std::size_t>(at - text.data()));
  if (ascii) *ascii = (seen & 0x8080808080808080u) == 0;
  return text;
}

bool IsCommaListText(std::string_view text) {
  if (text.empty()) return true;
  return text.front() != ',' && text.back() != ',' && text.find(",,") == std::string_view::npos;
}

std::string DropSpacesAfterCommas(std::string_view text) {
  if (text.find(", ") == std::string_view::npos) return std::string(text);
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
  ForEachCommaPiece(text, [&out](std::string_view piece) {
    out.push_back('\x01');
    out += EncodeLength(piece.size() + 1);
    out += piece;
    out.push_back('\0');
  });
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
