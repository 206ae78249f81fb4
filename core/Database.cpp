#include "core/Database.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/Element.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace didevu {

namespace {

// A record file in one open, one write and one close, without the temporary
// file of an atomic save: the unpacker writes into a folder it has just
// created empty, and empties it again when a write fails.
bool WriteRecordFile(const std::string& path, std::string_view bytes) {
#ifdef _WIN32
  const std::filesystem::path p(std::u8string(path.begin(), path.end()));
  std::FILE* f = _wfopen(p.c_str(), L"wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
#else
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && done == bytes.size();
#endif
}

// The length bytes of an element and how many header bytes they make.
struct LengthRead {
  bool ok = false;
  std::size_t headerSize = 0;
  std::uint64_t elementLength = 0;
};

LengthRead ReadRootLength(std::string_view file) {
  LengthRead r;
  if (file.size() < 2) return r;
  const auto first = static_cast<std::uint8_t>(file[1]);
  if (!(first & 1)) {
    r = {true, 2, first / 2 + 2u};
    return r;
  }
  if (file.size() < 5) return r;
  std::uint32_t v = 0;
  for (int i = 4; i >= 1; --i) v = (v << 8) | static_cast<std::uint8_t>(file[i]);
  r = {true, 5, (static_cast<std::uint64_t>(v) + 9) / 2};
  return r;
}

}  // namespace

std::string ZapNumber(std::int64_t n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
  return digits;
}

ParsedDatabase ParseDatabase(std::string_view file) {
  ParsedDatabase db;
  auto wrong = [&db](std::string problem) {
    db.status = ParsedDatabase::Status::WrongLength;
    db.sections.clear();
    db.problem = std::move(problem);
    return db;
  };
  if (file.empty()) return wrong("the file is empty");
  const auto rootTag = static_cast<std::uint8_t>(file[0]);
  if (rootTag == 0) {
    db.status = ParsedDatabase::Status::FirstByteZero;
    return db;
  }
  db.nonStandardRootTag = rootTag != 1;

  const LengthRead root = ReadRootLength(file);
  if (!root.ok) return wrong("root element at offset 0: length bytes cut");
  if (root.elementLength + kDatabaseTrailer.size() != file.size()) {
    return wrong("root element at offset 0: length " + std::to_string(root.elementLength) +
                 " + 10 trailer bytes, file size " + std::to_string(file.size()));
  }

  const std::size_t rootEnd = static_cast<std::size_t>(root.elementLength);
  ElementReader sections(file.substr(root.headerSize, rootEnd - root.headerSize), root.headerSize);
  Element section;
  while (!sections.AtEnd()) {
    const std::size_t sectionOffset = sections.Offset();
    if (!sections.Next(section))
      return wrong("section " + std::to_string(db.sections.size() + 1) + ": " + sections.Error());
    ParsedSection parsed;
    parsed.tag = section.tag;
    ElementReader records(section.content, sectionOffset + section.headerSize);
    Element record;
    while (!records.AtEnd()) {
      if (!records.Next(record)) {
        return wrong("record " + std::to_string(parsed.records.size() + 1) + " of section " +
                     std::to_string(db.sections.size() + 1) + " (tag " + std::to_string(section.tag) +
                     "): " + records.Error());
      }
      parsed.records.push_back(record.whole);
    }
    db.sections.push_back(std::move(parsed));
  }
  return db;
}

bool UnpackDatabase(const std::string& databaseFile, const std::string& sourceRoot, Prompts& prompts,
                    ProgressObserver& progress) {
  progress.ProgressBegin();
  progress.ProgressTitle(databaseFile);
  progress.ProgressStep("Открытие файла и подготовка папки...");
  progress.ProgressPosition(0);

  const std::string folder = FileDirOf(sourceRoot) + FileBaseOf(databaseFile) + kDelim;
  if (IsFolder(folder)) ClearDir(folder, true);
  MakeFolders(folder);

  TFileInString buffer(prompts);
  buffer.LoadFromFile(databaseFile);
  if (!buffer.Loaded) {
    // The buffer has told the user already.
    progress.ProgressEnd();
    return true;
  }
  const std::string_view file = buffer.Data;
  progress.ProgressStep("Распаковка базы и запись исходника...");
  progress.ProgressMax(static_cast<std::int64_t>(file.size()));

  // The whole file is checked before the first record is written, so a
  // broken file leaves the database folder empty.
  const ParsedDatabase db = ParseDatabase(file);
  if (!file.empty()) progress.ProgressPosition(1);
  if (db.status == ParsedDatabase::Status::FirstByteZero) {
    prompts.Error("Первый байт файла " + databaseFile +
                  " равен 00h. Нестандартная база или вообще не база. Нераспакован.");
    progress.ProgressEnd();
    return true;
  }
  if (db.nonStandardRootTag) prompts.Warning("База начинается не на <01>. Нестандартно...");
  if (file.size() >= 2) progress.ProgressPosition(2);
  if (db.status == ParsedDatabase::Status::WrongLength) {
    prompts.Error("ДЛ файла неправильное!");
    progress.ProgressEnd();
    return true;
  }

  for (const ParsedSection& section : db.sections) {
    const std::string sectionFolder = folder + std::to_string(section.tag) + kDelim;
    MakeFolders(sectionFolder);
    std::int64_t number = 0;
    for (std::string_view record : section.records) {
      const std::string recordFile = sectionFolder + ZapNumber(++number) + ".zap";
      if (!WriteRecordFile(recordFile, record)) {
        // Half a source tree is worse than none: leave the folder empty.
        prompts.Show(Icon::Error, "Error, Saving" + recordFile, "Error", Buttons::Ok);
        ClearDir(folder, false);
        progress.ProgressEnd();
        return true;
      }
      progress.ProgressPosition(static_cast<std::int64_t>(record.data() + record.size() - file.data()));
    }
  }
  progress.ProgressEnd();
  return true;
}

bool BuildDatabase(const std::string& databaseFolder, const std::string& databaseFile, Prompts& prompts,
                   ProgressObserver& progress) {
  progress.ProgressBegin();
  progress.ProgressTitle(databaseFile);
  progress.ProgressStep("Анализ исходника и подсчет ДЛ...");
  progress.ProgressPosition(0);

  // Every record file is read once, straight into the database buffer, and
  // what was read is what is written, so the lengths always agree with the
  // content. Each header gets the room of its long form while the records
  // are read; once the lengths are known the buffer is closed up in place.
  // One buffer of the database's size is all the memory this needs.
  struct Section {
    std::vector<std::string> files;
    std::size_t headerAt = 0, contentAt = 0, contentLength = 0;
  };
  std::vector<Section> sections;
  std::uint64_t expected = 0;  // from the folder entries; only sizes the buffer
  for (int n = 1;; ++n) {
    const std::string sectionFolder = databaseFolder + std::to_string(n) + kDelim;
    if (!IsFolder(sectionFolder)) break;
    if (n > kMaxSections) {
      prompts.Error("В исходнике больше " + std::to_string(kMaxSections) + " секций! База не собрана.");
      progress.ProgressEnd();
      return true;
    }
    Section section;
    for (std::int64_t r = 1;; ++r) {
      std::string recordFile = sectionFolder + ZapNumber(r) + ".zap";
      const std::int64_t size = SizeIfFile(recordFile);
      if (size < 0) break;
      expected += static_cast<std::uint64_t>(size);
      section.files.push_back(std::move(recordFile));
    }
    sections.push_back(std::move(section));
  }

  constexpr std::size_t kHeaderRoom = 5;  // tag and a long length
  std::string out;
  out.reserve(static_cast<std::size_t>(expected) + kHeaderRoom * (sections.size() + 1) +
              kDatabaseTrailer.size());
  out.append(kHeaderRoom, '\0');
  TFileInString reader(prompts);
  for (Section& section : sections) {
    section.headerAt = out.size();
    out.append(kHeaderRoom, '\0');
    section.contentAt = out.size();
    for (const std::string& recordFile : section.files) {
      reader.LoadFromFile(recordFile);
      if (!reader.Loaded) {
        // The buffer has told the user; a database without this record
        // would be quietly wrong.
        progress.ProgressEnd();
        return true;
      }
      out += reader.Data;
      reader.Loaded = false;
    }
    section.contentLength = out.size() - section.contentAt;
  }

  std::size_t rootContent = 0;
  for (const Section& section : sections)
    rootContent += 1 + EncodedLengthSize(section.contentLength) + section.contentLength;

  progress.ProgressTitle(databaseFile);
  progress.ProgressStep("Генерация новой базы и запись ее на диск...");
  progress.ProgressPosition(0);

  // Close up: every header is at most its room, so content only moves left.
  std::size_t at = 0;
  auto putHeader = [&out, &at](std::uint8_t tag, std::size_t contentLength) {
    out[at++] = static_cast<char>(tag);
    const std::string length = EncodeLength(contentLength);
    out.replace(at, length.size(), length);
    at += length.size();
  };
  putHeader(1, rootContent);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& section = sections[i];
    putHeader(static_cast<std::uint8_t>(i + 1), section.contentLength);
    std::memmove(out.data() + at, out.data() + section.contentAt, section.contentLength);
    at += section.contentLength;
  }
  out.resize(at);
  out += kDatabaseTrailer;

  TFileInString output(prompts);
  output.Clear();
  output.Data = std::move(out);
  output.SaveToFile(databaseFile);
  progress.ProgressEnd();
  return true;
}

}  // namespace didevu
