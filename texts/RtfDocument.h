// Formatted text as the RTF reader produces it and the writer consumes it:
// paragraphs of runs, each run one stretch of text with one character
// format. No Qt here, so the reader can be fuzzed and tested headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace didevu::rtf {

enum class Align { Left, Center, Right, Justify };

struct CharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int halfPoints = 24;                  // \fs: the size in half points
  std::optional<std::uint32_t> color;   // 0xRRGGBB; none is the automatic colour
  std::string font;                     // family name (UTF-8); empty is the default font
  bool operator==(const CharFormat&) const = default;
};

// Text is UTF-8: "\t" is a tab, U+2028 a line break inside the paragraph.
struct Run {
  std::string text;
  CharFormat format;
  bool operator==(const Run&) const = default;
};

struct Paragraph {
  Align align = Align::Left;
  std::vector<Run> runs;
  std::string Text() const {
    std::string t;
    for (const auto& r : runs) t += r.text;
    return t;
  }
  bool operator==(const Paragraph&) const = default;
};

struct Document {
  std::vector<Paragraph> paragraphs;
  // All paragraphs' text joined by "\n".
  std::string PlainText() const;
  bool operator==(const Document&) const = default;
};

// Reads whatever text and formatting it can; never fails. Malformed input
// (unbalanced braces, cut escapes, junk) yields the text read so far.
Document ParseRtf(std::string_view rtf);

// RTF with \ansicpg1251: \'hh for the characters of code page 1251, \uN for
// the rest. Every paragraph ends with \par.
std::string WriteRtf(const Document& doc);

}  // namespace didevu::rtf
