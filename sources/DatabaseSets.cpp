/*
 * Gives each database set its files and folders as fixed constant tables chosen per set. The
 * single set holds eight files. The multi set holds six, without acks and quests. Unpack order,
 * build order and folder list are kept as separate arrays, so each can be reordered on its own.
 */
#include "sources/DatabaseSets.h"

namespace didevu {
namespace {

constexpr DatabaseFile kAcks{"acks.db", "acks"};
constexpr DatabaseFile kItems{"items.idb", "items"};
constexpr DatabaseFile kLevers{"levers.ldb", "levers"};
constexpr DatabaseFile kPerks{"perks.pdb", "perks"};
constexpr DatabaseFile kPrints{"prints.db", "prints"};
constexpr DatabaseFile kQuests{"quests.qdb", "quests"};
constexpr DatabaseFile kSpells{"spells.sdb", "spells"};
constexpr DatabaseFile kUnits{"units.udb", "units"};

// Unpacking puts items first, while building runs alphabetically from acks.
constexpr std::array<DatabaseFile, 8> kSingleUnpack{kItems,  kPerks,  kAcks,   kPrints,
                                                    kLevers, kQuests, kSpells, kUnits};
constexpr std::array<DatabaseFile, 6> kMultiUnpack{kItems, kLevers, kPerks, kPrints, kSpells, kUnits};
constexpr std::array<DatabaseFile, 8> kSingleBuild{kAcks,   kItems,  kLevers, kPerks,
                                                   kPrints, kQuests, kSpells, kUnits};
constexpr std::array<DatabaseFile, 6> kMultiBuild{kItems, kLevers, kPerks, kPrints, kSpells, kUnits};

// Every folder name matches a baseName of the same set, in unpack order.
constexpr std::array<std::string_view, 8> kSingleFolders{"items",  "perks",  "acks",   "prints",
                                                         "levers", "quests", "spells", "units"};
constexpr std::array<std::string_view, 6> kMultiFolders{"items",  "perks",  "prints",
                                                        "levers", "spells", "units"};

}  // namespace

std::span<const DatabaseFile> UnpackOrder(DatabaseSet set) {
  // Any value other than Single gets the multi tables.
  if (set == DatabaseSet::Single) return kSingleUnpack;
  return kMultiUnpack;
}

std::span<const DatabaseFile> BuildOrder(DatabaseSet set) {
  if (set == DatabaseSet::Single) return kSingleBuild;
  return kMultiBuild;
}

std::span<const std::string_view> SourceFolders(DatabaseSet set) {
  if (set == DatabaseSet::Single) return kSingleFolders;
  return kMultiFolders;
}

std::string_view SetName(DatabaseSet set) { return set == DatabaseSet::Single ? "single" : "multi"; }

}  // namespace didevu
