// The registry as a Wine prefix keeps it: one text file per root. The file
// is read afresh for every question, since Wine's server rewrites it while
// programs run; a key opened for reading keeps a copy of its values.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Collation.h"
#include "platform/Registry.h"
#include "platform/WineRegFile.h"
#include "platform/WineServer.h"

namespace didevu {

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8Of(const fs::path& p) {
  std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

std::vector<std::string> SplitKey(std::string_view key) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= key.size()) {
    std::size_t end = key.find('\\', start);
    if (end == std::string_view::npos) end = key.size();
    if (end > start) parts.emplace_back(key.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string JoinKey(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += '\\';
    out += p;
  }
  return out;
}

// The key itself, or a key below it.
bool IsSameOrBelow(std::string_view sectionKey, std::string_view key) {
  if (key.empty()) return true;
  if (sectionKey.size() < key.size()) return false;
  if (!winereg::SameName(sectionKey.substr(0, key.size()), key)) return false;
  return sectionKey.size() == key.size() || sectionKey[key.size()] == '\\';
}

bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool ReplaceFile(const fs::path& path, const std::string& bytes) {
  fs::path temp = path;
  temp += ".didevu-tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

class WineRegistry final : public Registry {
 public:
  explicit WineRegistry(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetRoot(RegistryRoot root) override {
    CloseKey();
    root_ = root;
  }

  bool KeyExists(std::string_view key) override {
    winereg::File file = Load();
    return Exists(file, Resolve(file, Absolute(key)));
  }

  bool OpenKey(std::string_view key) override {
    winereg::File file = Load();
    std::string path = Resolve(file, Absolute(key));
    CloseKey();
    if (!Exists(file, path)) return false;
    open_ = true;
    openKey_ = path;
    for (auto& s : file.sections) {
      if (winereg::SameName(s.key, path)) values_ = std::move(s.values);
    }
    return true;
  }

  void CloseKey() override {
    open_ = false;
    openKey_.clear();
    values_.clear();
  }

  std::string ReadString(std::string_view name) override {
    const winereg::Value* v = Find(name);
    return v && v->kind == winereg::Value::Kind::Text ? v->text : std::string();
  }

  std::optional<std::int32_t> ReadInteger(std::string_view name) override {
    const winereg::Value* v = Find(name);
    if (!v || v->kind != winereg::Value::Kind::Dword) return std::nullopt;
    return static_cast<std::int32_t>(v->dword);
  }

  bool DeleteKey(std::string_view key) override {
    std::string path = Absolute(key);
    if (path.empty()) return false;  // the root itself stays
    // A running server would write the key back from its memory at its
    // next save, so then Wine itself deletes it.
    const bool deleted = WineServerRuns(prefix_) ? DeleteThroughWine(path) : DeleteFromFile(path);
    if (deleted && open_) {
      for (const auto& view : Views(path)) {
        if (IsSameOrBelow(openKey_, view)) CloseKey();
      }
    }
    return deleted;
  }

  std::string LocalPath(std::string_view windowsPath) const override {
    return WinePathToLocal(prefix_, windowsPath);
  }

 private:
  fs::path FilePath() const {
    return PathOf(prefix_) / (root_ == RegistryRoot::CurrentUser ? "user.reg" : "system.reg");
  }

  // Every view the key is found in goes, so that it does not turn up in
  // the other one afterwards.
  bool DeleteFromFile(const std::string& path) {
    winereg::File file = Load();
    std::vector<std::string> doomed;
    for (auto& view : Views(path)) {
      if (Exists(file, view)) doomed.push_back(std::move(view));
    }
    if (doomed.empty()) return false;
    // What a damaged file's key ranges cover is a guess; a guess must not
    // decide which lines of the user's registry are thrown away.
    if (!file.clean) return false;
    std::string kept;
    std::size_t from = 0;
    for (const auto& s : file.sections) {
      if (!IsBelowAny(s.key, doomed)) continue;
      kept.append(file.text, from, s.begin - from);
      from = s.end;
    }
    kept.append(file.text, from, std::string::npos);
    return ReplaceFile(FilePath(), kept);
  }

  // Asks wine whether each view of the key exists, deletes those that do,
  // and asks again: the key counts as deleted only when Wine says it is gone.
  bool DeleteThroughWine(const std::string& path) {
    const std::string root = root_ == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER\\" : "HKEY_LOCAL_MACHINE\\";
    auto existsInWine = [&](const std::string& view) -> std::optional<bool> {
      std::optional<int> code = RunWineTool(prefix_, {"reg", "query", root + view});
      if (code == 0) return true;
      if (code == 1) return false;
      return std::nullopt;  // wine did not start, or did not answer
    };
    bool existed = false;
    for (const auto& view : Views(path)) {
      std::optional<bool> there = existsInWine(view);
      if (!there) return false;
      if (!*there) continue;
      existed = true;
      RunWineTool(prefix_, {"reg", "delete", root + view, "/f"});
      if (existsInWine(view) != false) return false;
      // The files still hold the key until the server saves.
      deletedThroughWine_.push_back({root_, view});
    }
    return existed;
  }

  winereg::File Load() const {
    std::string text;
    if (prefix_.empty() || !ReadFile(FilePath(), text)) return {};
    return winereg::Parse(std::move(text));
  }

  // A key not starting with "\" goes on from the open key.
  std::string Absolute(std::string_view key) const {
    std::vector<std::string> parts;
    if (open_ && (key.empty() || key.front() != '\\')) parts = SplitKey(openKey_);
    for (auto& p : SplitKey(key)) parts.push_back(std::move(p));
    return JoinKey(parts);
  }

  static bool IsBelowAny(std::string_view sectionKey, const std::vector<std::string>& keys) {
    for (const auto& k : keys) {
      if (IsSameOrBelow(sectionKey, k)) return true;
    }
    return false;
  }

  bool Exists(const winereg::File& file, std::string_view path) const {
    if (path.empty()) return true;
    std::vector<std::string> gone;
    for (const auto& [root, key] : deletedThroughWine_) {
      if (root == root_) gone.push_back(key);
    }
    for (const auto& s : file.sections) {
      if (IsSameOrBelow(s.key, path) && !IsBelowAny(s.key, gone)) return true;
    }
    return false;
  }

  // A 32-bit program in a 64-bit prefix writes its machine-wide keys under
  // Software\Wow6432Node: the plain key first, then that one.
  std::vector<std::string> Views(const std::string& path) const {
    std::vector<std::string> views = {path};
    std::vector<std::string> parts = SplitKey(path);
    if (root_ != RegistryRoot::LocalMachine || parts.size() < 2 ||
        !winereg::SameName(parts[0], "Software") || winereg::SameName(parts[1], "Wow6432Node"))
      return views;
    parts.insert(parts.begin() + 1, "Wow6432Node");
    views.push_back(JoinKey(parts));
    return views;
  }

  std::string Resolve(const winereg::File& file, const std::string& path) const {
    for (auto& view : Views(path)) {
      if (Exists(file, view)) return view;
    }
    return path;
  }

  const winereg::Value* Find(std::string_view name) const {
    if (!open_) return nullptr;
    for (const auto& v : values_) {
      if (winereg::SameName(v.name, name)) return &v;
    }
    return nullptr;
  }

  std::string prefix_;
  RegistryRoot root_ = RegistryRoot::CurrentUser;
  bool open_ = false;
  std::string openKey_;
  std::vector<winereg::Value> values_;
  std::vector<std::pair<RegistryRoot, std::string>> deletedThroughWine_;
};

}  // namespace

std::unique_ptr<Registry> OpenWineRegistry(const std::string& prefixFolder) {
  return std::make_unique<WineRegistry>(prefixFolder);
}

std::string DefaultWinePrefix() {
  if (const char* p = std::getenv("WINEPREFIX"); p && *p) return p;
  if (const char* home = std::getenv("HOME"); home && *home) return Utf8Of(PathOf(home) / ".wine");
  return {};
}

std::string WinePathToLocal(const std::string& prefixFolder, std::string_view windowsPath) {
  if (windowsPath.size() < 2 || windowsPath[1] != ':' ||
      !std::isalpha(static_cast<unsigned char>(windowsPath[0])))
    return std::string(windowsPath);
  std::string prefix = prefixFolder;
  // A folder path handed around ends with the platform's delimiter.
  const char delimiter = static_cast<char>(fs::path::preferred_separator);
  while (prefix.size() > 1 && (prefix.back() == '/' || prefix.back() == delimiter)) prefix.pop_back();

  const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0])));
  std::string result = prefix + "/dosdevices/" + drive + ":";
  std::string rest(windowsPath.substr(2));
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
  std::vector<std::string> parts = SplitKey(rest);
  bool matching = true;  // stop looking once a component does not exist
  for (const auto& part : parts) {
    std::string name = part;
    if (matching) {
      std::error_code ec;
      fs::path folder = PathOf(result);
      if (!fs::exists(folder / PathOf(part), ec)) {
        matching = false;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
          std::string candidate = Utf8Of(it->path().filename());
          if (SameIgnoringCase(candidate, part)) {
            name = candidate;
            matching = true;
            break;
          }
        }
      }
    }
    result += '/';
    result += name;
  }
  const char last = windowsPath.back();
  if (parts.empty() || last == '\\' || last == '/') result += '/';
  return result;
}

}  // namespace didevu
