// acks.db: the voices of units. Apart from the name (the mask), every row
// is a sound list kept whole in its own raw store, with its own "..."
// button that opens the sound list editor on the field.
#include "editors/sections/SchemaRows.h"
#include "editors/sections/Sections.h"

namespace didevu::sections {
namespace {
using namespace schema;

constexpr RowSpec Sound(std::string_view name, int field) {
  return ButtonRow(name, field, Whole(), K::SoundList);
}

constexpr RowSpec kAnswersRows[] = {
    Row("Name", 1, Whole(), K::Text),
    Sound("SelectVoice", 2),    Sound("MoveVoice", 3),      Sound("AttackVoice", 4),
    Sound("CastVoice", 5),      Sound("LootVoice", 6),      Sound("UseObjVoice", 7),
    Sound("StealVoice", 8),     Sound("FollowVoice", 9),    Sound("UsePotVoice", 10),
    Sound("ChPosVoice", 11),    Sound("NoWayVoice", 12),    Sound("CntChPosVoice", 13),
    Sound("NoPathVoice", 14),   Sound("CantCastVoice", 15), Sound("CantTeleVoice", 16),
    Sound("SkiFailVoice", 17),  Sound("NoTargetVoice", 18), Sound("ComplSpVoice", 19),
    Sound("DecToAttVoice", 20), Sound("OutStamVoice", 21),  Sound("ArmCripVoice", 22),
    Sound("LegCripVoice", 23),  Sound("BoredVoice", 24),    Sound("Unknown1", 25),
    Sound("OverloadVoice", 26), Sound("InjuredVoice", 27),  Sound("BigAttVoice", 28),
    Sound("ArmorCriVoice", 29), Sound("WeapCripVoice", 30), Sound("AttInDefVoice", 31),
    Sound("WaitFollVoice", 32), Sound("ScenarioVoice", 33), Sound("StealEmpVoice", 34),
    Sound("ShopYesVoice", 35),  Sound("ShopNoVoice", 36),
};

constexpr RowSpec kCryesRows[] = {
    Row("Name", 1, Whole(), K::Text), Sound("AgressVoice", 2), Sound("SuspectVoice", 3),
    Sound("KillVoice", 4),            Sound("RestVoice", 5),   Sound("InAgressVoice", 6),
};

constexpr RowSpec kOthersRows[] = {
    Row("Name", 1, Whole(), K::Text),
    Sound("TalkVoice", 2),
    Sound("RestVoice", 3),
};

}  // namespace

const SectionSchema kAnswers{"Acks.db : Answers", "acks", 1, MaskRule::Unique, kAnswersRows};
const SectionSchema kCryes{"Acks.db : Cryes", "acks", 2, MaskRule::Unique, kCryesRows};
const SectionSchema kOthers{"Acks.db : Others", "acks", 3, MaskRule::Unique, kOthersRows};

}  // namespace didevu::sections
