#pragma once

#include <QDataStream>

struct DrawOp;

// The stream version of report documents and of the pages a document holds packed.
inline constexpr auto kReportStreamVersion = QDataStream::Qt_6_0;

// How a drawing operation is written in a report document. Reading checks every value a page
// can hold and marks the stream corrupt when one is out of range.
QDataStream& operator<<(QDataStream& out, const DrawOp& op);
QDataStream& operator>>(QDataStream& in, DrawOp& op);
