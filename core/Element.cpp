/*
 * Reads elements one after another off a byte view and writes their length bytes. Next passes
 * three checks through Require: the two header bytes, then the long-form length bytes, then the
 * whole element. Only after these does it fill element and move pos_. A failed check leaves pos_
 * unchanged and sets error_. EncodeLength writes the shortest form, and EncodedLengthSize gives
 * its byte count.
 */
#include "core/Element.h"

namespace didevu {

bool ElementReader::Require(std::size_t n, const char* what) {
  // Compared with what remains rather than as pos_ + n, so a large n cannot wrap around.
  if (n <= data_.size() - pos_) return true;
  error_ = std::string("element at offset ") + std::to_string(Offset()) + ": " + what + " needs " +
           std::to_string(n) + " bytes, only " + std::to_string(Remaining()) + " left";
  return false;
}

bool ElementReader::Next(Element& element) {
  error_.clear();
  if (AtEnd()) return false;
  if (!Require(2, "tag and length")) return false;
  const auto first = static_cast<std::uint8_t>(data_[pos_ + 1]);
  std::size_t header = 2;
  std::size_t contentLength = first / 2;
  if (first & 1) {
    // The long form: four bytes, an odd little-endian value.
    header = 5;
    if (!Require(header, "long length")) return false;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(data_[pos_ + 1 + i]);
    // For example, v = 601 gives a content length of 300.
    contentLength = (v - 1) / 2;
  }
  // header + contentLength stays below 2^31 + 5: no wrap-around in size_t.
  if (!Require(header + contentLength, "whole element")) return false;
  element.tag = static_cast<std::uint8_t>(data_[pos_]);
  element.headerSize = header;
  element.whole = data_.substr(pos_, header + contentLength);
  element.content = element.whole.substr(header);
  pos_ += header + contentLength;
  return true;
}

std::string EncodeLength(std::size_t contentLength) {
  // For example, a content length of 5 gives the one byte 10.
  if (contentLength < 128) return std::string(1, static_cast<char>(contentLength * 2));
  const auto v = static_cast<std::uint32_t>(contentLength * 2 + 1);
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

std::size_t EncodedLengthSize(std::size_t contentLength) { return contentLength < 128 ? 1 : 4; }

}  // namespace didevu
