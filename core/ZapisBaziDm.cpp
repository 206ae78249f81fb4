#include "core/ZapisBaziDm.h"

#include <algorithm>
#include <optional>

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

// Walks the fields one after another; visit(span) returns false to stop.
// Every field is seen with its bounds clamped to the content.
template <typename Visit>
void WalkFields(std::string_view content, Visit visit) {
  std::size_t pos = 0;
  while (content.size() - pos >= 2) {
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
    if (!visit(f)) return;
    pos = f.end;
  }
}

std::size_t CountFields(std::string_view content) {
  std::size_t count = 0;
  WalkFields(content, [&](const FieldSpan&) { return ++count, true; });
  return count;
}

// Field n (1-based), found without looking beyond it.
std::optional<FieldSpan> FindField(std::string_view content, std::int32_t n) {
  std::optional<FieldSpan> found;
  std::int32_t k = 0;
  if (n < 1) return found;
  WalkFields(content, [&](const FieldSpan& f) {
    if (++k < n) return true;
    found = f;
    return false;
  });
  return found;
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
  FieldCount = static_cast<std::int32_t>(CountFields(Content));
}

std::string TZapisBaziDm::GetField(std::int32_t n) { return std::string(GetFieldView(n)); }

std::string_view TZapisBaziDm::GetFieldView(std::int32_t n) {
  const auto field = n <= FieldCount ? FindField(Content, n) : std::nullopt;
  if (!field) {
    prompts_.Error("Неправильный номер поля базы!");
    return "ERROR!";
  }
  const FieldSpan& f = *field;
  LastFieldLength = static_cast<std::int32_t>(f.end - f.lengthEnd);
  return std::string_view(Content).substr(f.lengthEnd, f.end - f.lengthEnd);
}

void TZapisBaziDm::SetField(std::int32_t n, std::int32_t length, std::string_view bytes) {
  const auto found = FindField(Content, n);
  if (!found) return;
  const FieldSpan& f = *found;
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
