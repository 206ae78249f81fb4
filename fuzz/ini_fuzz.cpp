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
  if (!plain(section) || !plain(key)) return 0;
  // Whatever line ends the file had, the store holds CR LF pairs only.
  const std::string& held = ini.Text();
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (held[i] == '\r' && (i + 1 >= held.size() || held[i + 1] != '\n')) std::abort();
    if (held[i] == '\n' && (i == 0 || held[i - 1] != '\r')) std::abort();
  }
  const bool wellFormed = text.find('\0') == std::string::npos;
  if (wellFormed && ini.ReadString(section, key) != value)
    std::abort();
  return 0;
}
