#include "core/Password.h"

#include "platform/text/Cp1252.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const QString kHashPrefix = QStringLiteral("SHA256$");

// The substitution rotates the printable characters '!' to '~' by half their range and
// leaves every other code alone, so a scrambled password never holds a blank, a NUL or a
// line break that an INI line would lose. It is its own inverse.
QChar substitute(QChar c)
{
    const int code = Cp1252::byteOf(c);
    if (code >= 33 && code <= 126)
        return QChar(33 + (code - 33 + 47) % 94);
    return c;
}

QString substituteAll(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        result.append(substitute(c));
    return result;
}

QByteArray digest(const QByteArray& salt, const QString& password)
{
    return QCryptographicHash::hash(salt + password.toUpper().toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

QString ScramblePassword(const QString& text)
{
    return substituteAll(text);
}

QString UnscramblePassword(const QString& text)
{
    return substituteAll(text);
}

QString HashPassword(const QString& password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return kHashPrefix + QString::fromLatin1(salt.toHex()) + QLatin1Char('$')
        + QString::fromLatin1(digest(salt, password).toHex());
}

bool IsPasswordHash(const QString& stored)
{
    static const QRegularExpression form(QStringLiteral("^SHA256\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
    return form.match(stored).hasMatch();
}

bool PasswordMatchesHash(const QString& password, const QString& hash)
{
    if (!IsPasswordHash(hash))
        return false;
    const QStringList parts = hash.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromHex(parts.at(1).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(2).toLatin1());
    return digest(salt, password) == expected;
}
