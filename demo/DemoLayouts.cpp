/*
 * Holds the sample content of each demo database as tables. Each SectionLayout lists its fields in
 * element order, and each field has a kind, a string of samples separated by ';', and optionally a
 * group part list and a repeat count. Sample r of each field, encoded by DemoDatabases.cpp, makes
 * up record r. The record count comes from the first field's samples, and fields with fewer
 * samples cycle through them modulo their count, so a single sample such as "4" is shared by every
 * record. DemoLayouts groups the sections into database files and marks which ones the multi set
 * holds.
 */
#include "demo/DemoLayouts.h"

#include <string_view>

namespace didevu::demo {

namespace {

// These short aliases for Kind keep each field row on one line.
constexpr Kind T = Kind::Text, I = Kind::Int, F = Kind::Float, FS = Kind::Floats,
               B = Kind::Bytes, SH = Kind::Shops, Z = Kind::Zero, TL = Kind::TextList,
               CL = Kind::CodeList, C4 = Kind::Code4, G = Kind::Group, LV = Kind::Lever,
               SN = Kind::Sounds;

// The item block shared by weapons, armors, quick, quest and loot items is
// written out in each section: its samples differ per section.

const SectionLayout kMaterials{{
    {T, "iron;steel;mithril;oak_wood;leather_hard"},
    {T, "metal;metal;metal;wood;leather"},
    {T, "IRN;STL;MTH;OAK;LTH"},
    {I, "0;1;2;3;4"},  // the record number minus 1, as the editor checks
    {F, "10;25;120;5;8"},
    {F, "1.5;1.4;0.9;0.6;0.5"},
    {F, "0;0.5;3;0;0"},
    {I, "1;2;4;0;1"},
    {F, "100;150;250;60;80"},
    {I, "0;1;3;0;0"},
    {F, "1;1.2;1.5;0.8;0.6"},
    {FS, "0.3 0.4 0.2 0.1 0.1 0.05 0.25;0.35 0.45 0.25 0.1 0.1 0.05 0.3;"
         "0.5 0.5 0.4 0.3 0.2 0.3 0.45;0.1 0.15 0.2 0 0.05 0.3 0.1;0.2 0.1 0.1 0.15 0.1 0.2 0.1"},
    {Z, "8"},
    {SH, "1,2;1,3,5;7;2,4;0"},
}};

// The first field has four samples, so there are four records. {Z, "8;4"} cycles: records 0 to 3
// get 8, 4, 8 and 4 zero bytes. The Cyrillic mask of record 2 becomes CP1251 through ZText.
const SectionLayout kWeapons{{
    {T, "sword_long;axe_battle;кинжал_вора;bow_hunter"},
    {T, "sword;axe;dagger;bow"},
    {I, "0;1;2;5"},  // the type number of field 2
    {T, "steel;iron;mithril;oak_wood"},
    {Z, "4;8;12;4"},
    {I, "12;14;3;27"},
    {I, "0;1;0;2"},
    {F, "150;120;300;90"},
    {F, "3.5;5;0.8;1.2"},
    {F, "1.2;1.4;0.4;1.5"},
    {F, "0;0;1.5;0"},
    {I, "2;1;3;1"},
    {F, "200;180;120;90"},
    {I, "3;2;2;1"},
    {SH, "1,3;1;2,5,7;4"},
    {B, "1;1;0;1"},
    {I, "4;5;3;6"},
    {Z, "8;4"},
    {F, "1.5;1.8;1;25"},
    {F, "0.5;0.7;0.3;0.4"},  // the least damage / 10
    {F, "1.2;1;0.6;0.8"},    // the spread / 10
    {FS, "0.2 0.7 0.1 0 0 0 0;0.1 0.5 0.4 0 0 0 0;0.8 0.2 0 0 0 0 0;1 0 0 0 0 0 0"},
    {Z, "4"},
    {Z, "4"},
    {F, "0.1;0;0.15;0.05"},
    {F, "0.05;0;0;0"},
}};

// The Floats fields hold nine words per record, so each record's element carries nine floats. {Z,
// "4;8"} gives 4, 8, 4 and 8 zero bytes.
const SectionLayout kArmors{{
    {T, "helm_iron;plate_steel;сапоги_кожаные;gloves_mithril"},
    {T, "helm;plate;boots;gloves"},
    {I, "0;1;5;6"},
    {T, "iron;steel;leather_hard;mithril"},
    {Z, "4"},
    {I, "31;32;40;44"},
    {I, "0;0;1;1"},
    {F, "80;400;35;260"},
    {F, "2.5;15;1.5;0.6"},
    {F, "1;3;1;0.5"},
    {F, "0;0;0;2"},
    {I, "1;2;0;2"},
    {F, "150;300;80;200"},
    {I, "2;4;1;2"},
    {SH, "1;1,3;2,4;5"},
    {B, "1;1;1;0"},
    {FS, "0.3 0.5 0.6 0.4 0.1 0.1 0.1 0.2 0;0.6 0.7 0.8 0.5 0.2 0.2 0.1 0.4 0;"
         "0.15 0.2 0.2 0.3 0.1 0.1 0.2 0.1 0;0.2 0.3 0.3 0.2 0.3 0.3 0.4 0.2 0"},
    {FS, "0.1 0.1 0.1 0.1 0 0 0 0 0;0.2 0.2 0.2 0.2 0.1 0 0 0.1 0;"
         "0 0 0 0 0 0 0 0 0;0.1 0 0 0 0.2 0.2 0.2 0.1 0"},
    {B, "1;1;0;0"},
    {I, "2;1;5;4"},
    {Z, "4;8"},
    {Z, "4"},
}};

// In the spell-name text, the third sample after the last ';' is empty, so record 2 gets an empty
// zero-terminated text.
const SectionLayout kQuickItems{{
    {T, "wand_fire;свиток_лечения;sensor_danger"},
    {T, "wand;scroll;dangersensor"},
    {Z, "4;8;12"},
    {T, "oak_wood;leather_hard;iron"},
    {Z, "4"},
    {I, "51;52;53"},
    {I, "0;0;1"},
    {F, "200;40;75"},
    {F, "0.5;0.1;0.3"},
    {F, "0.5;0.3;0.4"},
    {F, "5;2;0"},
    {I, "0;0;0"},
    {F, "20;1;50"},
    {I, "1;1;2"},
    {SH, "2,5;2;1,4"},
    {B, "0;0;1"},
    {I, "5;8;0"},  // the type number of field 2
    {I, "2;1;1"},
    {F, "15;0;0"},
    {Z, "4"},
    {T, "fireball;heal_light;"},
    {Z, "4"},
    {Z, "4"},
}};

// Single samples such as {SH, "0"} and {B, "0"} serve all three records. The TextList's third
// sample is empty.
const SectionLayout kQuestItems{{
    {T, "key_crypt;amulet_seer;letter_mayor"},
    {T, "key;amulet;letter"},
    {Z, "4"},
    {T, "iron;mithril;paper"},
    {Z, "4;12;8"},
    {I, "61;62;63"},
    {I, "0;0;0"},
    {F, "0;500;0"},
    {F, "0.2;0.1;0.05"},
    {F, "0.2;0.2;0.1"},
    {F, "0;3;0"},
    {I, "0;1;0"},
    {F, "1000;1000;10"},
    {I, "0;0;0"},
    {SH, "0"},
    {B, "0"},
    {I, "101;102;103"},
    {TL, "zone1,zone3;zone2;"},
}};

// Three records; each numeric field has one sample per record, and no field cycles except the
// shared {Z, "4"}.
const SectionLayout kLootItems{{
    {T, "gold_ring;железная_руда;blueprint_sword"},
    {T, "treasure;material;instruction"},
    {Z, "4;8;4"},
    {T, "gold;iron;paper"},
    {Z, "4"},
    {I, "71;72;73"},
    {I, "0;1;0"},
    {F, "250;12;180"},
    {F, "0.05;2;0.1"},
    {F, "0.1;0.5;0.2"},
    {F, "0;0;0"},
    {I, "0;0;0"},
    {F, "500;100;10"},
    {I, "0;0;0"},
    {SH, "3;6;1,2"},
    {B, "0;0;0"},
    {I, "0;1;2"},  // the type number of field 2
    {I, "0;3;1"},
    {I, "1;0;2"},
}};

// Five records; the TextList samples are comma-separated names, one list per record.
const SectionLayout kSkills{{
    {T, "melee;archery;elemental;sense;astral"},
    {T, "MEL;ARC;ELE;SEN;AST"},
    {I, "1;2;3;4;5"},
    {TL, "str,dex;dex;int;int,dex;int"},
}};

// 2147483647 is the largest 32-bit integer, so IntField's narrowing keeps it unchanged.
const SectionLayout kPerks{{
    {T, "blade_master;eagle_eye;fire_lord;inner_sight"},
    {T, "BLM;EGE;FRL;INS"},
    {I, "11;12;13;14"},
    {T, "blademaster;eagleeye;firelord;innersight"},
    {T, "melee;archery;elemental;none"},
    {I, "0;1;3;2147483647"},  // the skill number of field 5
    {Z, "4"},
    {I, "2;2;3;1"},
    {F, "12;8;6;5"},
    {F, "8;12;6;5"},
    {F, "5;6;14;10"},
    {I, "2;2;3;1"},
    {I, "1;2;3;4"},
    {I, "1;1;2;1"},
    {I, "5;3;10;0"},
    {B, "1;1;0;0"},
    {I, "0;0;0;0"},
}};

// Within a Sounds field, ';' separates records, '+' separates sounds and '|' separates the parts
// of a sound. An empty sample gives a record an empty list. The last field has repeat 31: its
// samples are written 31 times, taking tags 6 to 36. Only record 0 has a sound there, because
// "ok;;" leaves records 1 and 2 empty.
const SectionLayout kAnswers{{
    {T, "male_warrior;female_archer;old_mage"},
    {SN, "acks\\male1\\select1.wav|0|Слушаю.|sel1+acks\\male1\\select2.wav|0|Да?|sel2;"
         "acks\\female1\\select1.wav|0|Я здесь.|sel1;"
         "acks\\mage\\select1.wav|1|Что угодно?|sel1+acks\\mage\\select2.wav|0|Hmm?|sel2"
         "+acks\\mage\\select3.wav|0|Говори.|sel3"},
    {SN, "acks\\male1\\move1.wav|0|Иду.|mov1;acks\\female1\\move1.wav|0|On my way.|mov1;"},
    {SN, "acks\\male1\\attack1.wav|2|В атаку!|att1;acks\\female1\\attack1.wav|2|Огонь!|att1;"
         "acks\\mage\\attack1.wav|2|Сгинь!|att1"},
    // The second record's cast voice has a text of 200 bytes: its elements
    // need the 4-byte length.
    {SN, ";acks\\female1\\cast1.wav|0|Я долго шёл по этой дороге, через леса и болота, мимо сгоревших деревень и старых курганов, и теперь скажу тебе одно: стрела не знает жалости, а лук мой не знает промаха. Веди меня, и я не подведу!!!!|cst1;acks\\mage\\cast1.wav|0|Силы стихий!|cst1"},
    {SN, "acks\\common\\ok.wav|0|Хорошо.|ok;;", nullptr, 31},
}};

// The repeat-2 field takes tags 4 and 5, so the last field gets tag 6. The beast's sound "||" has
// an empty text.
const SectionLayout kCryes{{
    {T, "guard_cry;bandit_cry;beast_cry"},
    {SN, "cryes\\guard\\alarm.wav|0|Тревога!|agr1;cryes\\bandit\\alarm.wav|0|Бей его!|agr1;"
         "cryes\\beast\\growl.wav|0||agr1"},
    {SN, "cryes\\guard\\who.wav|0|Кто здесь?|sus1;;"},
    {SN, ";cryes\\bandit\\kill.wav|0|Готов.|kil1;", nullptr, 2},
    {SN, "cryes\\guard\\again.wav|0|Опять ты!|inag1;;"},
}};

// Record 1 of the talk field joins two sounds with '+', so its list has two elements tagged 1.
const SectionLayout kOthers{{
    {T, "villager_talk;merchant_talk;child_talk"},
    {SN, "others\\villager\\talk1.wav|0|Добрый день.|tlk1;"
         "others\\merchant\\talk1.wav|0|Лучший товар!|tlk1+others\\merchant\\talk2.wav|0|Buy!|tlk2;"
         "others\\child\\talk1.wav|0|Привет!|tlk1"},
    {SN, "others\\villager\\rest.wav|0|Устал...|rst1;;"},
}};

// Prints: opacity, then lifetime and fade-out time, stored as 15 times
// the seconds shown.
const SectionLayout kBloodPrints{{
    {T, "grass;sand;snow;stone"},
    {G, "0.8|150|45;0.9|225|60;1|300|90;0.7|120|30", "f1 i2 i3"},
    {G, "0.5|75|30;0.6|90|30;0.8|150|45;0.4|60|15", "f1 i2 i3"},
}};

// Each group uses the parts "f1 i2 i3". Example: record 0 of the first group, "0.6|90|30", gives
// float 0.6 tagged 1, integer 90 tagged 2 and integer 30 tagged 3.
const SectionLayout kFootPrints{{
    {T, "grass;sand;snow;mud"},
    {G, "0.6|90|30;0.7|180|45;0.9|450|90;0.8|300|60", "f1 i2 i3"},
    {G, "0.3|45|15;0.2|30|15;0.5|150|45;0.6|150|30", "f1 i2 i3"},
    {G, "0.5|60|15;0.5|60|15;0.5|60|15;0.5|60|15", "f1 i2 i3"},
}};

// Three records, one group sample each, in the same three-part form as the other prints.
const SectionLayout kFirePrints{{
    {T, "grass;wood;stone"},
    {G, "1|600|150;1|900|300;0.7|150|45", "f1 i2 i3"},
    {G, "0.8|300|75;0.9|450|150;0.5|75|30", "f1 i2 i3"},
}};

// The Floats field holds four words per record, negatives included. The Lever sample "gate|..."
// gives the name "gate" padded to 24 bytes, then the zero-terminated text.
const SectionLayout kLevers{{
    {T, "lever_gate;lever_bridge;lever_trap"},
    {FS, "1.5 2 3.5 4;10 12.5 11 12.5;-3 7 -2.5 7"},
    {I, "0;1;0"},
    {F, "1;1.2;0.8"},
    {I, "16;31;46"},  // switch time in fifteenths of a second, plus one
    {T, "metal;wood;stone"},
    {T, "sfx\\levers\\gate.wav;sfx\\levers\\bridge.wav;sfx\\levers\\trap.wav"},
    {LV, "gate|Открывает северные ворота;bridge|Lowers the drawbridge;trap|Взводит ловушку"},
}};

// Unused quest numbers are held by quests named "dummy", which may repeat.
const SectionLayout kQuests{{
    {T, "intro;find_amulet;dummy;crypt_key;dummy"},
    {F, "100;250;0;400;0"},
    {Z, "8"},
    {I, "1;2;0;3;0"},
    {T, "Вступительный квест;Найти амулет провидца;Заглушка;Ключ от склепа;Заглушка"},
    {F, "50;120;0;200;0"},
    {I, "1;2;3;4;5"},  // the record number, as the editor checks
    {Z, "4"},
}};

// {TL, ";;"} gives all three records an empty list, because SampleCount counts three samples.
const SectionLayout kBriefings{{
    {T, "brief_intro;brief_amulet;brief_crypt"},
    {Z, "4"},
    {F, "20;0;75"},
    {TL, "sword_long,helm_iron;scroll_heal;"},
    {T, "Начало пути;Амулет у ведьмы;Склеп за рекой"},
    {TL, ";amulet_seer;key_crypt"},
    {TL, "find_amulet;crypt_key;"},
    {TL, ";;"},
    {TL, "zone1;zone2,zone3;zone3"},
    {TL, ";;"},
    {I, "0;1;2"},
}};

// The Code4 samples are passed to PadCode4 as they stand, whether they have one letter or four.
// The Bytes field gives five bytes per record, and the Shops field's comma lists are ORed into one
// word.
const SectionLayout kSpellPrototypes{{
    {T, "fireball;heal_light;sense_life;astral_shield"},
    {T, "FBL;HLL;SLF;ASH"},
    {T, "missile;touch;area;self"},
    {F, "200;80;120;300"},
    {I, "0;2;1;2"},  // a school of the editor's list
    {F, "10;5;4;15"},
    {I, "2;1;1;3"},
    {F, "1.5;1;1;1"},
    {F, "25;2;30;0"},
    {F, "3;0;15;0"},
    {F, "20;15;1;0.5"},
    {C4, "E;F;A;S"},
    {I, "1;1;0;1"},
    {I, "0;0;450;900"},
    {I, "2;1;1;2"},
    {I, "0;0;1;0"},
    {CL, "rng,dmg;hl;sl,area;"},
    {CL, ";;;shld"},
    {I, "81;82;83;84"},
    {I, "0;0;0;0"},
    {B, "1 0 1 1 0;0 0 0 1 0;1 1 1 0 1;0 0 0 1 1"},
    {I, "2;1;2;3"},
    {SH, "8;8,9;9;8,10"},
    {F, "0;0;0;0"},
    {F, "1;1;1;1"},
    {F, "0.5;0;0;0"},
    {F, "0;0;0;0"},
    {F, "0;0;0.25;0"},
}};

// {F, "-3"}: ParseFloat accepts the sign, so negative floats are stored as they are.
const SectionLayout kSpellModifiers{{
    {T, "range_plus;targets_plus;area_wide;mana_saver"},
    {C4, "RNG+;TGT+;AREA;MANA"},
    {F, "50;80;120;150"},
    {I, "0;1;2;5"},  // a modifier type of the editor's list
    {F, "2;4;5;-3"},
    {F, "1.5;1;2;0.75"},
    {I, "1;2;2;3"},
    {T, "magic;magic;temple;magic"},
    {SH, "8;8;9;8,10"},
}};

// S_Spells, S_Armors and S_Weapons: a prototype with the modifiers it
// requires and those it may take. A prototype may be attached more than
// once (fireball twice in S_Spells).
const SectionLayout kSpellSpells{{
    {T, "fireball;heal_light;fireball"},
    {TL, "rng+,tgt+;mana;"},
    {TL, "area;;rng+"},
    {T, "1;2;3"},
    {SH, "8;9;8,9"},
}};

// The fourth field is a Text kind, so "2", "1" and "1" are stored as zero-terminated texts, not
// integers; {SH, "0"} is record 2's shop value.
const SectionLayout kSpellArmors{{
    {T, "astral_shield;heal_light;sense_life"},
    {TL, "mana;;"},
    {TL, ";rng+;area"},
    {T, "2;1;1"},
    {SH, "10;9;0"},
}};

// The same five-field form as the other two attachment sections; an empty TextList sample gives
// that record an empty list.
const SectionLayout kSpellWeapons{{
    {T, "fireball;sense_life;astral_shield"},
    {TL, "tgt+;;mana"},
    {TL, "rng+,area;mana;"},
    {T, "3;1;2"},
    {SH, "8,10;0;10"},
}};

// {I, "-1"}: negative samples go through ParseInt and the 32-bit narrowing with their sign kept.
const SectionLayout kHitLocations{{
    {T, "head;torso;arm;leg"},
    {FS, "1.5 1.2 2 1 1 1 1.2;1 1 1 1 1 1 1;0.8 0.9 0.9 1 1 1 0.9;0.8 0.8 1 1 1 1 0.9"},
    {FS, "2 2 2 1.5 1.5 1.5 2;1 1 1 1 1 1 1;0.5 0.5 0.5 0.5 0.5 0.5 0.5;0.6 0.6 0.6 0.6 0.6 0.6 0.6"},
    {I, "1;2;3;4"},
    {I, "-1;0;0;1"},
}};

// Race models keep six hit locations as a text, an integer and two floats
// tagged 0 to 3, and sixteen step sounds as a list.
const SectionLayout kRaceModels{{
    {T, "human_male;orc_warrior;wolf_grey"},
    {I, "50;51;52"},  // a race type of the editor's list
    {F, "0.1;0.2;0.3"},
    {F, "0.05;0.02;0"},
    {I, "1;2;0"},
    {I, "0;0;1"},
    {F, "120;100;200"},
    {FS, "6 2.5 1.5 0.8;6.5 2.5 1.2 0.6;9 3 2 0"},
    {F, "1.2;1.5;1"},
    {I, "1;2;3"},
    {I, "1;2;3"},
    {FS, "1 1 1 0 0 0 0;1.2 1.2 1.3 0 0 0 0;1.5 1 0.5 0 0 0 0"},
    {G, "head|0|5|40;head|0|7|50;head|0|3|30", "t0 i1 f2 f3"},
    {G, "torso|1|40|100;torso|1|50|130;torso|1|20|80", "t0 i1 f2 f3"},
    {G, "arm|2|6|40;arm|2|8|50;leg|2|6|30", "t0 i1 f2 f3"},
    {G, "arm|3|6|40;arm|3|8|50;leg|3|6|30", "t0 i1 f2 f3"},
    {G, "leg|4|10|60;leg|4|12|70;leg|4|6|30", "t0 i1 f2 f3"},
    {G, "leg|5|10|60;leg|5|12|70;leg|5|6|30", "t0 i1 f2 f3"},
    {T, "human;orc;wolf"},
    {TL, "human_body,human_head;orc_body,orc_head;wolf_fur"},
    {TL, "human_hair;;wolf_fur2"},
    {F, "0.5;-0.2;0.15"},  // shown negated; a stored 0 would come back as -0
    {T, "sfx\\units\\human\\;sfx\\units\\orc\\;sfx\\units\\wolf\\"},
    {TL, "st_grass,st_ground,st_stone,st_sand,st_rock,st_field,st_water,st_road,"
         "st_unknown,st_snow,st_ice,st_drygrass,st_snowballs,st_lava,st_swamp,st_highrock"},
    {FS, "1 1 1 1 1 1;1.1 0.9 1 1 1 1.2;1.3 1 1 0.8 1 1"},
    {I, "10;20;30"},
    {I, "50;60;80"},
    {FS, "0 0 0 0 0 0 0;0.1 0.1 0.1 0 0 0 0;0 0 0.1 0 0 0 0"},
    {I, "0;0;1"},
    {I, "0;1;0"},
    {I, "0;1;-1"},  // shown plus one
    {I, "2;2;4"},
    {T, "skin_human;skin_orc;skin_wolf"},
    {B, "1;0;1"},
    {F, "1.8;2;0.9"},
    {I, "0;0;0"},
    {I, "0;0;0"},
    {I, "0;0;0"},
    {I, "0;1;0"},
}};

// Monster prototypes keep their loot as a float, an integer and two floats
// tagged 0 to 3; field 21 holds the spread of the damage.
const SectionLayout kMonsters{{
    {T, "goblin_scout;skeleton_guard;troll_cave"},
    {T, "orc_warrior;human_male;orc_warrior"},
    {I, "0;1;0"},
    {I, "3;7;5"},
    {I, "1;0;2"},
    {F, "0.9;1;1.4"},
    {F, "0.9;1;1.4"},
    {F, "0.8;1;1.5"},
    {T, "1;0;1"},
    {F, "40;60;300"},
    {F, "0;10;0"},
    {F, "0.1;0.2;0.3"},
    {F, "4;3;2"},
    {F, "1.2;1;0.8"},
    {F, "1.5;1.8;2.5"},
    {F, "0.5;0.6;0.7"},
    {F, "0.2;0.4;0.1"},
    {F, "2;4;8"},
    {I, "2;0;16"},  // a weapon type of the editor's list
    {F, "3;5;12"},
    {F, "4;5;10"},
    {F, "10;20;40"},
    {F, "30;0;0"},
    {F, "0;0;5"},
    {F, "60;40;30"},
    {FS, "20 10 5 15 10 5;15 0 20 10 0 0;12 5 5 10 20 15"},
    {FS, "10 5 3 8 5 2;8 0 10 5 0 0;6 3 3 5 10 8"},
    {G, "0.5|1|10|30;0.3|2|5|15;0.8|4|50|120", "f0 i1 f2 f3"},
    {G, "0.05|8|1|1;0.1|16|1|2;0.2|32|1|3", "f0 i1 f2 f3"},
    {TL, "gold_ring;iron_ore,gold_ring;"},
    {FS, "0 0 0;0 10 0;5 0 0"},
    {TL, ";;fireball"},
    {TL, "helm_iron;plate_steel,helm_iron;"},
    {T, "dagger_thief;sword_long;"},
    {F, "1;1;1.5"},
    {F, "0;0;0"},
    {F, "0.1;0.1;0.2"},
    {F, "3;3;5"},
    {F, "1.5;1.7;2.5"},
    {I, "2;0;8"},
    {F, "0;0;0"},
    {I, "2;5;12"},
    {T, ";;"},
    {F, "50;120;900"},
}};

// {B, "0;1;255"}: 255 is the largest value that keeps its bits under the 0xFF mask. The other
// Bytes fields give three and eight bytes per record.
const SectionLayout kNpcs{{
    {T, "merchant_olaf;guard_captain;witch_marta"},
    {Z, "4"},
    {F, "500;2000;3500"},
    {F, "8;15;6"},
    {F, "9;10;8"},
    {F, "12;6;16"},
    {B, "10 0 5;2 0 0;0 5 12"},
    {B, "1 0 0 0 2 0 1 3;9 4 2 0 0 0 1 6;0 0 0 8 10 5 3 4"},
    {TL, ";blade_master;fire_lord,inner_sight"},
    {TL, "dagger_thief;sword_long;"},
    {TL, "scroll_heal;;wand_fire"},
    {TL, ";;fireball,sense_life"},
    {F, "0;100;50"},
    {I, "1500;200;800"},
    {B, "0;1;255"},
}};

}  // namespace

const std::vector<DatabaseLayout>& DemoLayouts() {
  // The vector is built on the first call and then shared for the rest of the run. The order of
  // databases sets the file order, and the order of sections sets their tags 1..N and the numbered
  // template folders.
  static const std::vector<DatabaseLayout> layouts{
      {"items.idb", true, {kMaterials, kWeapons, kArmors, kQuickItems, kQuestItems, kLootItems}},
      {"perks.pdb", true, {kSkills, kPerks}},
      {"acks.db", false, {kAnswers, kCryes, kOthers}},
      {"prints.db", true, {kBloodPrints, kFootPrints, kFirePrints}},
      {"levers.ldb", true, {kLevers}},
      {"quests.qdb", false, {kQuests, kBriefings}},
      {"spells.sdb", true, {kSpellPrototypes, kSpellModifiers, kSpellSpells, kSpellArmors, kSpellWeapons}},
      {"units.udb", true, {kHitLocations, kRaceModels, kMonsters, kNpcs}},
  };
  return layouts;
}

std::size_t SampleCount(const char* samples) {
  std::size_t n = 1;
  // The count is the number of ';' plus one, so "" gives 1 and "a;;" gives 3; the count is never
  // 0.
  for (const char* p = samples; *p; ++p) n += *p == ';';
  return n;
}

std::string SampleOf(const char* samples, std::size_t r) {
  std::string_view rest(samples);
  // r wraps around the sample count. Example: "8;4" with r = 3 gives k = 1, so the result is "4".
  std::size_t k = r % SampleCount(samples);
  // k is below the count, so each step still finds a ';' to skip past.
  for (; k > 0; --k) rest.remove_prefix(rest.find(';') + 1);
  // For the last sample, find returns npos, and substr takes the rest of the string.
  return std::string(rest.substr(0, rest.find(';')));
}

}  // namespace didevu::demo
