// The settings file store: an INI text held whole in memory, edited in
// place so that every line it does not touch stays as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/FileInString.h"

namespace didevu {

class TAnIniFile {
 public:
  explicit TAnIniFile(Prompts& prompts) : lines_(prompts) {}

  // True when the file was read or written. A failure has already been
  // told to the user by the buffer; after a failed load the store is empty.
  bool LoadFromFile(const std::string& path);
  bool SaveToFile(const std::string& path);
  void Clear();

  // The text itself, so that tests and tools need no disk.
  const std::string& Text() const { return lines_.Data; }
  void SetText(std::string text);

  std::string ReadString(std::string_view section, std::string_view key);
  std::int32_t ReadInteger(std::string_view section, std::string_view key);
  bool ReadBool(std::string_view section, std::string_view key);
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t n);
  void WriteBool(std::string_view section, std::string_view key, bool b);

 private:
  TTextFileInString lines_;
};

}  // namespace didevu
