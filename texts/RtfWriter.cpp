// The RTF writer: code page 1251 with \'hh escapes, \uN (with a "?" for
// readers that do not know \u) for everything else, and only those control
// words that this reader and the common word processors all understand.
#include <map>

#include "texts/CodePages.h"
#include "texts/RtfDocument.h"

namespace didevu::rtf {
namespace {

const char* AlignWord(Align a) {
  switch (a) {
    case Align::Center: return "\\qc";
    case Align::Right: return "\\qr";
    case Align::Justify: return "\\qj";
    default: return "\\ql";
  }
}

void AppendEscapedChar(std::string& out, char32_t c) {
  if (c == '\\' || c == '{' || c == '}') {
    out += '\\';
    out += char(c);
  } else if (c == '\t') {
    out += "\\tab ";
  } else if (c == 0x2028) {
    out += "\\line ";
  } else if (c >= 0x20 && c < 0x80) {
    out += char(c);
  } else if (int b = EncodeCp1251(c); b >= 0x80) {
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[(b >> 4) & 0xF];
    out += digits[b & 0xF];
  } else if (c >= 0x10000) {
    // A character beyond the 16-bit range travels as its surrogate pair.
    char32_t v = c - 0x10000;
    for (char32_t unit : {char32_t(0xD800 + (v >> 10)), char32_t(0xDC00 + (v & 0x3FF))}) {
      out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(unit)));
      out += '?';
    }
  } else {
    out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(c)));
    out += '?';
  }
}

// The escaped text of a font name (font names end with ";" in the table).
std::string EscapedName(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    char32_t c = NextUtf8(name, i);
    if (c == ';') continue;
    // Inside the font table \tab and \line mean nothing: such characters
    // travel as \uN like any other the code page lacks.
    if (c < 0x20 || c == 0x2028)
      out += "\\u" + std::to_string(static_cast<int>(c)) + "?";
    else
      AppendEscapedChar(out, c);
  }
  return out;
}

}  // namespace

std::string WriteRtf(const Document& doc) {
  // Fonts and colours in order of first use; font 0 is the default.
  std::map<std::string, int> fontIndex;
  std::vector<std::string> fonts{""};
  fontIndex[""] = 0;
  std::map<std::uint32_t, int> colorIndex;
  std::vector<std::uint32_t> colors;
  for (const auto& p : doc.paragraphs)
    for (const auto& r : p.runs) {
      if (!fontIndex.count(r.format.font)) {
        fontIndex[r.format.font] = int(fonts.size());
        fonts.push_back(r.format.font);
      }
      if (r.format.color && !colorIndex.count(*r.format.color)) {
        colorIndex[*r.format.color] = int(colors.size()) + 1;
        colors.push_back(*r.format.color);
      }
    }

  std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    // The default font goes by its own family name when the document has none.
    std::string name = fonts[i].empty() ? std::string() : EscapedName(fonts[i]);
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset204 " + name + ";}";
  }
  out += "}\r\n";
  if (!colors.empty()) {
    out += "{\\colortbl ;";
    for (auto c : colors)
      out += "\\red" + std::to_string(c >> 16) + "\\green" + std::to_string((c >> 8) & 0xFF) +
             "\\blue" + std::to_string(c & 0xFF) + ";";
    out += "}\r\n";
  }
  out += "\\uc1";

  CharFormat now;  // what the reader assumes after \plain with font 0
  bool first = true;
  for (const auto& p : doc.paragraphs) {
    out += "\\pard";
    out += AlignWord(p.align);
    if (first) {
      out += "\\plain\\f0\\fs24";
      first = false;
    }
    // The text must not run into the last control word.
    out += ' ';
    for (const auto& r : p.runs) {
      if (r.text.empty()) continue;
      const CharFormat& f = r.format;
      std::string words;
      if (f.font != now.font) words += "\\f" + std::to_string(fontIndex[f.font]);
      if (f.halfPoints != now.halfPoints) words += "\\fs" + std::to_string(f.halfPoints);
      if (f.bold != now.bold) words += f.bold ? "\\b" : "\\b0";
      if (f.italic != now.italic) words += f.italic ? "\\i" : "\\i0";
      if (f.underline != now.underline) words += f.underline ? "\\ul" : "\\ulnone";
      if (f.strike != now.strike) words += f.strike ? "\\strike" : "\\strike0";
      if (f.color != now.color) words += "\\cf" + std::to_string(f.color ? colorIndex[*f.color] : 0);
      now = f;
      if (!words.empty()) {
        out += words;
        out += ' ';
      }
      for (std::size_t i = 0; i < r.text.size();) AppendEscapedChar(out, NextUtf8(r.text, i));
    }
    out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

}  // namespace didevu::rtf
