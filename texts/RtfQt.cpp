/*
 * Converts between the Qt-free rtf::Document and a QTextDocument in both directions, and chains
 * these conversions with the RTF reader and writer for loading and saving. Paragraphs map to text
 * blocks carrying their alignment, and runs map to fragments carrying their character format. On
 * the way back, consecutive fragments whose formats compare equal join into one run, so no two
 * neighbouring runs in a paragraph share a format. Sizes travel as half points on the rtf side and
 * as points on the Qt side.
 */
#include "texts/RtfQt.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace didevu::rtf {
namespace {

// Left and right are absolute, so right-to-left text does not mirror them. Any value not listed
// falls to left.
Qt::Alignment ToQt(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case Align::Justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft | Qt::AlignAbsolute;
  }
}

Align FromQt(Qt::Alignment a) {
  // Justify is checked first; trailing alignment reads as Right, and everything else as Left.
  a &= Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignJustify) return Align::Justify;
  if (a & Qt::AlignHCenter) return Align::Center;
  if (a & (Qt::AlignRight | Qt::AlignTrailing)) return Align::Right;
  return Align::Left;
}

// The size is passed explicitly, so the whole string converts even past an embedded zero byte.
QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

void ToQTextDocument(const Document& doc, QTextDocument& target) {
  target.clear();
  QTextCursor cursor(&target);
  // The edit block makes all the insertions below count as one change.
  cursor.beginEditBlock();
  bool first = true;
  for (const auto& p : doc.paragraphs) {
    QTextBlockFormat bf;
    bf.setAlignment(ToQt(p.align));
    // The cleared document still has one empty block. The first paragraph takes it over by setting
    // its format, and each later paragraph inserts a new block, so the block count equals the
    // paragraph count. An empty Document still leaves one empty block.
    if (first) {
      cursor.setBlockFormat(bf);
      first = false;
    } else {
      cursor.insertBlock(bf);
    }
    for (const auto& r : p.runs) {
      QTextCharFormat cf;
      cf.setFontWeight(r.format.bold ? QFont::Bold : QFont::Normal);
      cf.setFontItalic(r.format.italic);
      cf.setFontUnderline(r.format.underline);
      cf.setFontStrikeOut(r.format.strike);
      // 24 half points become 12.0 points.
      cf.setFontPointSize(r.format.halfPoints / 2.0);
      // With no colour the foreground stays unset, and the editor's default colour applies.
      if (r.format.color) cf.setForeground(QColor(QRgb(*r.format.color)));
      if (!r.format.font.empty()) cf.setFontFamilies(QStringList{FromUtf8(r.format.font)});
      // insertText would start a new paragraph at a line feed; inside a run
      // it can only be a line break.
      QString text = FromUtf8(r.text);
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      text.replace(QLatin1Char('\r'), QChar::LineSeparator);
      cursor.insertText(text, cf);
    }
  }
  cursor.endEditBlock();
}

Document FromQTextDocument(const QTextDocument& source) {
  Document doc;
  // Fragments without a size of their own take the size of the document's default font.
  const QFont base = source.defaultFont();
  for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
    Paragraph p;
    p.align = FromQt(block.blockFormat().alignment());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      QTextCharFormat cf = frag.charFormat();
      CharFormat f;
      f.bold = cf.fontWeight() > QFont::Normal;
      f.italic = cf.fontItalic();
      f.underline = cf.fontUnderline();
      f.strike = cf.fontStrikeOut();
      double pt = cf.hasProperty(QTextFormat::FontPointSize) ? cf.fontPointSize() : base.pointSizeF();
      // A size not given in points (zero or negative) falls back to 12.
      if (pt <= 0) pt = 12;
      // The size is rounded to half points: 10.5 pt gives 21 and 0.2 pt gives 0, which the max
      // raises to 1.
      f.halfPoints = std::max(1, int(std::lround(pt * 2)));
      // Only an explicit brush counts as a colour. The mask drops alpha, so 0xFF336699 is stored
      // as 0x336699.
      if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().style() != Qt::NoBrush)
        f.color = cf.foreground().color().rgb() & 0xFFFFFF;
      QStringList families = cf.fontFamilies().toStringList();
      if (!families.isEmpty() && !families.front().isEmpty())
        f.font = families.front().toStdString();
      QString text = frag.text();
      // Embedded objects (pictures) have no text to keep.
      text.remove(QChar::ObjectReplacementCharacter);
      text.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
      // A fragment that held only embedded objects adds nothing.
      if (text.isEmpty()) continue;
      std::string utf8 = text.toStdString();
      // A fragment whose format equals the previous run's extends that run instead of starting a
      // new one.
      if (!p.runs.empty() && p.runs.back().format == f)
        p.runs.back().text += utf8;
      else
        p.runs.push_back({std::move(utf8), std::move(f)});
    }
    // Every block gives a paragraph, even an empty one, so blank lines survive.
    doc.paragraphs.push_back(std::move(p));
  }
  return doc;
}

void LoadRtf(std::string_view rtf, QTextDocument& target) { ToQTextDocument(ParseRtf(rtf), target); }

std::string SaveRtf(const QTextDocument& source) { return WriteRtf(FromQTextDocument(source)); }

}  // namespace didevu::rtf
