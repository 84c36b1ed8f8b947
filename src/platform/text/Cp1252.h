#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page in which INI, log, exchange and decay files travel to and
// from Windows installations. Bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// decode to the control character of the same code, so every byte survives a round trip;
// characters outside the code page encode as '?'.
namespace Cp1252 {
QString decode(QByteArrayView bytes);
QByteArray encode(const QString& text);
// The byte of one character, or -1 when the code page has none.
int byteOf(QChar c);
QChar charOf(unsigned char byte);
}
