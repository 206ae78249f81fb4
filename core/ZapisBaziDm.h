// One record in memory, split into numbered fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Conversions.h"
#include "core/Prompts.h"

namespace didevu {

class TZapisBaziDm {
 public:
  explicit TZapisBaziDm(Prompts& prompts) : prompts_(prompts) {}

  // The whole record as stored: tag, length bytes, content.
  std::string Bytes;
  // The fields one after another, without the record's own tag and length.
  std::string Content;
  std::int32_t ByteCount = 0;
  std::int32_t FieldCount = 0;
  std::int32_t ContentLength = 0;
  std::int32_t LastFieldLength = 0;

  void Load(std::string_view bytes, std::int32_t byteCount);
  // Field n's content, 1-based. Out of range: the error box and "ERROR!".
  std::string GetField(std::int32_t n);
  // The same without a copy: a view into Content, valid until the record
  // changes (a list field may be megabytes).
  std::string_view GetFieldView(std::int32_t n);
  void SetField(std::int32_t n, std::int32_t length, std::string_view bytes);
  void Rebuild();

 private:
  Prompts& prompts_;
};

}  // namespace didevu
