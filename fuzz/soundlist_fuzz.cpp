// Sound lists on arbitrary bytes: decoding never reads past the field and
// counts what the row's description counts; encoding what was decoded and
// decoding it again gives the same sounds, and encoding is then stable.
// The same bytes read as JSON: a list accepted and checked comes back the
// same through its JSON form.
#include <cstdlib>

#include "core/FieldCodecs.h"
#include "fuzz/FuzzInput.h"
#include "sounds/SoundListJson.h"
#include "sounds/TASoundEditorF.h"

namespace {

std::string CountText(std::size_t n) {
  return n ? "В поле содержится " + std::to_string(n) + " элементов (звуков)."
           : "Пусто. Элементов (звуков) в поле нет.";
}

std::optional<std::vector<didevu::ASoundRec>> Checked(std::string_view json) {
  auto values = didevu::SoundValuesFromJson(json, nullptr);
  if (!values) return std::nullopt;
  std::vector<didevu::ASoundRec> sounds(values->size());
  for (std::size_t i = 0; i < values->size(); ++i)
    if (didevu::CheckSoundValues((*values)[i], &sounds[i])) return std::nullopt;
  return sounds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const auto sounds = didevu::DecodeSoundList(bytes);
  if (didevu::DescribeSoundList(bytes) != CountText(sounds.size())) std::abort();
  const std::string encoded = didevu::EncodeSoundList(sounds);
  const auto again = didevu::DecodeSoundList(encoded);
  if (again != sounds) std::abort();
  if (didevu::EncodeSoundList(again) != encoded) std::abort();

  if (auto fromJson = Checked(bytes)) {
    auto back = Checked(didevu::SoundsToJson(*fromJson));
    if (!back || *back != *fromJson) std::abort();
  }
  return 0;
}
