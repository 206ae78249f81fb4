#include "dataio/Json.h"

#include <cstdint>

namespace didevu {
namespace {

constexpr int kMaxDepth = 64;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool Document(JsonValue& out) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    if (!Value(out, 0)) return false;
    SkipBlanks();
    return pos_ == text_.size() || Fail("после значения идёт лишний текст");
  }
  const std::string& Error() const { return error_; }
  int Line() const { return errorLine_; }

 private:
  bool Fail(const char* why) {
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
    if (text_.substr(pos_, word.size()) != word) return Fail("неизвестное слово");
    pos_ += word.size();
    return true;
  }

  bool Value(JsonValue& out, int depth) {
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
    if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, true;
    for (;;) {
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
      out.members.emplace_back(std::move(name), JsonValue());
      if (!Value(out.members.back().second, depth + 1)) return false;
      SkipBlanks();
      if (pos_ >= text_.size()) return Fail("объект не закрыт");
      if (text_[pos_] == ',') { ++pos_; continue; }
      if (text_[pos_] == '}') return ++pos_, true;
      return Fail("в объекте нужна запятая или }");
    }
  }

  bool Hex4(std::uint32_t& code) {
    if (pos_ + 4 > text_.size()) return Fail("неполная последовательность \\u");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[pos_++];
      code <<= 4;
      if (h >= '0' && h <= '9') code |= h - '0';
      else if (h >= 'a' && h <= 'f') code |= h - 'a' + 10;
      else if (h >= 'A' && h <= 'F') code |= h - 'A' + 10;
      else return Fail("неправильная последовательность \\u");
    }
    return true;
  }

  static void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  bool String(std::string& out) {
    ++pos_;  // the opening quote
    for (;;) {
      if (pos_ >= text_.size()) return Fail("строка не закрыта");
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("управляющий символ внутри строки");
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (pos_ >= text_.size()) return Fail("строка не закрыта");
      const char e = text_[pos_++];
      switch (e) {
        case '"': case '\\': case '/': out.push_back(e); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          std::uint32_t code = 0;
          if (!Hex4(code)) return false;
          if (code >= 0xD800 && code < 0xDC00) {
            std::uint32_t low = 0;
            if (text_.substr(pos_, 2) != "\\u") return Fail("половина суррогатной пары");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("половина суррогатной пары");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return Fail("половина суррогатной пары");
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          return Fail("неизвестная последовательность после \\");
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
  int errorLine_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view name) const {
  const JsonValue* found = nullptr;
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
    result.value = {};
  }
  return result;
}

}  // namespace didevu
