// Unpacking an archive beside itself and packing a folder into the archive
// it belongs to, through the archive tool: what the text editor's unpack
// and pack buttons do when no option dialog is given to them.
#pragma once

#include <string>

namespace didevu {

class ArchiveTool;

// Extracts the archive into its unpack folder (created when missing);
// returns that folder, or empty when it could not be made.
std::string UnpackInPlace(ArchiveTool& tool, const std::string& archive);
// Packs the folder into the archive it belongs to; returns the archive,
// or empty when the tool left none.
std::string PackInPlace(ArchiveTool& tool, const std::string& folder);

}  // namespace didevu
