#pragma once

#include <QDataStream>
#include <QtGlobal>

struct DrawOp;

// The stream version of report documents and of the pages a document holds packed.
inline constexpr auto kReportStreamVersion = QDataStream::Qt_6_0;

// How a drawing operation is written in a report document. Reading checks every value a page
// can hold and marks the stream corrupt when one is out of range.
QDataStream& operator<<(QDataStream& out, const DrawOp& op);
QDataStream& operator>>(QDataStream& in, DrawOp& op);

// The most characters an operation's text may hold: a rich-text operation's, and any other's.
struct TextLimits {
    qsizetype richText;
    qsizetype text;
};

// Reads an operation as operator>> does, its text only when it holds no more than its kind's
// limit: a longer one is left unread and the stream marked corrupt. Gives the length the stream
// states for the text, so that the caller can say which ceiling it passed.
QDataStream& readDrawOp(QDataStream& in, DrawOp& op, const TextLimits& limits, qsizetype& textLength);
