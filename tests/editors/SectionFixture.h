// A section editor without a window on a small source tree: one record put
// in place, the section loaded, the record shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Fixture.h"
#include "editors/SectionEditor.h"

namespace didevu::test {

class SectionFixture : public ::testing::Test {
 protected:
  SectionEditor& Open(const SectionSchema& schema) {
    editor = std::make_unique<SectionEditor>(schema, nullptr, tree.settings, prompts, dialogs);
    EXPECT_TRUE(editor->FormShow());
    return *editor;
  }
  // Puts record 1 of the section and shows it.
  SectionEditor& Load(const SectionSchema& schema, const std::string& db, int section,
                      const std::string& record) {
    tree.PutRecord(db, section, 1, record);
    SectionEditor& e = Open(schema);
    e.FilesBoxClick(0);
    return e;
  }
  std::string Saved(const std::string& db, int section) { return tree.RecordBytes(db, section, 1); }

  TempTree tree;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
  std::unique_ptr<SectionEditor> editor;
};

}  // namespace didevu::test
