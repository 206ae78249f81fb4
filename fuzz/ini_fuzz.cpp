// The settings store on arbitrary text: reads, writes, and reading back
// what was just written.
#include <cstdlib>

#include "core/ScriptedPrompts.h"
#include "fuzz/FuzzInput.h"
#include "support/AnIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  didevu::fuzz::FuzzInput in(data, size);
  std::string section = in.Piece(12);
  std::string key = in.Piece(12);
  std::string value = in.Piece(20);
  std::string text = in.Rest();

  didevu::ScriptedPrompts prompts;
  didevu::TAnIniFile ini(prompts);
  ini.SetText(text);
  ini.ReadString(section, key);
  ini.ReadInteger(section, key);
  ini.ReadBool(section, key);

  // A well-formed name and value written must read back (names with the
  // line structure's own characters are outside what the store is for).
  auto plain = [](const std::string& s) {
    return s.find_first_of("\r\n[]=") == std::string::npos && !s.empty() && s[0] != '/';
  };
  const std::size_t cr = value.find_first_of("\r\n");
  if (cr != std::string::npos) value.resize(cr);
  ini.WriteString(section, key, value);
  // Lines are CR LF pairs in every file the program writes; a stray CR or LF
  // is outside what the store promises.
  bool wellFormed = text.find('\0') == std::string::npos;
  for (std::size_t i = 0; i < text.size() && wellFormed; ++i) {
    if (text[i] == '\r') wellFormed = i + 1 < text.size() && text[i + 1] == '\n', ++i;
    else if (text[i] == '\n') wellFormed = false;
  }
  if (wellFormed && plain(section) && plain(key) && ini.ReadString(section, key) != value)
    std::abort();
  return 0;
}
