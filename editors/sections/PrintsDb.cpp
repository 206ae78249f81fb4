// prints.db: traces on the ground. Each phase field holds three elements:
// an opacity and two times stored as fifteen times the value shown.
#include "editors/sections/SchemaRows.h"
#include "editors/sections/Sections.h"

namespace didevu::sections {
namespace {
using namespace schema;

constexpr RowSpec kRows[] = {
    Row("TerrainType", 1, Whole(), K::Text),
    Row("Clear Weather Opacity", 2, ElementAt(1, 1), K::Float32),
    Row("Clear Weather Lifetime", 2, ElementAt(2, 2), K::Time15),
    Row("Clear Weather Fadeout", 2, ElementAt(3, 3), K::Time15),
    Row("Weather Precipitation Opacity", 3, ElementAt(1, 1), K::Float32),
    Row("Weather Precipitation Lifetime", 3, ElementAt(2, 2), K::Time15),
    Row("Weather Precipitation Fadeout", 3, ElementAt(3, 3), K::Time15),
    // Foot prints only.
    Row("Unknown1 Opacity", 4, ElementAt(1, 1), K::Float32),
    Row("Unknown1 Lifetime", 4, ElementAt(2, 2), K::Time15),
    Row("Unknown1 Fadeout", 4, ElementAt(3, 3), K::Time15),
};

}  // namespace

const SectionSchema kBloodPrints{"Prints.db : Blood Prints", "prints", 1, MaskRule::Unique,
                                 std::span(kRows, 7)};
const SectionSchema kFootPrints{"Prints.db : Foot Prints", "prints", 2, MaskRule::Unique,
                                std::span(kRows, 10)};
const SectionSchema kFirePrints{"Prints.db : Fire Prints", "prints", 3, MaskRule::Unique,
                                std::span(kRows, 7)};

}  // namespace didevu::sections
