#include "core/Database.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/Element.h"
#include "support/AtomicFile.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace didevu {

namespace {

// A record file in one open, one write and one close, without the temporary
// file of an atomic save: the unpacker writes into a fresh folder of its
// own, which takes the place of the old tree only when it is complete.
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

namespace {

// The record files of one section folder, as its listing shows them.
struct SectionScan {
  std::vector<std::string> files;
  std::vector<std::uint64_t> sizes;
  std::uint64_t contentLength = 0;
  std::string problem;    // a record name that cannot be read: nothing may be built
  std::string firstLeftOut;  // the first record file after a gap in the numbering
};

// The number in a record file name (0000012.zap is 12), or -1.
std::int64_t RecordNumberOf(const std::string& name) {
  constexpr std::string_view kExtension = ".zap";
  if (name.size() < 7 + kExtension.size()) return -1;
  std::string extension = name.substr(name.size() - kExtension.size());
#ifdef _WIN32
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
  if (extension != kExtension) return -1;
  const std::string digits = name.substr(0, name.size() - kExtension.size());
  if (digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  const std::int64_t n = std::stoll(digits);
  return n > 0 && ZapNumber(n) == digits ? n : -1;
}

// Lists the folder once: the record files 1, 2, 3 ... up to the first gap,
// with their sizes. A name in that run that is no readable file stops the
// build; files after the gap are named so that the loss is never silent.
SectionScan ScanSection(const std::string& sectionFolder) {
  SectionScan scan;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::set<std::int64_t> numbers;
  fs::directory_iterator it(PathFromUtf8(sectionFolder), ec);
  if (ec) {
    scan.problem = "Папка секции " + sectionFolder + " не читается (" + ec.message() + ").";
    return scan;
  }
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const std::int64_t n = RecordNumberOf(Utf8FromPath(it->path().filename()));
    if (n > 0) numbers.insert(n);
  }
  if (ec) {
    scan.problem = "Папка секции " + sectionFolder + " не читается (" + ec.message() + ").";
    return scan;
  }
  std::int64_t r = 1;
  for (; numbers.count(r); ++r) {
    std::string recordFile = sectionFolder + ZapNumber(r) + ".zap";
    const fs::path p = PathFromUtf8(recordFile);
    const fs::file_status st = fs::status(p, ec);
    if (ec || !fs::is_regular_file(st)) {
      const char* what = fs::is_directory(st)                           ? "это папка"
                         : fs::is_symlink(fs::symlink_status(p, ec)) && !fs::exists(st) ? "битая ссылка"
                                                                        : "это не файл или к нему нет доступа";
      scan.problem = "Запись " + recordFile + " не читается: " + what + ".";
      return scan;
    }
    const std::uint64_t size = fs::file_size(p, ec);
    if (ec) {
      scan.problem = "Запись " + recordFile + " не читается (" + ec.message() + ").";
      return scan;
    }
    scan.contentLength += size;
    scan.sizes.push_back(size);
    scan.files.push_back(std::move(recordFile));
  }
  if (auto later = numbers.upper_bound(r); later != numbers.end())
    scan.firstLeftOut = sectionFolder + ZapNumber(*later) + ".zap";
  return scan;
}

// The first section folder after a gap in the folder numbering, or empty.
std::string FirstFolderLeftOut(const std::string& databaseFolder, int sections) {
  namespace fs = std::filesystem;
  std::error_code ec;
  long first = 0;
  for (fs::directory_iterator it(PathFromUtf8(databaseFolder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = Utf8FromPath(it->path().filename());
    if (name.empty() || name.size() > 3 || name[0] == '0' || name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const long n = std::stol(name);
    std::error_code typeEc;
    if (n > sections && it->is_directory(typeEc) && (first == 0 || n < first)) first = n;
  }
  return first ? databaseFolder + std::to_string(first) + kDelim : std::string();
}

// The long length form holds 2 * length + 1 in 32 bits.
constexpr std::uint64_t kMaxContentLength = 0x7FFFFFFF;

}  // namespace

bool UnpackDatabase(const std::string& databaseFile, const std::string& sourceRoot, Prompts& prompts,
                    ProgressObserver& progress, std::int64_t* recordCount) {
  if (recordCount) *recordCount = 0;
  progress.ProgressBegin();
  progress.ProgressTitle(databaseFile);
  progress.ProgressStep("Открытие файла и подготовка папки...");
  progress.ProgressPosition(0);
  auto stop = [&progress] {
    progress.ProgressEnd();
    return true;
  };

  // A file called ".items.idb", or a path ending in a delimiter, has no
  // base; its database folder would be the source root itself.
  const std::string base = FileBaseOf(databaseFile);
  if (base.empty()) {
    prompts.Error("Имя файла " + databaseFile + " не дает имени папки исходника. Распаковки не было.");
    return stop();
  }
  const std::string root = FileDirOf(sourceRoot);
  const std::string folder = root + base + kDelim;
  if (std::string why = WhyNotClear(folder, {databaseFile}); !why.empty()) {
    prompts.Error(why + " Распаковки не было.");
    return stop();
  }

  // The new tree is written beside the old one and takes its place only
  // when it is complete: an interruption leaves the old tree whole, and
  // what it left half written is removed by the next run.
  MakeFolders(root);
  RemoveStaleTemporaries(root);
  const std::string stage = TemporaryNameIn(root) + kDelim;
  if (!MakeFolders(stage)) {
    prompts.Show(Icon::Error, "Error, Saving" + folder, "Error", Buttons::Ok);
    return stop();
  }
  // A reported problem with the file still leaves the database folder
  // empty, as the format rules say.
  std::int64_t written = 0;
  auto swapIn = [&] {
    if (!SwapInFolder(stage, folder)) {
      ClearDir(stage, true);
      prompts.Error("Не удалось заменить папку " + folder + ". Распаковки не было.");
    } else if (recordCount) {
      *recordCount = written;
    }
    return stop();
  };

  TFileInString buffer(prompts);
  buffer.LoadFromFile(databaseFile);
  if (!buffer.Loaded) return swapIn();  // the buffer has told the user already
  const std::string_view file = buffer.Data;
  progress.ProgressStep("Распаковка базы и запись исходника...");
  progress.ProgressMax(static_cast<std::int64_t>(file.size()));

  // The whole file is checked before the first record is written.
  const ParsedDatabase db = ParseDatabase(file);
  if (!file.empty()) progress.ProgressPosition(1);
  if (db.status == ParsedDatabase::Status::FirstByteZero) {
    prompts.Error("Первый байт файла " + databaseFile +
                  " равен 00h. Нестандартная база или вообще не база. Нераспакован.");
    return swapIn();
  }
  if (db.nonStandardRootTag) prompts.Warning("База начинается не на <01>. Нестандартно...");
  if (file.size() >= 2) progress.ProgressPosition(2);
  if (db.status == ParsedDatabase::Status::WrongLength) {
    prompts.Error("ДЛ файла неправильное!");
    return swapIn();
  }

  for (const ParsedSection& section : db.sections) {
    const std::string sectionName = std::to_string(section.tag) + kDelim;
    MakeFolders(stage + sectionName);
    std::int64_t number = 0;
    for (std::string_view record : section.records) {
      const std::string recordName = sectionName + ZapNumber(++number) + ".zap";
      if (!WriteRecordFile(stage + recordName, record)) {
        // The old tree stays as it was.
        prompts.Show(Icon::Error, "Error, Saving" + folder + recordName, "Error", Buttons::Ok);
        ClearDir(stage, true);
        return stop();
      }
      ++written;
      progress.ProgressPosition(static_cast<std::int64_t>(record.data() + record.size() - file.data()));
    }
  }
  return swapIn();
}

bool BuildDatabase(const std::string& databaseFolder, const std::string& databaseFile, Prompts& prompts,
                   ProgressObserver& progress, std::int64_t* recordCount) {
  if (recordCount) *recordCount = 0;
  progress.ProgressBegin();
  progress.ProgressTitle(databaseFile);
  progress.ProgressStep("Анализ исходника и подсчет ДЛ...");
  progress.ProgressPosition(0);
  auto refuse = [&](const std::string& text) {
    prompts.Error(text + " База не собрана.");
    progress.ProgressEnd();
    return true;
  };

  std::vector<SectionScan> sections;
  for (int n = 1;; ++n) {
    const std::string sectionFolder = databaseFolder + std::to_string(n) + kDelim;
    if (!IsFolder(sectionFolder)) break;
    if (n > kMaxSections)
      return refuse("В исходнике больше " + std::to_string(kMaxSections) + " секций!");
    SectionScan scan = ScanSection(sectionFolder);
    if (!scan.problem.empty()) return refuse(scan.problem);
    if (scan.contentLength > kMaxContentLength)
      return refuse("Секция " + std::to_string(n) + " занимает " + std::to_string(scan.contentLength) +
                    " байт, а длина элемента вмещает не больше " + std::to_string(kMaxContentLength) + ".");
    sections.push_back(std::move(scan));
  }
  std::uint64_t rootContent = 0;
  for (const SectionScan& section : sections)
    rootContent += 1 + EncodedLengthSize(section.contentLength) + section.contentLength;
  if (rootContent > kMaxContentLength)
    return refuse("База занимает " + std::to_string(rootContent) + " байт, а длина элемента вмещает не больше " +
                  std::to_string(kMaxContentLength) + ".");
  // A gap keeps the later files out of the database, as it always has;
  // the user is told which.
  for (const SectionScan& section : sections) {
    if (!section.firstLeftOut.empty())
      prompts.Warning("В нумерации записей пропуск: файл " + section.firstLeftOut +
                      " и следующие за ним в базу " + databaseFile + " не вошли.");
  }
  if (std::string folder = FirstFolderLeftOut(databaseFolder, static_cast<int>(sections.size())); !folder.empty())
    prompts.Warning("В нумерации секций пропуск: папка " + folder + " и следующие за ней в базу " +
                    databaseFile + " не вошли.");

  progress.ProgressTitle(databaseFile);
  progress.ProgressStep("Генерация новой базы и запись ее на диск...");
  progress.ProgressPosition(0);

  // The record files are streamed into a temporary file beside the
  // database, one at a time, and the database is replaced only when all
  // of it is written: the old one stays whole whatever goes wrong.
  if (std::string folder = FolderPartOf(databaseFile); !folder.empty()) {
    if (!IsFolder(folder)) MakeFolders(folder);
    RemoveStaleTemporaries(folder);
  }
  AtomicFileWriter out;
  auto cannotSave = [&] {
    out.Abandon();
    prompts.Show(Icon::Error, "Error, Saving" + databaseFile, "Error", Buttons::Ok);
    progress.ProgressEnd();
    return true;
  };
  if (!out.Open(databaseFile)) return cannotSave();
  auto header = [](std::uint8_t tag, std::uint64_t contentLength) {
    return std::string(1, static_cast<char>(tag)) + EncodeLength(static_cast<std::size_t>(contentLength));
  };
  out.Write(header(1, rootContent));
  TFileInString reader(prompts);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const SectionScan& section = sections[i];
    out.Write(header(static_cast<std::uint8_t>(i + 1), section.contentLength));
    for (std::size_t r = 0; r < section.files.size(); ++r) {
      reader.LoadFromFile(section.files[r]);
      if (!reader.Loaded) {
        // The buffer has told the user; a database without this record
        // would be quietly wrong.
        out.Abandon();
        progress.ProgressEnd();
        return true;
      }
      reader.Loaded = false;
      if (reader.Data.size() != section.sizes[r]) {
        out.Abandon();
        return refuse("Файл записи " + section.files[r] + " изменился во время сборки.");
      }
      if (!out.Write(reader.Data)) return cannotSave();
    }
  }
  if (!out.Write(kDatabaseTrailer) || !out.Commit()) return cannotSave();
  if (recordCount)
    for (const SectionScan& section : sections) *recordCount += static_cast<std::int64_t>(section.files.size());
  progress.ProgressEnd();
  return true;
}

}  // namespace didevu
