// A whole file held as one byte string, loaded and saved in one piece.
// Positions are 1-based, as the callers count them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Prompts.h"

namespace didevu {

class TFileInString {
 public:
  explicit TFileInString(Prompts& prompts) : prompts_(prompts) {}
  virtual ~TFileInString() = default;

  std::string Data;
  bool Loaded = false;

  // Failures are told to the user through the prompts; the result only
  // says whether the file was read (Data is empty otherwise) or written.
  bool LoadFromFile(const std::string& path);
  // Writes a temporary file beside the target and renames it over the
  // target, so a failed save leaves the old file whole.
  bool SaveToFile(const std::string& path);
  void Clear();
  void AppendByte(std::uint8_t b) { Data.push_back(static_cast<char>(b)); }
  std::int64_t Size() const { return static_cast<std::int64_t>(Data.size()); }
  std::string CopyBytes(std::int64_t pos, std::int64_t count) const;

 protected:
  Prompts& prompts_;
};

// A text file whose lines end with CR LF, with a read cursor.
class TTextFileInString : public TFileInString {
 public:
  using TFileInString::TFileInString;

  std::int64_t Position = 0;  // 1-based; Size() + 1 is the end

  void AddLine(std::string_view text);
  std::string LineAt(std::int64_t pos) const;
  std::string ReadToLineEnd();
  std::string ReadLine();
  bool AtEnd();
  void InsertAt(std::string_view text, std::int64_t pos);
  void ReplaceLineAt(std::string_view text, std::int64_t pos);
  // Turns every LF-only and CR-only line break into CR LF, so that a text
  // written by another editor reads line by line like one of ours.
  void UseCrLfLineBreaks();
};

// Writes bytes to path through a temporary file beside it and a rename.
// Creates no folders. False (and the old file untouched) on any failure.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace didevu
