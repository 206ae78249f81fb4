#include "support/AnIniFile.h"

#include <optional>
#include <utility>

#include "core/Conversions.h"
#include "core/Cp1251.h"

namespace didevu {

namespace {

// Where a found section leaves the cursor.
enum class SectionPlace { AtHeader, AtFirstLine, AtEnd };

// Moves past the line break at the cursor. A lone CR at the very end is
// the last line break; stepping over it (rather than stopping on it) keeps
// a line walk from standing still there.
void SkipLineBreak(TTextFileInString& t) {
  if (t.AtEnd()) return;
  if (t.Size() - t.Position + 1 >= 2)
    t.Position += 2;
  else
    t.Position = t.Size() + 1;
}

bool StartsWithBracket(std::string_view line) { return !line.empty() && line[0] == '['; }

// Only the first (name length + 2) characters count, so "[Name] ; note"
// is a header of Name; letters a to z match either case.
bool IsHeaderOf(std::string_view line, std::string_view section) {
  std::size_t n = section.size() + 2;
  if (line.size() < n) return false;
  std::string header = "[" + std::string(section) + "]";
  return AsciiUpper(line.substr(0, n)) == AsciiUpper(header);
}

bool IsComment(std::string_view line) {
  return !line.empty() && line[0] == '/' && (line.size() == 1 || line[1] == '/');
}

// The "=" of a key line, or npos for any other line.
std::size_t KeyLineEquals(std::string_view line) {
  if (line.empty() || IsComment(line)) return std::string_view::npos;
  std::size_t eq = line.find('=');
  return eq == 0 ? std::string_view::npos : eq;
}

// Finds the first header of section and places the cursor as asked. A
// lookup at the first line of a section with an empty body inserts a blank
// line after the header (and still fails); a placement at the end keeps a
// blank line before the next header.
bool FindSection(TTextFileInString& t, std::string_view section, SectionPlace place) {
  t.Position = 1;
  while (!t.AtEnd()) {
    std::int64_t headerStart = t.Position;
    std::string line = t.ReadToLineEnd();
    SkipLineBreak(t);
    if (!IsHeaderOf(line, section)) continue;

    switch (place) {
      case SectionPlace::AtHeader:
        t.Position = headerStart;
        return true;
      case SectionPlace::AtFirstLine:
        if (t.AtEnd()) return false;
        if (StartsWithBracket(t.LineAt(t.Position))) {
          t.InsertAt("\r\n", t.Position);
          return false;
        }
        return true;
      case SectionPlace::AtEnd: {
        std::int64_t lastStart = headerStart;  // the header itself while the body is empty
        while (!t.AtEnd()) {
          if (StartsWithBracket(t.LineAt(t.Position))) {
            std::int64_t lastLength = static_cast<std::int64_t>(t.LineAt(lastStart).size());
            if (lastLength > 0) {
              t.InsertAt("\r\n", lastStart + lastLength);
              t.Position = lastStart + lastLength + 2;
            } else {
              t.Position = lastStart;
            }
            return true;
          }
          lastStart = t.Position;
          t.ReadToLineEnd();
          SkipLineBreak(t);
        }
        // A last line ending in a lone CR gets only its LF, so that it does
        // not run into the next line.
        if (t.Data.empty() || t.Data.back() != '\n')
          t.Data.append(!t.Data.empty() && t.Data.back() == '\r' ? "\n" : "\r\n");
        t.Position = t.Size() + 1;
        return true;
      }
    }
  }
  return false;
}

// The start of the key's line in section, or 0 (the cursor then stays).
std::int64_t FindKeyLine(TTextFileInString& t, std::string_view section, std::string_view key) {
  std::int64_t saved = t.Position;
  if (FindSection(t, section, SectionPlace::AtFirstLine)) {
    while (!t.AtEnd()) {
      std::int64_t lineStart = t.Position;
      std::string line = t.ReadToLineEnd();
      SkipLineBreak(t);
      if (line.empty()) continue;
      if (StartsWithBracket(line)) break;
      std::size_t eq = KeyLineEquals(line);
      if (eq != std::string::npos && std::string_view(line).substr(0, eq) == key) {
        t.Position = lineStart;
        return lineStart;
      }
    }
  }
  t.Position = saved;
  return 0;
}

}  // namespace

void TAnIniFile::TakeFileText() {
  // Notepad saves UTF-8 with a byte order mark; held, it would become part
  // of the first section's name.
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";
  bom_ = lines_.Data.starts_with(kBom);
  if (bom_) lines_.Data.erase(0, kBom.size());
  cp1251_ = !IsUtf8(lines_.Data);
  if (cp1251_) lines_.Data = Cp1251ToUtf8(lines_.Data);
  lines_.UseCrLfLineBreaks();
  lines_.Position = 1;
}

bool TAnIniFile::LoadFromFile(const std::string& path) {
  const bool loaded = lines_.LoadFromFile(path);
  TakeFileText();
  return loaded;
}

bool TAnIniFile::SaveToFile(const std::string& path) {
  std::optional<std::string> cp1251;
  if (cp1251_) cp1251 = Utf8ToCp1251(lines_.Data);
  // A value CP1251 cannot hold (a folder name typed on this system) keeps
  // the file in UTF-8 rather than losing the character.
  if (!cp1251) {
    cp1251_ = false;
    if (!bom_) return lines_.SaveToFile(path);
    std::string text = lines_.Data;
    lines_.Data.insert(0, "\xEF\xBB\xBF");
    const bool saved = lines_.SaveToFile(path);
    lines_.Data = std::move(text);
    return saved;
  }
  std::string text = std::exchange(lines_.Data, std::move(*cp1251));
  const bool saved = lines_.SaveToFile(path);
  lines_.Data = std::move(text);
  return saved;
}

void TAnIniFile::Clear() {
  lines_.Clear();
  lines_.Position = 1;
  cp1251_ = false;
  bom_ = false;
}

void TAnIniFile::SetText(std::string text) {
  lines_.Data = std::move(text);
  lines_.Loaded = true;
  TakeFileText();
}

std::string TAnIniFile::ReadString(std::string_view section, std::string_view key) {
  std::int64_t at = FindKeyLine(lines_, section, key);
  if (at == 0) return {};
  std::string line = lines_.LineAt(at);
  return line.substr(line.find('=') + 1);
}

std::int32_t TAnIniFile::ReadInteger(std::string_view section, std::string_view key) {
  std::string value = ReadString(section, key);
  return IsIntText(value) ? TextInt(value) : 0;
}

bool TAnIniFile::ReadBool(std::string_view section, std::string_view key) {
  std::string value = ReadString(section, key);
  return IsIntText(value) && TextInt(value) == 1;
}

void TAnIniFile::WriteString(std::string_view section, std::string_view key,
                             std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  if (std::int64_t at = FindKeyLine(lines_, section, key); at != 0) {
    lines_.ReplaceLineAt(line, at);
    return;
  }
  if (!FindSection(lines_, section, SectionPlace::AtEnd)) {
    std::string header = "[" + std::string(section) + "]";
    std::string& data = lines_.Data;
    if (data.empty()) {
      lines_.AddLine(header);
    } else if (data.back() == '\n') {
      bool endsWithEmptyLine = data.size() <= 3 || data[data.size() - 3] == '\n';
      if (!endsWithEmptyLine) lines_.AddLine("");
      lines_.AddLine(header);
    } else {
      // The last line gets its line break (only the LF when it ends in a
      // lone CR), then a blank line separates the new section.
      lines_.AddLine((data.back() == '\r' ? "\n\r\n" : "\r\n\r\n") + header);
    }
    lines_.Position = lines_.Size() + 1;
  }
  lines_.InsertAt(line + "\r\n", lines_.Position);
}

void TAnIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t n) {
  WriteString(section, key, IntText(n));
}

void TAnIniFile::WriteBool(std::string_view section, std::string_view key, bool b) {
  WriteInteger(section, key, b ? 1 : 0);
}

}  // namespace didevu
