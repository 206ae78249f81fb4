#include "support/JsonString.h"

#include <cstdint>

#include "core/Cp1251.h"

namespace didevu {
namespace {

// Reads four hex digits into code, most significant first, moving pos one per digit, so "00e9"
// gives 0xE9. A non-digit returns BadHex at once, with pos just past that character.
JsonStringFault Hex4(std::string_view text, std::size_t& pos, std::uint32_t& code) {
  if (text.size() - pos < 4) return JsonStringFault::CutHex;
  code = 0;
  for (int i = 0; i < 4; ++i) {
    const char h = text[pos++];
    code <<= 4;
    if (h >= '0' && h <= '9') code |= static_cast<std::uint32_t>(h - '0');
    else if (h >= 'a' && h <= 'f') code |= static_cast<std::uint32_t>(h - 'a' + 10);
    else if (h >= 'A' && h <= 'F') code |= static_cast<std::uint32_t>(h - 'A' + 10);
    else return JsonStringFault::BadHex;
  }
  return JsonStringFault::None;
}

// The code point of a \u escape whose "\u" has been read, a surrogate pair
// taken whole.
JsonStringFault CodePoint(std::string_view text, std::size_t& pos, std::uint32_t& code) {
  if (const auto fault = Hex4(text, pos, code); fault != JsonStringFault::None) return fault;
  // A low surrogate with no high one before it is rejected. After this check, code at or above
  // 0xDC00 can only be 0xE000 or more, so only 0xD800-0xDBFF reaches the pair handling.
  if (code >= 0xDC00 && code <= 0xDFFF) return JsonStringFault::LoneSurrogate;
  if (code < 0xD800 || code >= 0xDC00) return JsonStringFault::None;
  if (text.substr(pos, 2) != "\\u") return JsonStringFault::LoneSurrogate;
  pos += 2;
  std::uint32_t low = 0;
  if (const auto fault = Hex4(text, pos, low); fault != JsonStringFault::None) return fault;
  if (low < 0xDC00 || low > 0xDFFF) return JsonStringFault::LoneSurrogate;
  code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  return JsonStringFault::None;
}

}  // namespace

JsonStringFault ReadJsonString(std::string_view text, std::size_t& pos, std::string& out) {
  ++pos;  // the opening quote
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == '"') return JsonStringFault::None;
    // Bytes at 0x80 and above pass this check, so UTF-8 already in the text is copied byte by
    // byte.
    if (static_cast<unsigned char>(c) < 0x20) return JsonStringFault::ControlChar;
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    // A backslash as the last character leaves the loop, and the string is reported as Unclosed.
    if (pos >= text.size()) break;
    const char e = text[pos++];
    switch (e) {
      case '"': case '\\': case '/': out.push_back(e); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'u': {
        std::uint32_t code = 0;
        if (const auto fault = CodePoint(text, pos, code); fault != JsonStringFault::None) return fault;
        AppendUtf8(out, static_cast<char32_t>(code));
        break;
      }
      default:
        return JsonStringFault::UnknownEscape;
    }
  }
  return JsonStringFault::Unclosed;
}

}  // namespace didevu
