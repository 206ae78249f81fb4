/*
 * Encodes and decodes the sound list field with the element helpers of core. Decoding takes one
 * sound element after another until the field is used up. Encoding first sums every element's size
 * so the output is reserved once, then writes each sound's header with its content length, worked
 * out beforehand, followed by its four child elements.
 */
#include "sounds/SoundList.h"

#include "core/Element.h"
#include "core/FieldCodecs.h"

namespace didevu {
namespace {

void AppendElement(Bytes& out, std::uint8_t tag, std::string_view content) {
  out.push_back(static_cast<char>(tag));
  out += EncodeLength(content.size());
  out += content;
}

// Tag byte, length form and content: a 5-character File is 6 content bytes, so 1 +
// EncodedLengthSize(6) + 6.
std::size_t ElementSize(std::size_t contentLength) {
  return 1 + EncodedLengthSize(contentLength) + contentLength;
}

// File, Unknown1, Text and Code with their zero bytes, in order.
std::size_t SoundContentSize(const ASoundRec& sound) {
  // This must match what AppendText and AppendElement write below, since the sound's length is
  // written before its children; each text adds 1 for its zero byte, and Unknown1 is counted as 4
  // bytes.
  return ElementSize(sound.File.size() + 1) + ElementSize(4) + ElementSize(sound.Text.size() + 1) +
         ElementSize(sound.Code.size() + 1);
}

void AppendText(Bytes& out, std::uint8_t tag, const std::string& text) {
  out.push_back(static_cast<char>(tag));
  out += EncodeLength(text.size() + 1);
  out += text;
  out.push_back('\0');
}

}  // namespace

std::vector<ASoundRec> DecodeSoundList(std::string_view bytes) {
  std::vector<ASoundRec> sounds;
  while (!bytes.empty()) {
    std::string_view sound = TakeElementView(bytes);
    ASoundRec rec;
    rec.File = TextBeforeZero(TakeElementView(sound));
    rec.Unknown1 = BytesToInt(TakeElementView(sound));
    rec.Text = TextBeforeZero(TakeElementView(sound));
    rec.Code = TextBeforeZero(TakeElementView(sound));
    sounds.push_back(std::move(rec));
  }
  return sounds;
}

Bytes EncodeSoundList(std::span<const ASoundRec> sounds) {
  std::size_t total = 0;
  for (const ASoundRec& sound : sounds) total += ElementSize(SoundContentSize(sound));
  Bytes out;
  out.reserve(total);
  for (const ASoundRec& sound : sounds) {
    out.push_back('\1');
    out += EncodeLength(SoundContentSize(sound));
    AppendText(out, 1, sound.File);
    AppendElement(out, 2, IntToBytes(sound.Unknown1));
    AppendText(out, 3, sound.Text);
    AppendText(out, 4, sound.Code);
  }
  return out;
}

std::string SoundTemplateText(const ASoundRec& sound) {
  return sound.File + "\r\n" + IntText(sound.Unknown1) + "\r\n" + sound.Text + "\r\n" +
         sound.Code + "\r\n";
}

}  // namespace didevu
