// Codecs of fields that hold more than one value: groups of tagged values,
// text lists, code lists, flag words, and the descriptions of raw and
// sound list fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Conversions.h"

namespace didevu {

// Takes the element at the front of bytes off and returns its content (the
// tag is dropped). An element cut short returns what is there; an empty
// input returns empty.
Bytes TakeElement(Bytes& bytes);
// The same on a view, without copying: the content is a view into bytes.
std::string_view TakeElementView(std::string_view& bytes);
Bytes AddElement(const Bytes& bytes, std::string_view content, std::uint8_t tag);
// Adds the element at the end of out in place.
void AppendElement(Bytes& out, std::string_view content, std::uint8_t tag);

std::int32_t BitValue(int k);
std::string BitsToNumberList(std::int32_t word);
bool IsNumberListText(std::string_view text);
// nullopt where a piece is not a number (callers check IsNumberListText).
std::optional<std::int32_t> NumberListToBits(std::string_view text);

// Each element's text up to its first zero, joined by commas. ascii, when
// given, tells whether the text is plain ASCII (and so its own UTF-8).
std::string ElementsToTextList(std::string_view bytes, bool* ascii = nullptr);
bool IsCommaListText(std::string_view text);
// Whether some comma is followed by a blank, which DropSpacesAfterCommas
// drops.
bool HasBlankAfterComma(std::string_view text);
std::string DropSpacesAfterCommas(std::string_view text);
Bytes TextListToElements(std::string_view text);
bool IsCodeListText(std::string_view text);
Bytes CodeListToElements(std::string_view text);

// UTF-8 descriptions shown in the grid.
std::string DescribeZeroField(std::string_view bytes, std::size_t length);
std::string DescribeSoundList(std::string_view bytes);

}  // namespace didevu
