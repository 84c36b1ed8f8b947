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

// The most an operation's text and picture may hold as they are read: a rich-text operation's
// text, any other's, and the picture. A control's and a font's name are held to their own.
struct OperationLimits {
    qsizetype richText;
    qsizetype text;
    qsizetype picture;
};

// The lengths that the stream states for an operation's strings: characters, and bytes for the
// picture. A string after the first that passed its limit is not read, and given as 0.
struct OperationLengths {
    qsizetype name = 0;
    qsizetype text = 0;
    qsizetype fontName = 0;
    qsizetype picture = 0;
};

// Reads an operation as operator>> does, each string only when it holds no more than its limit:
// a longer one is left unread and the stream marked corrupt. Gives the lengths the stream states,
// so that the caller can say which ceiling was passed. The stream is a QDataStream, or a
// ContentReader, which reads a file's content as one does.
template <typename Stream>
Stream& readDrawOp(Stream& in, DrawOp& op, const OperationLimits& limits, OperationLengths& lengths);

// Reads a string as QDataStream writes it, when the length it states is at most most
// characters; a longer one is left unread and the stream marked corrupt. Gives the length stated.
template <typename Stream>
Stream& readBoundedText(Stream& in, QString& text, qsizetype most, qsizetype& length);
