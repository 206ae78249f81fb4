// TZapisBaziDm on arbitrary record bytes: load, read every field and one
// past the end, replace a field, rebuild, and load the result again.
#include <algorithm>
#include <cstdlib>

#include "core/ScriptedPrompts.h"
#include "core/ZapisBaziDm.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  didevu::fuzz::FuzzInput in(data, size);
  const int field = in.Byte() % 40;
  std::string replacement = in.Piece(300);
  std::string record = in.Rest();

  didevu::ScriptedPrompts prompts;
  didevu::TZapisBaziDm z(prompts);
  z.Load(record, static_cast<std::int32_t>(record.size()));
  if (z.ByteCount != static_cast<std::int32_t>(z.Bytes().size())) std::abort();
  if (z.ContentLength != static_cast<std::int32_t>(z.Content().size())) std::abort();
  // Every field walk is linear, so read the first fields and the last two
  // (and one past each end) rather than all of them.
  auto check = [&z](std::int32_t n) {
    std::string content = z.GetField(n);
    if (content.size() > z.Content().size() && content != "ERROR!") std::abort();
  };
  for (std::int32_t n = 0; n <= std::min(z.FieldCount + 1, 40); ++n) check(n);
  for (std::int32_t n = std::max(41, z.FieldCount - 1); n <= z.FieldCount + 1; ++n) check(n);
  z.SetField(field, static_cast<std::int32_t>(replacement.size()), replacement);
  z.Rebuild();
  if (z.ByteCount != static_cast<std::int32_t>(z.Bytes().size())) std::abort();
  didevu::TZapisBaziDm again(prompts);
  again.Load(z.Bytes(), z.ByteCount);
  if (again.Content() != z.Content()) std::abort();
  return 0;
}
