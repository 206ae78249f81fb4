// Reading every record of a section folder the way the editor lists them
// (0000001.zap, 0000002.zap, ... up to the first missing number) into the
// grid the editor shows, without writing anything and without a message
// box: a record that cannot be read is counted and skipped.
#pragma once

#include <functional>
#include <string>

#include "core/ZapisBaziDm.h"
#include "editors/RecordGrid.h"
#include "editors/SectionSchema.h"

namespace didevu {

// The folder of a section under a source root, ending with the delimiter.
std::string SectionFolderOf(const std::string& sourceRoot, const SectionSchema& schema);

// record: 1-based; the grid is filled by LoadRows, with the rows `wanted`
// (empty: all) and the cache, when given. Returns the number of record files that could not be read.
using RecordVisitor = std::function<void(int record, const std::string& file,
                                         TZapisBaziDm& bytes, const RecordGrid& grid)>;
int ForEachRecord(const SectionSchema& schema, const std::string& folder, const RecordVisitor& visit,
                  const std::vector<bool>& wanted = {}, ShownValueCache* cache = nullptr);

// Field 1 without its terminating zero, as the mask list shows it (CP1251).
std::string StoredMask(TZapisBaziDm& record);

}  // namespace didevu
