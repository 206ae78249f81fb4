#include "core/ZapisBaziDm.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/Element.h"

namespace didevu {

namespace {

// Where one field lies in a record's content. A field cut short by the end
// of the content ends there; it still counts once its first length byte is
// present.
struct FieldSpan {
  std::size_t start = 0;      // the tag
  std::size_t lengthEnd = 0;  // first content byte
  std::size_t end = 0;        // one past the last content byte
};

// The field starting at pos; call only with two bytes left there.
FieldSpan FieldAt(std::string_view content, std::size_t pos) {
  FieldSpan f;
  f.start = pos;
  const auto first = static_cast<std::uint8_t>(content[pos + 1]);
  std::size_t header = 2;
  std::size_t length = first / 2;
  if (first & 1) {
    header = 5;
    length = (static_cast<std::uint32_t>(BytesToInt(content.substr(pos + 1, 4))) - 1) / 2;
  }
  f.lengthEnd = std::min(pos + header, content.size());
  f.end = f.lengthEnd + std::min(length, content.size() - f.lengthEnd);
  return f;
}

std::vector<FieldSpan> SplitFields(std::string_view content) {
  std::vector<FieldSpan> fields;
  for (std::size_t pos = 0; content.size() - pos >= 2; pos = fields.back().end)
    fields.push_back(FieldAt(content, pos));
  return fields;
}

// Field n (1-based) without splitting the fields after it: a grid reads
// every field of a record one by one.
std::optional<FieldSpan> NthField(std::string_view content, std::int32_t n) {
  std::size_t pos = 0;
  for (std::int32_t i = 1; content.size() - pos >= 2; ++i) {
    const FieldSpan f = FieldAt(content, pos);
    if (i == n) return f;
    pos = f.end;
  }
  return std::nullopt;
}

}  // namespace

void TZapisBaziDm::Load(std::string_view bytes, std::int32_t byteCount) {
  // The count comes from the file buffer; never trust it beyond the bytes.
  const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(byteCount, 0, bytes.size()));
  Bytes.assign(bytes.substr(0, count));
  ByteCount = static_cast<std::int32_t>(count);
  std::size_t header = 0;
  if (count >= 2) header = (static_cast<std::uint8_t>(Bytes[1]) & 1) ? 5 : 2;
  Content = header < count ? Bytes.substr(header) : std::string();
  ContentLength = static_cast<std::int32_t>(Content.size());
  FieldCount = static_cast<std::int32_t>(SplitFields(Content).size());
}

std::string TZapisBaziDm::GetField(std::int32_t n) {
  const auto field = n >= 1 && n <= FieldCount ? NthField(Content, n) : std::nullopt;
  if (!field) {
    prompts_.Error("Неправильный номер поля базы!");
    return "ERROR!";
  }
  const FieldSpan& f = *field;
  LastFieldLength = static_cast<std::int32_t>(f.end - f.lengthEnd);
  return Content.substr(f.lengthEnd, f.end - f.lengthEnd);
}

void TZapisBaziDm::SetField(std::int32_t n, std::int32_t length, std::string_view bytes) {
  const auto fields = SplitFields(Content);
  if (n < 1 || static_cast<std::size_t>(n) > fields.size()) return;
  const FieldSpan& f = fields[static_cast<std::size_t>(n) - 1];
  const auto newLength = static_cast<std::size_t>(std::clamp<std::int64_t>(length, 0, bytes.size()));
  // Replaced in place: every other field, and any stray bytes after the last
  // one, stay as found, and a record of megabytes is not copied once per
  // field that is set.
  std::string field = EncodeLength(newLength);
  field.append(bytes.substr(0, newLength));
  Content.replace(f.start + 1, f.end - (f.start + 1), field);
  ContentLength = static_cast<std::int32_t>(Content.size());
}

void TZapisBaziDm::Rebuild() {
  std::string rebuilt = "\x01" + EncodeLength(Content.size());
  rebuilt += Content;
  Bytes = std::move(rebuilt);
  ByteCount = static_cast<std::int32_t>(Bytes.size());
  ContentLength = static_cast<std::int32_t>(Content.size());
}

}  // namespace didevu
