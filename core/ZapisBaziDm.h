// One record in memory, split into numbered fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Conversions.h"
#include "core/Prompts.h"

namespace didevu {

// A record's bytes are held once: its content is the tail of its bytes
// until a field is changed, and only then gets a buffer of its own, so
// that a record of megabytes (a long list field) is not copied to be shown.
class TZapisBaziDm {
 public:
  explicit TZapisBaziDm(Prompts& prompts) : prompts_(prompts) {}

  // The whole record as stored: tag, length bytes, content. After SetField
  // and before Rebuild it still describes the record as loaded.
  const std::string& Bytes() const { return bytes_; }
  // The fields one after another, without the record's own tag and length.
  // Views stay valid until the record is loaded, changed or rebuilt.
  std::string_view Content() const;
  std::int32_t ByteCount = 0;
  std::int32_t FieldCount = 0;
  std::int32_t ContentLength = 0;
  std::int32_t LastFieldLength = 0;

  void Load(std::string_view bytes, std::int32_t byteCount);
  // The same, taking over the bytes (a whole record file) without a copy.
  void Load(std::string&& bytes, std::int32_t byteCount);
  // Field n's content, 1-based. Out of range: the error box and "ERROR!".
  std::string GetField(std::int32_t n);
  // The same as a view into Content.
  std::string_view GetFieldView(std::int32_t n);
  void SetField(std::int32_t n, std::int32_t length, std::string_view bytes);
  // Adds a field after the last one, with the given tag, and counts it.
  void AppendField(std::uint8_t tag, std::string_view bytes);
  void Rebuild();

 private:
  void SplitContent();
  std::string& EditableContent();

  Prompts& prompts_;
  std::string bytes_;
  // While no field was changed since Load or Rebuild, Content is bytes_
  // from contentStart_ on; afterwards it is content_.
  std::size_t contentStart_ = 0;
  bool edited_ = false;
  std::string content_;
};

}  // namespace didevu
