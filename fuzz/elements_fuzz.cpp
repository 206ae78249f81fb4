// The element and list codecs on arbitrary bytes and texts.
#include <cstdlib>

#include "core/FieldCodecs.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  didevu::fuzz::FuzzInput in(data, size);
  const std::int32_t word = static_cast<std::int32_t>(in.Byte() | in.Byte() << 8 |
                                                      in.Byte() << 16 | std::uint32_t(in.Byte()) << 24);
  std::string text = in.Piece(64);
  std::string bytes = in.Rest();

  std::string rest = bytes;
  std::size_t before = rest.size();
  while (!rest.empty()) {
    didevu::TakeElement(rest);
    if (rest.size() >= before) std::abort();  // every take must consume something
    before = rest.size();
  }
  didevu::ElementsToTextList(bytes);
  didevu::DescribeSoundList(bytes);

  // A flag word read back from its list gives the same bits (when it shows any).
  std::string list = didevu::BitsToNumberList(word);
  if (!list.empty()) {
    if (!didevu::IsNumberListText(list)) std::abort();
    auto bits = didevu::NumberListToBits(list);
    if (!bits || *bits != word) std::abort();
  }
  if (didevu::IsNumberListText(text) && !didevu::NumberListToBits(text)) std::abort();

  if (didevu::IsCommaListText(text)) {
    std::string elements = didevu::TextListToElements(text);
    if (text.find('\0') == std::string::npos && didevu::ElementsToTextList(elements) != text)
      std::abort();
  }
  if (didevu::IsCodeListText(text)) didevu::CodeListToElements(text);
  return 0;
}
