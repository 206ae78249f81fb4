// The element, the one recursive unit of the database format: a tag byte,
// a length in the short form (one even byte, content length b / 2) or the
// long form (four bytes, odd 32-bit little-endian v, content (v - 1) / 2),
// then the content. Files, sections, records, fields and list values are
// all elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace didevu {

struct Element {
  std::uint8_t tag = 0;
  std::size_t headerSize = 0;  // 2 (short form) or 5 (long form)
  std::string_view content;
  std::string_view whole;  // tag, length bytes and content
};

// Reads elements off a byte view one after another. Every advance passes
// one bounds check; a cut element is refused with where and why.
class ElementReader {
 public:
  explicit ElementReader(std::string_view bytes, std::size_t baseOffset = 0)
      : data_(bytes), base_(baseOffset) {}

  bool AtEnd() const { return pos_ >= data_.size(); }
  std::size_t Offset() const { return base_ + pos_; }  // of the next element
  std::size_t Remaining() const { return data_.size() - pos_; }

  // False at the end, or when the element does not fit; then Error() says
  // why and the reader does not move.
  bool Next(Element& element);
  const std::string& Error() const { return error_; }

 private:
  // The one gate every advance passes: n more bytes from pos_ on, else
  // Error() names what was cut and where.
  bool Require(std::size_t n, const char* what);

  std::string_view data_;
  std::size_t base_;
  std::size_t pos_ = 0;
  std::string error_;
};

// The length bytes of a content length in the shortest form.
std::string EncodeLength(std::size_t contentLength);
std::size_t EncodedLengthSize(std::size_t contentLength);  // 1 or 4

}  // namespace didevu
