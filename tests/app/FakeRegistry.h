// A registry held in maps, for start-up tests: keys per root, their text
// and integer values, and a log of the keys deleted.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace didevu::testing {

class FakeRegistry : public Registry {
 public:
  struct Key {
    std::map<std::string, std::string> texts;
    std::map<std::string, std::int32_t> integers;
  };
  std::map<std::string, Key> currentUser, localMachine;
  std::vector<std::string> deleted;
  bool deleteFails = false;  // as when the key cannot be removed
  int openKeys = 0;  // keys opened and not closed

  void SetRoot(RegistryRoot root) override {
    CloseKey();
    root_ = root;
  }
  bool KeyExists(std::string_view key) override { return Root().count(std::string(key)) > 0; }
  bool OpenKey(std::string_view key) override {
    CloseKey();
    auto it = Root().find(std::string(key));
    if (it == Root().end()) return false;
    open_ = &it->second;
    ++openKeys;
    return true;
  }
  void CloseKey() override {
    if (open_) --openKeys;
    open_ = nullptr;
  }
  std::string ReadString(std::string_view name) override {
    if (!open_) return {};
    auto it = open_->texts.find(std::string(name));
    return it == open_->texts.end() ? std::string() : it->second;
  }
  std::optional<std::int32_t> ReadInteger(std::string_view name) override {
    if (!open_) return std::nullopt;
    auto it = open_->integers.find(std::string(name));
    if (it == open_->integers.end()) return std::nullopt;
    return it->second;
  }
  bool DeleteKey(std::string_view key) override {
    deleted.emplace_back(key);
    return !deleteFails && Root().erase(std::string(key)) > 0;
  }
  std::string LocalPath(std::string_view windowsPath) const override {
    return std::string(windowsPath);
  }

 private:
  std::map<std::string, Key>& Root() {
    return root_ == RegistryRoot::CurrentUser ? currentUser : localMachine;
  }
  RegistryRoot root_ = RegistryRoot::CurrentUser;
  Key* open_ = nullptr;
};

}  // namespace didevu::testing
