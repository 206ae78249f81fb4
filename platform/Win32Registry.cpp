// The Win32 registry, both views of it: a key is looked up in the 64-bit
// view first and then in the 32-bit one (Software\Wow6432Node), where the
// game and older versions of this program, both 32-bit, wrote theirs; the
// reader of a Wine prefix's files looks in the same order.
#include "platform/Registry.h"

#ifdef _WIN32

#include <vector>

#include "platform/WinText.h"  // brings <windows.h>

namespace didevu {

namespace {

constexpr REGSAM kViews[] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY};

std::wstring Trimmed(std::string_view key) {
  while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  return WideOf(key);
}

class Win32Registry final : public Registry {
 public:
  ~Win32Registry() override { CloseKey(); }

  void SetRoot(RegistryRoot root) override {
    CloseKey();
    root_ = root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  }

  bool KeyExists(std::string_view key) override {
    HKEY h = Open(Absolute(key), KEY_READ);
    if (h) RegCloseKey(h);
    return h != nullptr;
  }

  bool OpenKey(std::string_view key) override {
    std::wstring path = Absolute(key);
    HKEY h = Open(path, KEY_READ);
    CloseKey();
    if (!h) return false;
    current_ = h;
    currentPath_ = path;
    return true;
  }

  void CloseKey() override {
    if (current_) RegCloseKey(current_);
    current_ = nullptr;
    currentPath_.clear();
  }

  std::string ReadString(std::string_view name) override {
    if (!current_) return {};
    std::wstring wname = WideOf(name);
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(current_, wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
      return {};
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(current_, wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &got) != ERROR_SUCCESS)
      return {};
    buffer.back() = L'\0';  // the stored text need not end in a zero
    return Utf8Of(std::wstring(buffer.data()));
  }

  std::optional<std::int32_t> ReadInteger(std::string_view name) override {
    if (!current_) return std::nullopt;
    DWORD type = 0, value = 0, size = sizeof(value);
    if (RegQueryValueExW(current_, WideOf(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
      return std::nullopt;
    return static_cast<std::int32_t>(value);
  }

  bool DeleteKey(std::string_view key) override {
    std::wstring path = Absolute(key);
    if (path.empty()) return false;  // the root itself stays
    if (!currentPath_.empty() && (currentPath_ == path || currentPath_.starts_with(path + L"\\"))) CloseKey();
    // From each view that holds it, so that it does not turn up in the
    // other one afterwards (where both views are one, the second finds
    // nothing left).
    bool existed = false, deleted = true;
    for (REGSAM view : kViews) {
      HKEY h = nullptr;
      if (RegOpenKeyExW(root_, path.c_str(), 0,
                        DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE | view,
                        &h) != ERROR_SUCCESS)
        continue;
      existed = true;
      LONG rc = RegDeleteTreeW(h, nullptr);  // subkeys and values
      RegCloseKey(h);
      if (rc == ERROR_SUCCESS) rc = RegDeleteKeyExW(root_, path.c_str(), view, 0);
      deleted = deleted && rc == ERROR_SUCCESS;
    }
    return existed && deleted;
  }

  std::string LocalPath(std::string_view windowsPath) const override { return std::string(windowsPath); }

 private:
  // A key starting with a backslash is taken from the root, any other from the open key.
  std::wstring Absolute(std::string_view key) const {
    const bool fromRoot = !key.empty() && key.front() == '\\';
    std::wstring rest = Trimmed(key);
    if (fromRoot || currentPath_.empty()) return rest;
    return rest.empty() ? currentPath_ : currentPath_ + L"\\" + rest;
  }

  // The key in the first view that has it; null when none has.
  HKEY Open(const std::wstring& path, REGSAM access) const {
    for (REGSAM view : kViews) {
      HKEY h = nullptr;
      if (RegOpenKeyExW(root_, path.c_str(), 0, access | view, &h) == ERROR_SUCCESS) return h;
    }
    return nullptr;
  }

  HKEY root_ = HKEY_CURRENT_USER;
  HKEY current_ = nullptr;
  std::wstring currentPath_;
};

}  // namespace

std::unique_ptr<Registry> OpenSystemRegistry() { return std::make_unique<Win32Registry>(); }

}  // namespace didevu

#else

namespace didevu {

std::unique_ptr<Registry> OpenSystemRegistry() { return OpenWineRegistry(DefaultWinePrefix()); }

}  // namespace didevu

#endif
