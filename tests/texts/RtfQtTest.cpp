/*
 * Tests conversion between rtf::Document and QTextDocument, with one block per paragraph, and RTF
 * loading and saving through a QTextDocument.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "QtTestApp.h"
#include "texts/RtfQt.h"

using namespace didevu::rtf;

TEST(RtfQt, DocumentSurvivesTheEditorsTextDocument) {
  didevu::testing::EnsureQApplication();
  Document d;
  CharFormat plain;
  CharFormat fancy;
  fancy.bold = fancy.italic = fancy.underline = fancy.strike = true;
  fancy.halfPoints = 30;
  fancy.color = 0xAA0011;
  fancy.font = "Arial";
  d.paragraphs.push_back({Align::Left, {{"Привет ", plain}, {"мир", fancy}}});
  d.paragraphs.push_back({Align::Center, {{"a\tb\u2028c", plain}}});
  // An empty paragraph must still become its own block, which makes four blocks.
  d.paragraphs.push_back({Align::Right, {}});
  d.paragraphs.push_back({Align::Justify, {{"☺ end", fancy}}});

  QTextDocument qt;
  ToQTextDocument(d, qt);
  EXPECT_EQ(qt.blockCount(), 4);
  EXPECT_EQ(qt.begin().text(), QString::fromUtf8("Привет мир"));
  // The conversion back restores runs, formats, alignments, the tab and the line separator
  // exactly.
  EXPECT_EQ(FromQTextDocument(qt), d);

  // And through RTF bytes both ways.
  QTextDocument again;
  LoadRtf(SaveRtf(qt), again);
  EXPECT_EQ(FromQTextDocument(again), d);
}

TEST(RtfQt, LineFeedsInsideARunStayInTheParagraph) {
  didevu::testing::EnsureQApplication();
  QTextDocument qt;
  LoadRtf("{\\rtf1 a\\u10?b\\par}", qt);
  EXPECT_EQ(qt.blockCount(), 1);
}
