// Between the neutral formatted text of the RTF reader and writer and the
// QTextDocument that the editor shows.
#pragma once

#include <string>
#include <string_view>

#include "texts/RtfDocument.h"

class QTextDocument;

namespace didevu::rtf {

// Replaces the document's content.
void ToQTextDocument(const Document& doc, QTextDocument& target);
Document FromQTextDocument(const QTextDocument& source);

// Shorthands for the editor: RTF bytes into a document and back.
void LoadRtf(std::string_view rtf, QTextDocument& target);
std::string SaveRtf(const QTextDocument& source);

}  // namespace didevu::rtf
