// levers.ldb: levers placed in the world.
#include "editors/sections/SchemaRows.h"
#include "editors/sections/Sections.h"

namespace didevu::sections {
namespace {
using namespace schema;

constexpr std::string_view kNameTooLong =
    "Выделенное поле имеет неправильный формат - оно не должно быть длинее 24 символов.";

constexpr RowSpec kRows[] = {
    Row("Name", 1, Whole(), K::Text),
    Row("Place1 (1)", 2, BytesAt(0), K::Float32),
    Row("Place1 (2)", 2, BytesAt(4), K::Float32),
    Row("Place2 (1)", 2, BytesAt(8), K::Float32),
    Row("Place2 (2)", 2, BytesAt(12), K::Float32),
    // Kept whole as loaded; written back as exactly 4 bytes.
    ButtonRow("Unknown1 (UnsLong - предп)", 3, Whole(), K::RawInt32),
    Row("Scale", 4, BytesAt(0), K::Float32),
    Row("Switch Time", 5, BytesAt(0), K::SwitchTime),
    Row("Material", 6, Whole(), K::Text),
    Row("Switch Sound", 7, Whole(), K::Text),
    // The description field: the name padded with blanks to 24 characters,
    // then at once the description and one zero byte.
    PaddedNameRow("Lever Description (Name)", 8, 24, kNameTooLong),
    Row("Lever Description (Desc)", 8, TailFrom(24), K::Text),
};

}  // namespace

const SectionSchema kLevers{"Levers.ldb", "levers", 1, MaskRule::Unique, kRows};

}  // namespace didevu::sections
