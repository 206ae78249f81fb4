#include "sounds/SoundListJson.h"

#include "core/Cp1251.h"
#include "editors/EditorCli.h"  // JsonString

namespace didevu {

std::string SoundsToJson(std::span<const ASoundRec> sounds) {
  std::string out = "[";
  int position = 0;
  for (const ASoundRec& s : sounds) {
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

constexpr std::array<std::string_view, 4> kKeys{"file", "unknown1", "text", "code"};

// A reader for the one shape above; every look at a byte checks the end.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool Fail(const std::string& what) {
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

  bool Hex4(std::uint32_t& value) {
    if (text_.size() - pos_ < 4) return Fail("обрезанный \\u");
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      value <<= 4;
      if (c >= '0' && c <= '9') value |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') value |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') value |= static_cast<std::uint32_t>(c - 'A' + 10);
      else return Fail("неправильный \\u");
    }
    return true;
  }

  bool String(std::string& out) {
    if (!Expect('"')) return false;
    out.clear();
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 32) return Fail("управляющий символ в строке");
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (pos_ >= text_.size()) break;
      const char e = text_[pos_++];
      switch (e) {
        case '"': case '\\': case '/': out.push_back(e); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          std::uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00) {
            std::uint32_t low = 0;
            if (text_.substr(pos_, 2) != "\\u") return Fail("непарный суррогат");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("непарный суррогат");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return Fail("непарный суррогат");
          }
          AppendUtf8(out, static_cast<char32_t>(cp));
          break;
        }
        default: return Fail("неизвестная escape-последовательность");
      }
    }
    return Fail("строка не закрыта");
  }

  // A string's text, or a number's text as written.
  bool Value(std::string& out) {
    SkipBlanks();
    if (Peek('"')) return String(out);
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
    if (!Peek('}')) {
      do {
        std::string key, value;
        if (!String(key) || !Expect(':') || !Value(value)) return false;
        if (key == "position") {
          if (seenPosition) return Fail("ключ \"position\" повторяется");
          seenPosition = true;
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
  bool ok = in.Expect('[');
  if (ok && !in.Peek(']')) {
    do {
      sounds.emplace_back();
      ok = in.Sound(sounds.back());
    } while (ok && in.Peek(',') && in.Expect(','));
  }
  ok = ok && in.Expect(']');
  if (ok && !in.AtEnd()) ok = in.Fail("лишнее после массива");
  if (!ok) {
    if (error) *error = in.Error();
    return std::nullopt;
  }
  return sounds;
}

}  // namespace didevu
