#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The text of a stored text's bytes as it reads best: UTF-8 wherever the bytes are well-formed
// UTF-8, and each byte that is not as its Windows-1252 character, as files converted from older
// installations hold them (a Windows-1252 'é' stored as the one byte E9). `utf8`, when given,
// tells whether every byte was UTF-8, so the text encodes back to exactly these bytes.
QString TextOfStoredBytes(QByteArrayView bytes, bool* utf8 = nullptr);

// The bytes other than its UTF-8 that a stored text reading as `text` may hold: each mix of
// UTF-8 and Windows-1252 bytes for its characters beyond ASCII that TextOfStoredBytes reads as
// exactly `text`, so a look-up by a text as it was shown finds the row that holds it as a file
// converted from an older installation does. Every mix is tried up to a few such characters;
// past them only the Windows-1252 bytes of all of them, which such a file holds.
QList<QByteArray> OtherStoredBytesOf(const QString& text);
// Whether OtherStoredBytesOf gives every form a stored text reading as `text` may take: false
// for a text of more characters beyond ASCII than its mixes are tried for, which a look-up then
// finds by the text its bytes read as (TextOfStoredBytes).
bool OtherStoredBytesCoverAll(const QString& text);
