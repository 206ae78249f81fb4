/*
 * Reads JSON by recursive descent over one string_view: Document checks for a byte order mark,
 * then Value looks at the next character to choose Object, Array, String, a literal or a number,
 * and Object and Array call Value again one level deeper. All of them share one position in the
 * text and return false on the first failure, which Fail records with its line. ParseJson turns
 * that into a JsonParse and empties the value when reading failed, so a caller sees either a whole
 * value or an error.
 */
#include "dataio/Json.h"

#include <cstdint>

#include "support/JsonString.h"

namespace didevu {
namespace {

constexpr int kMaxDepth = 64;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool Document(JsonValue& out) {
    // A UTF-8 byte order mark is skipped, as the CSV reader also does.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    if (!Value(out, 0)) return false;
    SkipBlanks();
    // Only blanks may follow the top value; anything else fails.
    return pos_ == text_.size() || Fail("после значения идёт лишний текст");
  }
  const std::string& Error() const { return error_; }
  int Line() const { return errorLine_; }

 private:
  bool Fail(const char* why) {
    // Only the first failure is kept. Its line is 1 plus the newlines before the failing position.
    if (error_.empty()) {
      error_ = why;
      errorLine_ = 1;
      for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i)
        if (text_[i] == '\n') ++errorLine_;
    }
    return false;
  }
  void SkipBlanks() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
      ++pos_;
  }
  bool Literal(std::string_view word) {
    // The whole word must match, so "tru" or "nul" fails here.
    if (text_.substr(pos_, word.size()) != word) return Fail("неизвестное слово");
    pos_ += word.size();
    return true;
  }

  bool Value(JsonValue& out, int depth) {
    // The top value has depth 0, and each array or object passes depth + 1 to its members, so a
    // value more than 64 levels below the top fails.
    if (depth > kMaxDepth) return Fail("слишком глубокая вложенность");
    SkipBlanks();
    if (pos_ >= text_.size()) return Fail("текст кончился раньше значения");
    const char c = text_[pos_];
    if (c == '{') return Object(out, depth);
    if (c == '[') return Array(out, depth);
    if (c == '"') {
      out.type = JsonValue::Type::String;
      return String(out.text);
    }
    if (c == 't' || c == 'f') {
      out.type = JsonValue::Type::Bool;
      out.text = c == 't' ? "true" : "false";
      return Literal(out.text);
    }
    if (c == 'n') {
      out.type = JsonValue::Type::Null;
      return Literal("null");
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t start = pos_;
      // A number is kept as the run of sign, digit, point and exponent characters that starts
      // here, exactly as written.
      while (pos_ < text_.size() &&
             std::string_view("+-.eE0123456789").find(text_[pos_]) != std::string_view::npos)
        ++pos_;
      out.type = JsonValue::Type::Number;
      out.text = std::string(text_.substr(start, pos_ - start));
      return true;
    }
    return Fail("неожиданный символ");
  }

  bool Array(JsonValue& out, int depth) {
    out.type = JsonValue::Type::Array;
    ++pos_;
    SkipBlanks();
    // An empty array closes at once; otherwise each item is read and must be followed by a comma
    // or ].
    if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, true;
    for (;;) {
      // The item is created first and filled in place, so nested values are not copied.
      out.items.emplace_back();
      if (!Value(out.items.back(), depth + 1)) return false;
      SkipBlanks();
      if (pos_ >= text_.size()) return Fail("массив не закрыт");
      if (text_[pos_] == ',') { ++pos_; continue; }
      if (text_[pos_] == ']') return ++pos_, true;
      return Fail("в массиве нужна запятая или ]");
    }
  }

  bool Object(JsonValue& out, int depth) {
    out.type = JsonValue::Type::Object;
    ++pos_;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '}') return ++pos_, true;
    for (;;) {
      SkipBlanks();
      if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("в объекте нужно имя в кавычках");
      std::string name;
      if (!String(name)) return false;
      SkipBlanks();
      if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("после имени нужно двоеточие");
      ++pos_;
      // Members are appended in file order with any repeats kept; Find returns the last of a
      // repeated name.
      out.members.emplace_back(std::move(name), JsonValue());
      if (!Value(out.members.back().second, depth + 1)) return false;
      SkipBlanks();
      if (pos_ >= text_.size()) return Fail("объект не закрыт");
      if (text_[pos_] == ',') { ++pos_; continue; }
      if (text_[pos_] == '}') return ++pos_, true;
      return Fail("в объекте нужна запятая или }");
    }
  }

  bool String(std::string& out) {
    // The string is read starting at pos_, and each fault the string reader gives becomes its own
    // message.
    switch (ReadJsonString(text_, pos_, out)) {
      case JsonStringFault::None: return true;
      case JsonStringFault::Unclosed: return Fail("строка не закрыта");
      case JsonStringFault::ControlChar: return Fail("управляющий символ внутри строки");
      case JsonStringFault::UnknownEscape: return Fail("неизвестная последовательность после \\");
      case JsonStringFault::CutHex: return Fail("неполная последовательность \\u");
      case JsonStringFault::BadHex: return Fail("неправильная последовательность \\u");
      case JsonStringFault::LoneSurrogate: return Fail("половина суррогатной пары");
    }
    return false;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
  int errorLine_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view name) const {
  const JsonValue* found = nullptr;
  // Scans every member and keeps the last match, so a repeated name gives its final value.
  for (const auto& [key, value] : members)
    if (key == name) found = &value;
  return found;
}

JsonParse ParseJson(std::string_view text) {
  JsonParse result;
  Reader reader(text);
  if (!reader.Document(result.value)) {
    result.error = reader.Error();
    result.errorLine = reader.Line();
    // After a failure the value is reset to Null so that a partly read tree is not returned.
    result.value = {};
  }
  return result;
}

}  // namespace didevu
