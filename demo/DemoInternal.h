// Pieces the demo writers share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Conversions.h"
#include "demo/Demo.h"
#include "demo/DemoLayouts.h"

namespace didevu::demo {

// UTF-8 to CP1251; the demo's own texts always fit.
std::string Cp1251(std::string_view utf8);

Bytes EncodeField(const FieldLayout& field, std::string_view value);
std::size_t RecordCount(const SectionLayout& section);
std::string MaskOf(const SectionLayout& section, std::size_t r);
// Record r of a section as a record file holds it; with maskOverride, field
// 1 holds that text instead of the sample.
Bytes Record(const SectionLayout& section, std::size_t r, const std::string* maskOverride);

// Writes each file under folder, creating the folders it needs.
bool WriteFiles(const std::string& folder, const std::vector<DemoFile>& files);

}  // namespace didevu::demo
