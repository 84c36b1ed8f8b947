#pragma once

#include "platform/report/Document.h"

#include <QByteArray>

#include <string_view>

// A report document file as ReportDocumentFile writes one, but without its ceilings: the
// documents of hostile size that opening must refuse or hold within the memory their file
// allows. The content is deflated as it is written, so that a text of tens of millions of
// characters is held once, as the document holds it, and never expanded twice.
namespace CraftedReportDocument {

QByteArray fileOf(const Document& document);

// A document of one letter page of the operations.
Document letterPageOf(const QList<DrawOp>& ops);

// A text cell of `characters` letters in type of `points`.
DrawOp textCell(const QRect& rect, double points, qsizetype characters);

// The rich text of a notes page: words at half a point, `size` characters of RTF.
DrawOp halfPointWordsNote(qsizetype size);

// A rich-text operation of plain text in a cell `widthTwips` wide and a page's body high, in type
// of `points`.
DrawOp narrowRichTextCell(int widthTwips, double points, const QString& text);

// The patterns of the text layout's runs, by name: letters of both directions and digits after
// them, explicit embeddings and isolates, nested up to the deepest the bidirectional algorithm
// keeps, and words of 256 units whose letters change direction 99 times each. Empty for any other
// name.
QString runsPattern(const QString& name);

// The text of `characters` characters that repeats `pattern`.
QString repeatedTo(const QString& pattern, qsizetype characters);

// The UTF-16 code units as they stand: a lone surrogate half stays one.
QString codeUnits(std::u16string_view units);

}
