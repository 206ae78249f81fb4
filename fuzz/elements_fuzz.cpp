// The element and list codecs on arbitrary bytes and texts.
#include <algorithm>
#include <cstdlib>

#include "core/FieldCodecs.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  didevu::fuzz::FuzzInput in(data, size);
  const std::int32_t word = static_cast<std::int32_t>(in.Byte() | in.Byte() << 8 |
                                                      in.Byte() << 16 | std::uint32_t(in.Byte()) << 24);
  std::string text = in.Piece(512);
  std::string bytes = in.Rest();

  // The list text is what taking the elements one by one gives: each one's
  // content up to its first zero, joined by commas.
  std::string rest = bytes;
  std::string walked;
  std::size_t before = rest.size();
  while (!rest.empty()) {
    if (rest.size() != bytes.size()) walked += ',';
    const std::string content = didevu::TakeElement(rest);
    walked += content.substr(0, content.find('\0'));
    if (rest.size() >= before) std::abort();  // every take must consume something
    before = rest.size();
  }
  bool ascii = false;
  const std::string listed = didevu::ElementsToTextList(bytes, &ascii);
  if (listed != walked) std::abort();
  if (ascii != std::all_of(listed.begin(), listed.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    std::abort();
  didevu::DescribeSoundList(bytes);

  // A flag word read back from its list gives the same bits (when it shows any).
  std::string list = didevu::BitsToNumberList(word);
  if (!list.empty()) {
    if (!didevu::IsNumberListText(list)) std::abort();
    auto bits = didevu::NumberListToBits(list);
    if (!bits || *bits != word) std::abort();
  }
  if (didevu::IsNumberListText(text) && !didevu::NumberListToBits(text)) std::abort();

  // The list checks look at many bytes at a time: they agree with the plain
  // reading of their rules.
  const bool commaList =
      text.empty() || (text.front() != ',' && text.back() != ',' && text.find(",,") == std::string::npos);
  if (didevu::IsCommaListText(text) != commaList) std::abort();
  std::string dropped;
  for (char c : text)
    if (c != ' ' || dropped.empty() || dropped.back() != ',') dropped.push_back(c);
  if (didevu::DropSpacesAfterCommas(text) != dropped) std::abort();

  if (didevu::IsCommaListText(text)) {
    std::string elements = didevu::TextListToElements(text);
    if (text.find('\0') == std::string::npos && didevu::ElementsToTextList(elements) != text)
      std::abort();
  }
  if (didevu::IsCodeListText(text)) didevu::CodeListToElements(text);
  return 0;
}
