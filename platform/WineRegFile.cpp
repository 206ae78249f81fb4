/*
 * Parses the text of a Wine registry file into sections, each holding its decoded key, the byte
 * range it covers in the kept text, and its text and dword values. Parse walks the text line by
 * line, skipping blanks and notes and opening a section at each bracketed header. It joins value
 * lines over hex continuations and hands them to ParseValue. Names, keys and texts go through
 * Unescape, which passes escaped code units to a Utf16Sink so that surrogate pairs become single
 * UTF-8 characters. A line that cannot be placed clears File::clean and is not treated as a
 * failure.
 */
#include "platform/WineRegFile.h"

#include "platform/Collation.h"


namespace didevu::winereg {

namespace {

// Gives the value of one hex digit in either case, or -1, which callers use to reject the
// character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes a code point as one to four UTF-8 bytes; for example, 0xE9 is below 0x800, so it becomes
// 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Escapes give UTF-16 code units; a surrogate pair becomes one character,
// a lone surrogate the replacement character.
class Utf16Sink {
 public:
  explicit Utf16Sink(std::string& out) : out_(out) {}
  // A high surrogate is held until the next unit arrives. For example, D83D followed by DE00 gives
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  void Unit(std::uint32_t u) {
    if (u >= 0xD800 && u < 0xDC00) {
      Flush();
      high_ = u;
      return;
    }
    // A low surrogate pairs only when a high one is pending; otherwise it falls through and is
    // replaced below.
    if (u >= 0xDC00 && u < 0xE000 && high_) {
      AppendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
      high_ = 0;
      return;
    }
    Flush();
    AppendUtf8(out_, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
  }
  // Raw file bytes are copied unchanged, since they are already UTF-8. Any pending high surrogate
  // is resolved first so that output order is kept.
  void Byte(char c) {
    Flush();
    out_.push_back(c);
  }
  // A high surrogate left without a low partner becomes U+FFFD. This runs at the delimiter and at
  // the end of input.
  void Flush() {
    if (high_) AppendUtf8(out_, 0xFFFD);
    high_ = 0;
  }

 private:
  std::string& out_;
  // Holds the pending high surrogate, or 0 when there is none; 0 is never a surrogate, so it works
  // as the empty mark.
  std::uint32_t high_ = 0;
};

// Drops trailing CR, blank and tab characters, so CRLF files and lines with trailing spaces are
// read like plain lines.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  // substr clamps to the string's size, so when s is shorter than prefix the comparison is simply
  // unequal.
  return s.substr(0, prefix.size()) == prefix;
}

// hex:01,02,... or hex(N):... ; only a 4-byte hex(4) is understood (a dword).
void ParseHex(std::string_view body, Value& v) {
  std::size_t colon = body.find(':');
  std::string_view kind = body.substr(0, colon);
  // Any other hex kind, or a missing colon, leaves v as Kind::Other.
  if (colon == std::string_view::npos || kind != "hex(4)") return;
  std::uint32_t value = 0;
  int count = 0;
  std::string_view bytes = body.substr(colon + 1);
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == ',' || std::isspace(static_cast<unsigned char>(bytes[i]))) {
      ++i;
      continue;
    }
    // Each byte must be two hex digits. A fifth byte or a bad digit leaves v untouched.
    if (i + 1 >= bytes.size() || HexDigit(bytes[i]) < 0 || HexDigit(bytes[i + 1]) < 0 || count >= 4) return;
    // Bytes are little-endian: hex(4):0a,00,00,00 gives 0x0000000a.
    value |= static_cast<std::uint32_t>(HexDigit(bytes[i]) * 16 + HexDigit(bytes[i + 1])) << (8 * count);
    ++count;
    i += 2;
  }
  if (count != 4) return;
  v.kind = Value::Kind::Dword;
  v.dword = value;
}

// One value line (continuations already joined): "name"=data or @=data.
bool ParseValue(std::string_view line, Value& v) {
  std::size_t pos = 0;
  // Parse passes only non-empty lines that begin with '"' or '@', so line[0] exists. For '@' the
  // name stays empty.
  if (line[0] == '@') {
    pos = 1;
  } else {
    // Unescape starts after the opening quote and leaves pos just past the closing one, which is
    // where '=' must follow.
    pos = 1;
    if (!Unescape(line, pos, '"', v.name)) return false;
  }
  if (pos >= line.size() || line[pos] != '=') return false;
  std::string_view body = TrimRight(line.substr(pos + 1));
  if (StartsWith(body, "\"") || StartsWith(body, "str(2):\"") || StartsWith(body, "str(1):\"")) {
    // For the str(N): forms, the text starts after the first quote, which lies past the prefix.
    std::size_t q = body.find('"') + 1;
    if (!Unescape(body, q, '"', v.text)) return false;
    v.kind = Value::Kind::Text;
  } else if (StartsWith(body, "dword:")) {
    std::string_view digits = body.substr(6);
    // At most eight hex digits are allowed, so the value fits in 32 bits; dword:0000000a gives 10.
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t value = 0;
    for (char c : digits) {
      if (HexDigit(c) < 0) return false;
      value = value * 16 + static_cast<std::uint32_t>(HexDigit(c));
    }
    v.kind = Value::Kind::Dword;
    v.dword = value;
  } else if (StartsWith(body, "hex")) {
    // ParseHex may leave the kind as Other. The value is still kept by name, as is any
    // unrecognised data type, so true is returned.
    ParseHex(body, v);
  }
  return true;
}

// The lines after a hex value's first one hold only bytes, commas and
// blanks (and a backslash when yet another line follows).
bool IsHexContinuation(std::string_view line) {
  // An empty line never continues a value, so a blank line after a trailing backslash ends it.
  if (line.empty()) return false;
  for (char c : line) {
    if (HexDigit(c) < 0 && c != ',' && c != ' ' && c != '\t' && c != '\\') return false;
  }
  return true;
}

// Lines that carry no key or value: comments, Wine's #arch= / #time= notes,
// and the file's first line.
bool IsNote(std::string_view line, std::size_t lineStart) {
  // The header text counts as a note only at byte 0; the same text on a later line is not skipped
  // here.
  return line[0] == ';' || line[0] == '#' || (lineStart == 0 && StartsWith(line, "WINE REGISTRY"));
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) { return SameIgnoringCase(a, b); }

// Unescapes as follows: named escapes, \x with up to four hex digits, and octal with up to three
// digits become UTF-16 units through the sink. A backslash before any other character keeps just
// that character.
bool Unescape(std::string_view text, std::size_t& pos, char delimiter, std::string& out) {
  out.clear();
  Utf16Sink sink(out);
  while (pos < text.size()) {
    char c = text[pos++];
    if (c == delimiter) {
      sink.Flush();
      return true;
    }
    if (c != '\\') {
      sink.Byte(c);
      continue;
    }
    // A backslash as the very last character ends the input before any delimiter, so false is
    // returned.
    if (pos >= text.size()) break;
    char e = text[pos++];
    switch (e) {
      case 'a': sink.Unit('\a'); break;
      case 'b': sink.Unit('\b'); break;
      case 'e': sink.Unit(0x1B); break;
      case 'f': sink.Unit('\f'); break;
      case 'n': sink.Unit('\n'); break;
      case 'r': sink.Unit('\r'); break;
      case 't': sink.Unit('\t'); break;
      case 'v': sink.Unit('\v'); break;
      case 'x': {
        std::uint32_t u = 0;
        int digits = 0;
        while (digits < 4 && pos < text.size() && HexDigit(text[pos]) >= 0) {
          u = u * 16 + static_cast<std::uint32_t>(HexDigit(text[pos++]));
          ++digits;
        }
        // A \x with no hex digit after it yields a plain 'x'. \x41 gives 'A', and \xD83D\xDE00
        // pairs into one character.
        if (digits == 0) sink.Byte('x');
        else sink.Unit(u);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          std::uint32_t u = static_cast<std::uint32_t>(e - '0');
          // Octal escapes take at most three digits: \101 gives 65.
          for (int digits = 1; digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++digits)
            u = u * 8 + static_cast<std::uint32_t>(text[pos++] - '0');
          sink.Unit(u);
        } else {
          sink.Byte(e);  // \\ \" \] and anything else stand for themselves
        }
    }
  }
  sink.Flush();
  return false;
}

// Sections store byte offsets into file.text. current points into file.sections and is reassigned
// right after each push_back, so reallocation never leaves it stale.
File Parse(std::string text) {
  File file;
  file.text = std::move(text);
  const std::string_view all = file.text;
  Section* current = nullptr;
  std::size_t pos = 0;
  // Returns the next line trimmed, sets lineStart to its offset, and moves pos past the newline.
  // On a final line with no newline, pos becomes all.size().
  auto nextLine = [&all, &pos](std::size_t& lineStart) {
    lineStart = pos;
    std::size_t eol = all.find('\n', pos);
    if (eol == std::string_view::npos) eol = all.size();
    pos = eol < all.size() ? eol + 1 : eol;
    return TrimRight(all.substr(lineStart, eol - lineStart));
  };
  while (pos < all.size()) {
    std::size_t lineStart = 0;
    std::string_view line = nextLine(lineStart);
    if (line.empty() || IsNote(line, lineStart)) continue;

    if (line[0] == '[') {
      // The previous section ends where this header begins. The last section keeps all.size() as
      // its end.
      if (current) current->end = lineStart;
      std::size_t p = 1;
      std::string key;
      if (!Unescape(line, p, ']', key)) {
        current = nullptr;  // a broken header: its lines belong to no key
        file.clean = false;
        continue;
      }
      // begin is the header's own offset, so the range covers the header line as well as the lines
      // after it.
      file.sections.push_back(Section{std::move(key), lineStart, all.size(), {}});
      current = &file.sections.back();
      continue;
    }
    // A value line before any header or after a broken header, or a line starting with any other
    // character, marks the file unclean.
    if (!current || (line[0] != '"' && line[0] != '@')) {
      file.clean = false;
      continue;
    }

    // A hex value goes on over lines that end in a backslash. Only lines of
    // hex bytes continue it: a header or a value line after a stray
    // backslash starts anew, or a key would vanish into the value before it.
    std::string joined(line);
    while (!joined.empty() && joined.back() == '\\') {
      joined.pop_back();
      // pos is saved so that a line that does not continue the value is read again by the outer
      // loop as a line of its own.
      std::size_t afterValue = pos;
      std::size_t moreStart = 0;
      std::string_view more = nextLine(moreStart);
      while (!more.empty() && (more.front() == ' ' || more.front() == '\t')) more.remove_prefix(1);
      if (!IsHexContinuation(more)) {
        pos = afterValue;
        file.clean = false;
        break;
      }
      joined += more;
    }
    Value v;
    // A value that fails to decode is dropped, and the file is marked unclean.
    if (ParseValue(joined, v)) current->values.push_back(std::move(v));
    else file.clean = false;
  }
  return file;
}

}  // namespace didevu::winereg
