// What the section editors expect of each database file: the number of
// fields of a record in each of its sections.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace didevu {

inline const std::map<std::string, std::vector<int>> kFieldCounts{
    {"items.idb", {14, 26, 22, 23, 18, 19}},
    {"perks.pdb", {4, 17}},
    {"acks.db", {36, 6, 3}},
    {"prints.db", {3, 4, 3}},
    {"levers.ldb", {8}},
    {"quests.qdb", {8, 11}},
    {"spells.sdb", {28, 9, 5, 5, 5}},
    {"units.udb", {5, 39, 44, 15}},
};

}  // namespace didevu
