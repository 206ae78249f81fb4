/*
 * Carries out the command line's sounds command. OpenSoundRow opens the section with OpenSection,
 * finds the record with FindRecord, selects it through FilesBoxClick and resolves the sound row,
 * returning the session only when all of these succeed. ShowSoundRow decodes that row's raw field
 * and prints it as text or JSON; SetSoundRow reads and checks the JSON first, then writes the
 * encoded list and saves through the editor. Every failure has already been reported through the
 * prompts, so the callers only return 1.
 */
#include "sounds/SoundCli.h"

#include "core/Cp1251.h"
#include "sounds/SoundListJson.h"
#include "sounds/TASoundEditorF.h"
#include "support/FileInString.h"

namespace didevu {
namespace {

// The 1-based sound row named by number or grid name; 0 after a message.
int FindSoundRow(const SectionEditor& editor, const std::string& name, Prompts& prompts) {
  // Matches a row's name or its 1-based number, and the first match wins: "3" picks row 3 unless
  // an earlier row is named "3".
  const auto& rows = editor.Schema().rows;
  int found = 0;
  for (std::size_t r = 0; r < rows.size() && !found; ++r)
    if (rows[r].name == name || std::to_string(r + 1) == name) found = static_cast<int>(r + 1);
  if (!found) {
    prompts.Error("Нет строки " + name + " в разделе.");
    return 0;
  }
  // A row of any other kind is refused, so a field that is not a sound list is never decoded or
  // written as one.
  if (rows[found - 1].kind != RowKind::SoundList) {
    prompts.Error("Строка " + std::to_string(found) + " (" + std::string(rows[found - 1].name) +
                  ") не список звуков.");
    return 0;
  }
  return found;
}

struct SoundRow {
  std::unique_ptr<SectionSession> session;
  int row = 0;
};

SoundRow OpenSoundRow(const SectionAddress& address, const std::string& record,
                      const std::string& rowName, SectionAccess access, Prompts& prompts) {
  SoundRow target;
  auto session = OpenSection(address, prompts, access);
  if (!session) return target;
  SectionEditor& editor = *session->editor;
  const int index = FindRecord(editor, record, prompts);
  if (index < 0) return target;
  // The editor is pointed at the found record before its row is looked up and its field read or
  // written.
  editor.FilesBoxClick(index);
  target.row = FindSoundRow(editor, rowName, prompts);
  // The session is kept only when the row resolved; otherwise it is dropped and the caller sees a
  // null session.
  if (target.row) target.session = std::move(session);
  return target;
}

// The sounds the JSON file describes, each checked; nothing after a message.
std::optional<std::vector<ASoundRec>> ReadSounds(const std::string& jsonPath, Prompts& prompts) {
  TFileInString file(prompts);
  if (!file.LoadFromFile(jsonPath)) return std::nullopt;
  std::string error;
  auto values = SoundValuesFromJson(file.Data, &error);
  if (!values) {
    prompts.Error(jsonPath + ": " + error);
    return std::nullopt;
  }
  std::vector<ASoundRec> sounds(values->size());
  for (std::size_t i = 0; i < values->size(); ++i) {
    const std::string which = "Звук " + std::to_string(i + 1);
    // problem->row is 1-based, hence the -1 when naming the row in the message.
    if (auto problem = CheckSoundValues((*values)[i], &sounds[i])) {
      prompts.Error(which + ", " + std::string(kSoundRowNames[problem->row - 1]) + ": " +
                    problem->message);
      return std::nullopt;
    }
    // Each Code is compared with every earlier one, so the message names the first earlier
    // duplicate; the quoted Code is the JSON's UTF-8 text, not the CP1251 one.
    for (std::size_t j = 0; j < i; ++j) {
      if (sounds[j].Code == sounds[i].Code) {
        prompts.Error(which + ": Code \"" + (*values)[i][3] + "\" уже есть у звука " +
                      std::to_string(j + 1) + ". " + std::string(kNewMaskTakenMessage));
        return std::nullopt;
      }
    }
  }
  return sounds;
}

}  // namespace

int ShowSoundRow(const SectionAddress& address, const std::string& record, const std::string& row,
                 bool json, Prompts& prompts, std::ostream& out) {
  SoundRow target = OpenSoundRow(address, record, row, SectionAccess::ReadOnly, prompts);
  if (!target.session) return 1;
  const Bytes* bytes = target.session->editor->RawField(target.row);
  // A missing field decodes as an empty list, which prints nothing, or [] with JSON.
  const std::vector<ASoundRec> sounds = DecodeSoundList(bytes ? *bytes : Bytes());
  if (json) {
    out << SoundsToJson(sounds);
    return 0;
  }
  int position = 0;
  for (const ASoundRec& s : sounds)
    out << ++position << '\t' << EscapeControls(Cp1251ToUtf8(s.File)) << '\t' << s.Unknown1 << '\t'
        << EscapeControls(Cp1251ToUtf8(s.Text)) << '\t' << EscapeControls(Cp1251ToUtf8(s.Code))
        << '\n';
  return 0;
}

int SetSoundRow(const SectionAddress& address, const std::string& record, const std::string& row,
                const std::string& jsonPath, Prompts& prompts, std::ostream& out) {
  SoundRow target = OpenSoundRow(address, record, row, SectionAccess::ReadWrite, prompts);
  if (!target.session) return 1;
  // The JSON is read only after the record opened, and nothing is written if any sound fails.
  auto sounds = ReadSounds(jsonPath, prompts);
  if (!sounds) return 1;
  SectionEditor& editor = *target.session->editor;
  editor.SetRawField(target.row, EncodeSoundList(*sounds));
  // A failed save returns 1 without printing the file name.
  if (!editor.SaveButClick()) return 1;
  out << editor.CurFile() << '\n';
  return 0;
}

}  // namespace didevu
