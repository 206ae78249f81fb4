// The RTF reader: a single pass over the bytes with a stack of group
// states. Everything it does not know it steps over, so the text of a file
// written by any word processor survives even where its formatting does not.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

#include "texts/CodePages.h"
#include "texts/RtfDocument.h"

namespace didevu::rtf {

// Two paragraphs "a" and "b" give "a\nb". No separator follows the last paragraph, and a document
// with no paragraphs gives an empty string.
std::string Document::PlainText() const {
  std::string t;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i) t += '\n';
    t += paragraphs[i].Text();
  }
  return t;
}

namespace {

// Where characters go: into the body, nowhere, into the current font's name, or to the colour
// table, which keeps only its ';' separators.
enum class Dest { Body, Skip, FontTable, ColorTable };

// The group-scoped properties. They are pushed at '{' and restored at '}', so formatting set
// inside a group ends with that group.
struct State {
  bool bold = false, italic = false, underline = false, strike = false;
  int halfPoints = 24;
  int color = 0;   // index into the colour table; 0 is automatic
  int font = -1;   // -1: the document's default font
  Align align = Align::Left;
  int uc = 1;
  Dest dest = Dest::Body;
};

struct FontDef {
  std::string name;
  int codePage = 0;  // 0: the document's code page
  bool nameDone = false;
};

// Destinations whose text is not part of the document body.
constexpr std::string_view kSkipped[] = {
    "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl",
    "footerr", "footerf", "fldinst", "listtable", "listoverridetable", "revtbl", "rsidtbl",
    "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
    "objdata", "objclass", "objname", "author", "operator", "title", "subject", "keywords",
    "comment", "doccomm", "filetbl", "footnote", "annotation", "atnid", "atnauthor", "txe", "xe",
    "tc", "pn", "nonshppict", "shpinst", "private", "userprops", "template", "buptim", "creatim",
    "revtim", "printim"};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  Document Run() {
    std::size_t start = in_.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos ||
        (in_.compare(start, 5, "{\\rtf") != 0 && in_.compare(start, 6, "{\\urtf") != 0)) {
      ReadAsPlainText();
      return std::move(doc_);
    }
    pos_ = start;
    while (pos_ < in_.size() && !finished_) Step();
    Flush();
    if (!cur_.runs.empty()) EndParagraph();
    return std::move(doc_);
  }

 private:
  // Bounds the saved-state stack. Groups nested deeper are only counted in overflow_ and share the
  // state of the group at the limit.
  static constexpr std::size_t kMaxDepth = 4096;

  // Not an RTF file at all: show its bytes as text of the default code page.
  void ReadAsPlainText() {
    CodePage page(1251);
    for (std::size_t i = 0; i < in_.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(in_[i]);
      // CR LF counts once, while a lone CR or LF each end a paragraph: "a\r\nb" gives two
      // paragraphs and "a\n\nb" three.
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < in_.size() && in_[i + 1] == '\n') ++i;
        EndParagraph();
      } else {
        AddChar(page.Decode(c));
      }
    }
    Flush();
    if (!cur_.runs.empty()) EndParagraph();
  }

  void Step() {
    char c = in_[pos_];
    if (c == '{') {
      ++pos_;
      OpenGroup();
    } else if (c == '}') {
      ++pos_;
      CloseGroup();
    } else if (c == '\\') {
      ++pos_;
      ReadControl();
    } else {
      ++pos_;
      // Raw line breaks and zero bytes in RTF source lay out the file and are not text.
      if (c == '\r' || c == '\n' || c == '\0') return;
      TextByte(static_cast<unsigned char>(c));
    }
  }

  void OpenGroup() {
    skip_ = 0;
    if (stack_.size() >= kMaxDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(st_);
  }

  void CloseGroup() {
    skip_ = 0;
    // Closing braces first match the groups past the limit, so the stack pops only for groups it
    // actually pushed.
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    // A '}' with no group open ends the reading.
    if (stack_.empty()) {
      finished_ = true;
      return;
    }
    // Closing any group inside the font table ends the font being defined, so later bytes are not
    // added to its name.
    if (st_.dest == Dest::FontTable) curFont_ = -1;
    st_ = stack_.back();
    stack_.pop_back();
    // The restored state may differ, so the next character resolves its format again.
    fmtDirty_ = true;
    // The outermost group has closed: anything after it is not the document.
    if (stack_.empty()) finished_ = true;
  }

  bool IsHex(char c) const {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }
  int HexVal(char c) const {
    // Or-ing with 0x20 lowercases a letter: 'B' becomes 'b', which gives 11.
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
  }
  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void ReadControl() {
    if (pos_ >= in_.size()) return;  // a lone backslash at the very end
    char c = in_[pos_];
    if (IsLetter(c)) {
      std::size_t b = pos_;
      while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
      // All the letters are consumed, but the word is cut to 32 of them; no longer word matches
      // anything below.
      std::string_view word = in_.substr(b, std::min<std::size_t>(pos_ - b, 32));
      bool hasParam = false;
      bool negative = false;
      std::int64_t param = 0;
      // A minus counts only before a digit; otherwise it is left to be read as text.
      if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
      }
      while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        hasParam = true;
        // Growth stops at 1e11 so the value cannot overflow; the clamp then brings it into int32
        // range.
        if (param < 100000000000LL) param = param * 10 + (in_[pos_] - '0');
        ++pos_;
      }
      if (negative) param = -param;
      param = std::clamp<std::int64_t>(param, INT32_MIN, INT32_MAX);
      // One space after a control word is its delimiter, not text.
      if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
      Word(word, hasParam, static_cast<std::int32_t>(param));
      return;
    }
    ++pos_;
    switch (c) {
      case '\'': {
        int value = 0, digits = 0;
        while (digits < 2 && pos_ < in_.size() && IsHex(in_[pos_])) {
          value = value * 16 + HexVal(in_[pos_]);
          ++pos_;
          ++digits;
        }
        // A cut escape (one hex digit or none) stands for no character.
        if (digits == 2) TextByte(static_cast<unsigned char>(value));
        break;
      }
      // Escaped braces and backslashes are literal characters.
      case '\\': case '{': case '}':
        TextByte(static_cast<unsigned char>(c));
        break;
      // The non-breaking space and the non-breaking hyphen.
      case '~': Symbol(0x00A0); break;
      case '_': Symbol(0x2011); break;
      case '*':
        // \* marks the group as ignorable, so everything in it is dropped, unless the \* is itself
        // a skipped fallback item.
        if (!ConsumeSkip()) st_.dest = Dest::Skip;
        break;
      case '\r': case '\n':
        // A backslash before a raw line break acts as \par, but only in the body.
        if (!ConsumeSkip() && st_.dest == Dest::Body) EndParagraph();
        break;
      case '\t': Symbol(U'\t'); break;
      default:
        ConsumeSkip();  // \- \| \: and the like: nothing to show
        break;
    }
  }

  // One character of an \uN fallback is being skipped.
  bool ConsumeSkip() {
    // Each text byte, \'hh, symbol or control word that arrives while skip_ is positive counts as
    // one fallback item.
    if (skip_ <= 0) return false;
    --skip_;
    return true;
  }

  void Symbol(char32_t c) {
    if (ConsumeSkip()) return;
    Char(c);
  }

  void TextByte(unsigned char b) {
    if (ConsumeSkip()) return;
    // In the colour table, each ';' closes one entry and other bytes are ignored.
    // "\red255\green0\blue0;" gives 0xFF0000, and a ';' with no components gives the automatic
    // entry.
    if (st_.dest == Dest::ColorTable) {
      if (b == ';') {
        colors_.push_back(colorSet_ ? std::optional<std::uint32_t>((r_ << 16) | (g_ << 8) | b_)
                                    : std::nullopt);
        r_ = g_ = b_ = 0;
        colorSet_ = false;
      }
      return;
    }
    int number = CodePageNow();
    // The decoder is rebuilt only when the code page changes.
    if (number != page_.Number()) page_ = CodePage(number);
    Char(page_.Decode(b));
  }

  int CodePageNow() const {
    // Inside the font table, bytes belong to the font being defined and decode in its own code
    // page when it has one.
    if (st_.dest == Dest::FontTable && curFont_ >= 0) {
      auto it = fonts_.find(curFont_);
      if (it != fonts_.end() && it->second.codePage) return it->second.codePage;
      return docCodePage_;
    }
    // In the body, the current font (or the default font) chooses the code page, and the
    // document's code page applies when that font has none.
    int f = st_.font >= 0 ? st_.font : deff_;
    auto it = fonts_.find(f);
    if (it != fonts_.end() && it->second.codePage) return it->second.codePage;
    return docCodePage_;
  }

  void Char(char32_t c) {
    if (highSurrogate_) {
      char32_t high = highSurrogate_;
      highSurrogate_ = 0;
      if (c >= 0xDC00 && c <= 0xDFFF) {
        c = 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00);
      } else {
        // An unpaired high surrogate becomes U+FFFD, and the current character is then handled on
        // its own.
        Char(0xFFFD);
      }
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      highSurrogate_ = c;
      return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) c = 0xFFFD;
    switch (st_.dest) {
      case Dest::Body: AddChar(c); break;
      case Dest::FontTable: FontChar(c); break;
      // Characters in skipped destinations and in the colour table are dropped.
      default: break;
    }
  }

  void FontChar(char32_t c) {
    // Text before any \f in the font table, and text after a name's ';', is dropped.
    if (curFont_ < 0) return;
    FontDef& f = fonts_[curFont_];
    if (f.nameDone) return;
    if (c == ';') {
      f.nameDone = true;
      while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
      return;
    }
    // Names are kept to 256 bytes; a character that would cross the bound
    // is left out, so that reading the name again gives the same name.
    std::string one;
    AppendUtf8(one, c);
    if (f.name.size() + one.size() <= 256) f.name += one;
  }

  void AddChar(char32_t c) {
    if (fmtDirty_) {
      // The format is resolved only after a property or group change. A new run starts only if the
      // result differs, so "{\b a}{\b b}" stays one run.
      CharFormat f = Resolve();
      if (!(f == runFmt_)) {
        Flush();
        runFmt_ = std::move(f);
      }
      fmtDirty_ = false;
    }
    AppendUtf8(pending_, c);
  }

  CharFormat Resolve() const {
    CharFormat f;
    f.bold = st_.bold;
    f.italic = st_.italic;
    f.underline = st_.underline;
    f.strike = st_.strike;
    f.halfPoints = st_.halfPoints;
    // An index of 0, or one past the table's end, leaves the colour automatic.
    if (st_.color > 0 && static_cast<std::size_t>(st_.color) < colors_.size())
      f.color = colors_[st_.color];
    // An unknown font number leaves the name empty, which means the default font.
    auto it = fonts_.find(st_.font >= 0 ? st_.font : deff_);
    if (it != fonts_.end()) {
      // A name cut short by its group's end keeps the blanks before it.
      const std::string& name = it->second.name;
      // For a name of only blanks, npos + 1 wraps to 0, which gives an empty name.
      f.font = name.substr(0, name.find_last_not_of(' ') + 1);
    }
    return f;
  }

  void Flush() {
    if (pending_.empty()) return;
    if (!cur_.runs.empty() && cur_.runs.back().format == runFmt_)
      cur_.runs.back().text += pending_;
    else
      cur_.runs.push_back({std::move(pending_), runFmt_});
    pending_.clear();
  }

  void EndParagraph() {
    // A high surrogate still pending at the paragraph's end becomes U+FFFD.
    if (highSurrogate_) {
      highSurrogate_ = 0;
      AddChar(0xFFFD);
    }
    Flush();
    // The alignment is taken when the paragraph ends, so a \qc anywhere before \par applies to the
    // whole paragraph.
    cur_.align = st_.align;
    doc_.paragraphs.push_back(std::move(cur_));
    cur_ = Paragraph{};
  }

  void CharProp() { fmtDirty_ = true; }

  void Word(std::string_view w, bool hasParam, std::int32_t p) {
    // The skip is bounded by the input's end, so a \bin larger than the rest of the input ends the
    // reading.
    if (w == "bin") {
      // Binary data follows; it is never text, whatever the destination.
      if (hasParam && p > 0) pos_ += std::min<std::size_t>(static_cast<std::size_t>(p), in_.size() - pos_);
      return;
    }
    if (w == "u" && hasParam) {
      if (ConsumeSkip()) return;
      char32_t c = static_cast<char32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(p)));
      if (p > 0xFFFF) c = 0xFFFD;
      Char(c);
      // Set after the character, so the next uc items are its fallback.
      skip_ = st_.uc;
      return;
    }
    if (ConsumeSkip()) return;
    if (st_.dest == Dest::Skip) return;

    for (auto s : kSkipped)
      if (w == s) {
        st_.dest = Dest::Skip;
        return;
      }
    if (w == "fonttbl") { st_.dest = Dest::FontTable; return; }
    if (w == "colortbl") {
      st_.dest = Dest::ColorTable;
      // A new colour table replaces any earlier entries.
      colors_.clear();
      return;
    }
    if (w == "uc") { st_.uc = hasParam ? std::clamp(p, 0, 32) : 1; return; }
    if (w == "ansicpg") {
      // An unknown code page leaves the current one in force.
      if (hasParam && CodePage::Known(p)) docCodePage_ = p;
      return;
    }
    if (w == "ansi") { docCodePage_ = 1252; return; }
    if (w == "mac") { docCodePage_ = 10000; return; }
    if (w == "pc") { docCodePage_ = 437; return; }
    if (w == "pca") { docCodePage_ = 850; return; }
    // The default font decides the format of text with no \f, so the format must be resolved
    // again.
    if (w == "deff") { if (hasParam) deff_ = p; CharProp(); return; }

    if (st_.dest == Dest::FontTable) {
      if (w == "f" && hasParam) {
        curFont_ = p;
        // At most 4096 distinct fonts are kept. A new number past that leaves no current font, so
        // its name and charset are dropped.
        if (fonts_.size() < 4096 || fonts_.count(p)) fonts_[p];
        else curFont_ = -1;
      } else if (w == "fcharset" && hasParam && curFont_ >= 0) {
        int cp = CodePageOfCharset(p);
        if (cp) fonts_[curFont_].codePage = cp;
      } else if (w == "cpg" && hasParam && curFont_ >= 0 && CodePage::Known(p)) {
        fonts_[curFont_].codePage = p;
      }
      return;
    }
    if (st_.dest == Dest::ColorTable) {
      // Components are clamped to 0..255, so \red300 gives 255; a missing parameter reads as 0.
      int v = std::clamp(p, 0, 255);
      if (w == "red") { r_ = v; colorSet_ = true; }
      else if (w == "green") { g_ = v; colorSet_ = true; }
      else if (w == "blue") { b_ = v; colorSet_ = true; }
      return;
    }

    // A toggle with no parameter or a non-zero one turns on: \b is on and \b0 is off.
    bool on = !hasParam || p != 0;
    if (w == "par" || w == "sect" || w == "page" || w == "row") { EndParagraph(); return; }
    if (w == "line") { Char(0x2028); return; }
    // Table cells become tabs, and row ends (above) become paragraph ends.
    if (w == "tab" || w == "cell" || w == "nestcell") { Char(U'\t'); return; }
    if (w == "emdash") { Char(0x2014); return; }
    if (w == "endash") { Char(0x2013); return; }
    if (w == "emspace") { Char(0x2003); return; }
    if (w == "enspace") { Char(0x2002); return; }
    if (w == "qmspace") { Char(0x2005); return; }
    if (w == "bullet") { Char(0x2022); return; }
    if (w == "lquote") { Char(0x2018); return; }
    if (w == "rquote") { Char(0x2019); return; }
    if (w == "ldblquote") { Char(0x201C); return; }
    if (w == "rdblquote") { Char(0x201D); return; }
    if (w == "b") { st_.bold = on; CharProp(); return; }
    if (w == "i") { st_.italic = on; CharProp(); return; }
    if (w == "strike" || w == "striked") { st_.strike = on; CharProp(); return; }
    if (w == "ulnone") { st_.underline = false; CharProp(); return; }
    if (w.substr(0, 2) == "ul" && w != "ulc") { st_.underline = on; CharProp(); return; }
    if (w == "fs") {
      // Sizes are capped at 3276 half points; zero, negative or missing values keep the current
      // size.
      if (hasParam && p > 0) st_.halfPoints = std::min(p, 3276);
      CharProp();
      return;
    }
    // A negative index means the automatic colour.
    if (w == "cf") { st_.color = hasParam ? std::max(p, 0) : 0; CharProp(); return; }
    if (w == "f") { if (hasParam) st_.font = p; CharProp(); return; }
    if (w == "plain") {
      st_.bold = st_.italic = st_.underline = st_.strike = false;
      st_.halfPoints = 24;
      st_.color = 0;
      st_.font = -1;
      CharProp();
      return;
    }
    // \pard resets only the alignment; character formatting is untouched.
    if (w == "pard") { st_.align = Align::Left; return; }
    if (w == "ql") { st_.align = Align::Left; return; }
    if (w == "qc") { st_.align = Align::Center; return; }
    if (w == "qr") { st_.align = Align::Right; return; }
    if (w == "qj" || w == "qd") { st_.align = Align::Justify; return; }
  }

  // A view of the caller's buffer, which must outlive the Reader.
  std::string_view in_;
  std::size_t pos_ = 0;
  bool finished_ = false;
  std::vector<State> stack_;
  std::size_t overflow_ = 0;
  State st_;
  int skip_ = 0;
  char32_t highSurrogate_ = 0;

  // Stays 1252 until \ansicpg or a charset word changes it.
  int docCodePage_ = 1252;
  CodePage page_{1252};
  int deff_ = -1;
  std::map<int, FontDef> fonts_;
  int curFont_ = -1;
  std::vector<std::optional<std::uint32_t>> colors_;
  std::uint32_t r_ = 0, g_ = 0, b_ = 0;
  bool colorSet_ = false;

  Document doc_;
  Paragraph cur_;
  CharFormat runFmt_;
  // Starts true, so the first character resolves its format.
  bool fmtDirty_ = true;
  // Characters in runFmt_ not yet added to cur_'s runs; Flush moves them.
  std::string pending_;
};

}  // namespace

Document ParseRtf(std::string_view rtf) { return Reader(rtf).Run(); }

}  // namespace didevu::rtf
