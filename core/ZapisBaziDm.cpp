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

std::string_view TZapisBaziDm::Content() const {
  if (edited_) return content_;
  return std::string_view(bytes_).substr(contentStart_);
}

void TZapisBaziDm::Load(std::string_view bytes, std::int32_t byteCount) {
  // The count comes from the file buffer; never trust it beyond the bytes.
  const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(byteCount, 0, bytes.size()));
  bytes_.assign(bytes.substr(0, count));
  SplitContent();
}

void TZapisBaziDm::Load(std::string&& bytes, std::int32_t byteCount) {
  const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(byteCount, 0, bytes.size()));
  bytes_ = std::move(bytes);
  bytes_.resize(count);
  SplitContent();
}

void TZapisBaziDm::SplitContent() {
  const std::size_t count = bytes_.size();
  ByteCount = static_cast<std::int32_t>(count);
  std::size_t header = 0;
  if (count >= 2) header = (static_cast<std::uint8_t>(bytes_[1]) & 1) ? 5 : 2;
  contentStart_ = header < count ? header : count;
  edited_ = false;
  std::string().swap(content_);
  ContentLength = static_cast<std::int32_t>(count - contentStart_);
  FieldCount = static_cast<std::int32_t>(CountFields(Content()));
}

std::string& TZapisBaziDm::EditableContent() {
  if (!edited_) {
    content_.assign(Content());
    edited_ = true;
  }
  return content_;
}

std::string TZapisBaziDm::GetField(std::int32_t n) { return std::string(GetFieldView(n)); }

std::string_view TZapisBaziDm::GetFieldView(std::int32_t n) {
  const std::string_view content = Content();
  const auto field = n <= FieldCount ? FindField(content, n) : std::nullopt;
  if (!field) {
    prompts_.Error("Неправильный номер поля базы!");
    return "ERROR!";
  }
  const FieldSpan& f = *field;
  LastFieldLength = static_cast<std::int32_t>(f.end - f.lengthEnd);
  return content.substr(f.lengthEnd, f.end - f.lengthEnd);
}

void TZapisBaziDm::SetField(std::int32_t n, std::int32_t length, std::string_view bytes) {
  const std::string_view content = Content();
  const auto found = FindField(content, n);
  if (!found) return;
  const FieldSpan& f = *found;
  const auto newLength = static_cast<std::size_t>(std::clamp<std::int64_t>(length, 0, bytes.size()));
  // Replaced in place: every other field, and any stray bytes after the last
  // one, stay as found, and a record of megabytes is not copied once per
  // field that is set. A field set to the bytes it holds changes nothing.
  std::string field = EncodeLength(newLength);
  field.append(bytes.substr(0, newLength));
  if (content.substr(f.start + 1, f.end - (f.start + 1)) == field) return;
  std::string& edited = EditableContent();
  edited.replace(f.start + 1, f.end - (f.start + 1), field);
  ContentLength = static_cast<std::int32_t>(edited.size());
}

void TZapisBaziDm::AppendField(std::uint8_t tag, std::string_view bytes) {
  // Built whole first: bytes may be a view into this record.
  std::string field(1, static_cast<char>(tag));
  field += EncodeLength(bytes.size());
  field.append(bytes);
  std::string& edited = EditableContent();
  edited += field;
  ++FieldCount;
  ContentLength = static_cast<std::int32_t>(edited.size());
}

void TZapisBaziDm::Rebuild() {
  const std::string header = "\x01" + EncodeLength(Content().size());
  if (edited_) {
    // The new content becomes the record's one buffer.
    content_.insert(0, header);
    bytes_ = std::move(content_);
    std::string().swap(content_);
    edited_ = false;
  } else if (contentStart_ != header.size() || bytes_.compare(0, header.size(), header) != 0) {
    std::string rebuilt = header;
    rebuilt += Content();
    bytes_ = std::move(rebuilt);
  }
  contentStart_ = header.size();
  ByteCount = static_cast<std::int32_t>(bytes_.size());
  ContentLength = static_cast<std::int32_t>(bytes_.size() - contentStart_);
}

}  // namespace didevu
