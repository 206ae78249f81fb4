// Read access to the system registry, plus deleting one key with its
// subkeys; the program never creates or writes a value.
//
// On Windows this is the Win32 registry. Elsewhere it is the registry files
// of the Wine prefix the game was installed into ($WINEPREFIX, else
// ~/.wine): user.reg holds HKEY_CURRENT_USER and system.reg
// HKEY_LOCAL_MACHINE. Without a prefix the registry is simply empty.
//
// Key paths are written as in Windows, "\Software\Greyfen Works\Duskmoor\";
// a key that starts with "\" is taken from the root, any other key from the
// key that is open at the moment (or from the root when none is).
// Key and value names compare without regard to case.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace didevu {

enum class RegistryRoot { CurrentUser, LocalMachine };

class Registry {
 public:
  virtual ~Registry() = default;

  // Choosing a root closes the open key. The root is CurrentUser at first.
  virtual void SetRoot(RegistryRoot root) = 0;
  virtual bool KeyExists(std::string_view key) = 0;
  // Opens an existing key for reading; false (and no key open) when missing.
  virtual bool OpenKey(std::string_view key) = 0;
  virtual void CloseKey() = 0;
  // A text value of the open key; empty when there is no key open, no such
  // value, or the value is not text.
  virtual std::string ReadString(std::string_view name) = 0;
  // A dword value of the open key; nothing when missing or of another type.
  virtual std::optional<std::int32_t> ReadInteger(std::string_view name) = 0;
  // Removes the key and everything below it, from both views of a 64-bit
  // registry where it is in both; true when it existed before and is gone
  // afterwards. In a Wine prefix whose wineserver runs, Wine itself deletes
  // it (the server would otherwise write it back) and is asked afterwards.
  virtual bool DeleteKey(std::string_view key) = 0;

  // Where a Windows path read from this registry lies on this machine. On
  // Windows the path itself; in a Wine prefix "C:\Games\Duskmoor\" becomes
  // "<prefix>/dosdevices/c:/Games/Duskmoor/".
  virtual std::string LocalPath(std::string_view windowsPath) const = 0;
};

// The registry of this machine: Win32 on Windows, the Wine prefix elsewhere.
std::unique_ptr<Registry> OpenSystemRegistry();

// The registry files of the Wine prefix in prefixFolder (which may be
// missing; the registry is empty then). Available everywhere, so that tests
// can point it at fixtures.
std::unique_ptr<Registry> OpenWineRegistry(const std::string& prefixFolder);

// $WINEPREFIX when set and not empty, else ~/.wine; empty when neither can be
// worked out.
std::string DefaultWinePrefix();

// The Wine prefix mapping on its own: a Windows path with a drive letter
// becomes <prefix>/dosdevices/<drive>:/..., its components matched to the
// existing folders without regard to case, as Wine itself does. Paths
// without a drive letter come back unchanged.
std::string WinePathToLocal(const std::string& prefixFolder, std::string_view windowsPath);

}  // namespace didevu
