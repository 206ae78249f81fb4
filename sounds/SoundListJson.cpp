/*
 * Converts sound lists to and from the command line's JSON. SoundsToJson writes one object per
 * line, with a 1-based position and texts turned from CP1251 into UTF-8. SoundValuesFromJson runs
 * a small Reader over the array, and each object goes through Sound, which collects the four known
 * keys in kKeys order. The first Fail keeps its message and byte offset, and every later step
 * returns false.
 */
#include "sounds/SoundListJson.h"

#include "core/Cp1251.h"
#include "editors/EditorCli.h"  // JsonString
#include "support/JsonString.h"

namespace didevu {

std::string SoundsToJson(std::span<const ASoundRec> sounds) {
  std::string out = "[";
  int position = 0;
  for (const ASoundRec& s : sounds) {
    // A line break goes before every object and a comma before all but the first; an empty list
    // gives "[]\n".
    out += position ? ",\n" : "\n";
    out += "{\"position\":" + std::to_string(++position) +
           ",\"file\":" + JsonString(Cp1251ToUtf8(s.File)) +
           ",\"unknown1\":" + std::to_string(s.Unknown1) +
           ",\"text\":" + JsonString(Cp1251ToUtf8(s.Text)) +
           ",\"code\":" + JsonString(Cp1251ToUtf8(s.Code)) + "}";
  }
  return out + (position ? "\n]\n" : "]\n");
}

namespace {

// This order fixes the returned array's slots: 0 File, 1 Unknown1, 2 Text, 3 Code.
constexpr std::array<std::string_view, 4> kKeys{"file", "unknown1", "text", "code"};

// A reader for the one shape above; every look at a byte checks the end.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool Fail(const std::string& what) {
    // Only the first failure is kept, so the error names where parsing first went wrong, not a
    // later consequence of it.
    if (error_.empty()) error_ = "JSON, байт " + std::to_string(pos_) + ": " + what;
    return false;
  }
  const std::string& Error() const { return error_; }

  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\n'))
      ++pos_;
  }
  bool Peek(char c) {
    SkipBlanks();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  bool Expect(char c) {
    if (!Peek(c)) return Fail(std::string("ожидалось '") + c + "'");
    ++pos_;
    return true;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }

  bool String(std::string& out) {
    // Peek has already seen no quote, so Expect fails and sets the message.
    if (!Peek('"')) return Expect('"');  // fails, saying what was expected
    out.clear();
    switch (ReadJsonString(text_, pos_, out)) {
      case JsonStringFault::None: return true;
      case JsonStringFault::Unclosed: return Fail("строка не закрыта");
      case JsonStringFault::ControlChar: return Fail("управляющий символ в строке");
      case JsonStringFault::UnknownEscape: return Fail("неизвестная escape-последовательность");
      case JsonStringFault::CutHex: return Fail("обрезанный \\u");
      case JsonStringFault::BadHex: return Fail("неправильный \\u");
      case JsonStringFault::LoneSurrogate: return Fail("непарный суррогат");
    }
    return false;
  }

  // A string's text, or a number's text as written.
  bool Value(std::string& out) {
    SkipBlanks();
    if (Peek('"')) return String(out);
    // Any run of these characters is taken as written: "--1" comes through as its text, and
    // nothing here checks its form, while true, false and null fail because they start with none
    // of them.
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::string_view("+-0123456789.eE").find(text_[pos_]) !=
                                      std::string_view::npos)
      ++pos_;
    if (pos_ == start) return Fail("ожидалась строка или число");
    out.assign(text_.substr(start, pos_ - start));
    return true;
  }

  bool Sound(std::array<std::string, 4>& values) {
    if (!Expect('{')) return false;
    std::array<bool, 4> seen{};
    bool seenPosition = false;
    // An empty object still reaches the missing-key check below and fails on "file".
    if (!Peek('}')) {
      do {
        std::string key, value;
        if (!String(key) || !Expect(':') || !Value(value)) return false;
        // position still needs a string or number value but is otherwise dropped; only repeating
        // it is refused.
        if (key == "position") {
          if (seenPosition) return Fail("ключ \"position\" повторяется");
          seenPosition = true;
          // continue goes to the loop's condition, so another key still needs a comma before it.
          continue;
        }
        std::size_t k = 0;
        while (k < kKeys.size() && kKeys[k] != key) ++k;
        if (k == kKeys.size()) return Fail("неизвестный ключ \"" + key + "\"");
        if (seen[k]) return Fail("ключ \"" + key + "\" повторяется");
        seen[k] = true;
        values[k] = std::move(value);
      } while (Peek(',') && Expect(','));
    }
    if (!Expect('}')) return false;
    for (std::size_t k = 0; k < kKeys.size(); ++k)
      if (!seen[k]) return Fail("нет ключа \"" + std::string(kKeys[k]) + "\"");
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::optional<std::vector<std::array<std::string, 4>>> SoundValuesFromJson(std::string_view json,
                                                                           std::string* error) {
  Reader in(json);
  std::vector<std::array<std::string, 4>> sounds;
  // Each step runs only while ok holds, so the first failure stops parsing and its message is the
  // one returned.
  bool ok = in.Expect('[');
  if (ok && !in.Peek(']')) {
    do {
      // The slot is added before parsing so Sound fills it in place; on failure the whole vector
      // is dropped.
      sounds.emplace_back();
      ok = in.Sound(sounds.back());
    } while (ok && in.Peek(',') && in.Expect(','));
  }
  ok = ok && in.Expect(']');
  // Anything other than blanks after the closing bracket is refused, for example "[]x".
  if (ok && !in.AtEnd()) ok = in.Fail("лишнее после массива");
  if (!ok) {
    if (error) *error = in.Error();
    return std::nullopt;
  }
  return sounds;
}

}  // namespace didevu
