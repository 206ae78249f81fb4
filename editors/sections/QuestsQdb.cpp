// quests.qdb: quests and briefings (single-player only).
#include "editors/sections/SchemaRows.h"
#include "editors/sections/Sections.h"

namespace didevu::sections {
namespace {
using namespace schema;

constexpr std::string_view kRecordNumberMessage =
    "Значение этого поля должно быть равно номеру записи. В данном случае ";

constexpr RowSpec kQuestRows[] = {
    Row("Name", 1, Whole(), K::Text),
    Row("Experience", 2, BytesAt(0), K::Float32),
    ButtonRow("Unknown1", 3, Whole(), K::Raw),
    Row("Zone Numer", 4, BytesAt(0), K::Int32),
    Row("Comment", 5, Whole(), K::Text),
    Row("Money", 6, BytesAt(0), K::Float32),
    // The quest's own number: record k holds k, and loading renumbers it.
    RecordNumberRow("RecordNum", 7, BytesAt(0), 1, kRecordNumberMessage),
    ButtonRow("Unknown2", 8, Whole(), K::Raw),
};

// The list rows' names are exact: four blanks before "(LIST)" in the first,
// three in the others.
constexpr RowSpec kBriefingRows[] = {
    Row("Name", 1, Whole(), K::Text),
    ButtonRow("Unknown1", 2, Whole(), K::Raw),
    Row("Money", 3, BytesAt(0), K::Float32),
    Row("Give Items    (LIST)", 4, Whole(), K::TextList),
    Row("Comment", 5, Whole(), K::Text),
    Row("Take Items   (LIST)", 6, Whole(), K::TextList),
    Row("GiveQuests   (LIST)", 7, Whole(), K::TextList),
    Row("GiveQuests2   (LIST)", 8, Whole(), K::TextList),
    Row("OpenZones   (LIST)", 9, Whole(), K::TextList),
    Row("Unknown6   (LIST)", 10, Whole(), K::TextList),
    Row("BonusNumer", 11, BytesAt(0), K::Int32),
};

}  // namespace

const SectionSchema kQuests{"Quests.qdb : Quests", "quests", 1, MaskRule::DummyExempt,
                            kQuestRows, {7, 0}, 8};
const SectionSchema kBriefings{"Quests.qdb : Briefings", "quests", 2, MaskRule::Unique,
                               kBriefingRows, {}, 11};

}  // namespace didevu::sections
