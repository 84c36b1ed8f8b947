#include "platform/text/StoredText.h"

#include "platform/text/Cp1252.h"

#include <algorithm>

namespace {

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at `at` (Unicode's table of well-formed byte
// sequences: no overlong form, no surrogate, nothing past U+10FFFF), or 0 when there is none.
qsizetype sequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype k) { return at + k < bytes.size() ? static_cast<unsigned char>(bytes[at + k]) : 0; };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return isContinuation(byte(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return isContinuation(byte(1), low, high) && isContinuation(byte(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(byte(1), low, high) && isContinuation(byte(2)) && isContinuation(byte(3)) ? 4 : 0;
    }
    return 0;
}

} // namespace

QString TextOfStoredBytes(QByteArrayView bytes, bool* utf8)
{
    qsizetype firstWide = 0;
    while (firstWide < bytes.size() && static_cast<unsigned char>(bytes[firstWide]) < 0x80)
        ++firstWide;
    if (utf8)
        *utf8 = true;
    if (firstWide == bytes.size())
        return QString::fromLatin1(bytes);
    // Decoded here rather than by Qt, which drops a byte-order mark at the start. No sequence
    // gives more UTF-16 units than it has bytes, so the text is written in place.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype at = 0; at < firstWide; ++at)
        *out++ = char16_t(bytes[at]);
    for (qsizetype at = firstWide; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length == 0) {
            *out++ = Cp1252::charOf(static_cast<unsigned char>(bytes[at++])).unicode();
            if (utf8)
                *utf8 = false;
            continue;
        }
        const auto byte = [&](qsizetype k) { return char32_t(static_cast<unsigned char>(bytes[at + k])); };
        char32_t code = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
        for (qsizetype k = 1; k < length; ++k)
            code = (code << 6) | (byte(k) & 0x3F);
        at += length;
        if (QChar::requiresSurrogates(code)) {
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
        } else {
            *out++ = char16_t(code);
        }
    }
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return text;
}

namespace {

// Each mix of the characters that have a Windows-1252 byte is tried up to so many of them.
constexpr qsizetype kMixedUpTo = 4;

qsizetype charactersOfTwoForms(const QString& text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80 && Cp1252::byteOf(c) >= 0; });
}

} // namespace

bool OtherStoredBytesCoverAll(const QString& text)
{
    return charactersOfTwoForms(text) <= kMixedUpTo;
}

QList<QByteArray> OtherStoredBytesOf(const QString& text)
{
    // ASCII is stored alike in both, and most texts looked up are ASCII.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return {};
    // Each character as its UTF-8 bytes, and its Windows-1252 byte where it has one beyond ASCII.
    struct Piece {
        QByteArray utf8;
        int cp1252 = -1;
    };
    QList<Piece> pieces;
    QList<qsizetype> choices;   // the pieces that have a byte of their own
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QStringView character = QStringView(text).mid(at, length);
        Piece piece{character.toUtf8(), length == 1 && text.at(at).unicode() >= 0x80 ? Cp1252::byteOf(text.at(at)) : -1};
        if (piece.cp1252 >= 0)
            choices << pieces.size();
        pieces << piece;
        at += length - 1;
    }
    if (choices.isEmpty())
        return {};
    QList<quint32> mixes;   // bit k: the k-th choice as its Windows-1252 byte
    const quint32 all = (quint32(1) << std::min(choices.size(), kMixedUpTo)) - 1;
    if (choices.size() <= kMixedUpTo)
        for (quint32 mix = 1; mix <= all; ++mix)
            mixes << mix;
    else
        mixes << ~quint32(0);
    QList<QByteArray> forms;
    for (const quint32 mix : mixes) {
        QByteArray bytes;
        for (qsizetype piece = 0, choice = 0; piece < pieces.size(); ++piece) {
            const bool chosen = choice < choices.size() && choices[choice] == piece;
            if (chosen && ((mix >> std::min<qsizetype>(choice, 31)) & 1))
                bytes.append(char(pieces[piece].cp1252));
            else
                bytes.append(pieces[piece].utf8);
            choice += chosen ? 1 : 0;
        }
        bool utf8 = true;
        if (TextOfStoredBytes(bytes, &utf8) == text && !utf8 && !forms.contains(bytes))
            forms << bytes;
    }
    return forms;
}
