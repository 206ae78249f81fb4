// The settings file store: an INI text held whole in memory, edited in
// place so that every line it does not touch stays as it was.
//
// The text is UTF-8 in memory. A file that is not valid UTF-8 was written
// in CP1251 (as the Windows program writes it): it is read as such and
// saved in CP1251 again; a UTF-8 byte order mark is set aside
// on reading and written back on saving. Lines may end in CR LF, LF or CR; they are held
// and written with CR LF.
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

  // The text itself (as read from a file: decoded, CR LF line breaks), so
  // that tests and tools need no disk.
  const std::string& Text() const { return lines_.Data; }
  void SetText(std::string text);
  // True when the text came from CP1251 and goes back to it on saving.
  bool IsCp1251() const { return cp1251_; }

  std::string ReadString(std::string_view section, std::string_view key);
  std::int32_t ReadInteger(std::string_view section, std::string_view key);
  bool ReadBool(std::string_view section, std::string_view key);
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t n);
  void WriteBool(std::string_view section, std::string_view key, bool b);

 private:
  void TakeFileText();

  TTextFileInString lines_;
  bool cp1251_ = false;
  bool bom_ = false;  // UTF-8 with a byte order mark, kept on saving
};

}  // namespace didevu
