#include "platform/ini/IniFile.h"

#include "platform/error/VsError.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/text/Cp1252.h"

#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>

#include <array>

namespace {

// Each Windows-1252 byte's character as QString::compare without regard to case and
// QString::trimmed see it, so that lines are matched and trimmed without being decoded.
struct ByteCharacters {
    std::array<char16_t, 256> folded{};
    std::array<bool, 256> space{};

    ByteCharacters()
    {
        for (int byte = 0; byte < 256; ++byte) {
            const QChar c = Cp1252::charOf(static_cast<unsigned char>(byte));
            folded[byte] = c.toCaseFolded().unicode();
            space[byte] = c.isSpace();
        }
    }
};

const ByteCharacters& byteCharacters()
{
    static const ByteCharacters characters;
    return characters;
}

QByteArrayView trimmed(QByteArrayView bytes)
{
    const std::array<bool, 256>& space = byteCharacters().space;
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && space[static_cast<unsigned char>(bytes[from])])
        ++from;
    while (to > from && space[static_cast<unsigned char>(bytes[to - 1])])
        --to;
    return bytes.sliced(from, to - from);
}

// A section or key name as it is compared: trimmed, each character case-folded as
// QString::compare with Qt::CaseInsensitive folds it.
QString foldedName(const QString& name)
{
    QString folded = name.trimmed();
    for (QChar& c : folded)
        c = c.toCaseFolded();
    return folded;
}

// Whether the bytes read as the folded name without regard to case. Windows-1252 gives one
// character of the Basic Multilingual Plane per byte, so the lengths must be equal.
bool isNamed(QByteArrayView bytes, QStringView folded)
{
    if (bytes.size() != folded.size())
        return false;
    const std::array<char16_t, 256>& byteFolded = byteCharacters().folded;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (byteFolded[static_cast<unsigned char>(bytes[i])] != folded[i].unicode())
            return false;
    return true;
}

// FNV-1a over the UTF-16 units of a folded name: a name hashes alike from the text's bytes and
// from a caller's text. Equal hashes are only candidates; the name itself decides.
constexpr quint32 kHashStart = 2166136261u;
constexpr quint32 kHashFactor = 16777619u;

quint32 nameHash(QStringView folded)
{
    quint32 hash = kHashStart;
    for (const QChar c : folded)
        hash = (hash ^ c.unicode()) * kHashFactor;
    return hash;
}

quint32 nameHash(QByteArrayView bytes)
{
    const std::array<char16_t, 256>& byteFolded = byteCharacters().folded;
    quint32 hash = kHashStart;
    for (const char byte : bytes)
        hash = (hash ^ byteFolded[static_cast<unsigned char>(byte)]) * kHashFactor;
    return hash;
}

// The name of a section line ("[name]": blanks around and within the brackets and anything
// after the closing one left out), nullopt for any other line.
std::optional<QByteArrayView> sectionLineName(QByteArrayView line)
{
    const QByteArrayView text = trimmed(line);
    if (!text.startsWith('['))
        return std::nullopt;
    const QByteArrayView inside = text.sliced(1);
    const qsizetype close = inside.indexOf(']');
    return trimmed(close < 0 ? inside : inside.first(close));
}

// Every line end (CR LF, LF or CR) made LF in place, and the last line ended too.
void endLinesWithLf(QByteArray& text)
{
    char* out = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c != '\r') {
            *out++ = c;
            continue;
        }
        *out++ = '\n';
        if (i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
    }
    text.truncate(out - text.constData());
    if (!text.isEmpty() && !text.endsWith('\n'))
        text.append('\n');
}

QString unquoted(const QString& text)
{
    if (text.size() >= 2) {
        const QChar first = text.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && text.back() == first)
            return text.mid(1, text.size() - 2);
    }
    return text;
}

QString firstLineOf(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    return text.section(lineBreak, 0, 0);
}

} // namespace

IniFile::IniFile(const QString& path)
    : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_existed = true;
    if (file.size() > kMaxFileSize)
        throw VsError(VsErrorNumber::InvalidFileFormat,
                      QStringLiteral("The settings file %1 is larger than 16 MB and cannot be read.")
                          .arg(QFileInfo(path).fileName()));
    m_text = file.readAll();
    endLinesWithLf(m_text);
}

qsizetype IniFile::startOfLineAfter(qsizetype at) const
{
    const char* const text = m_text.constData();
    while (text[at] != '\n')
        ++at;
    return at + 1;
}

qsizetype IniFile::afterLeadingBlanks(qsizetype lineStart) const
{
    const std::array<bool, 256>& space = byteCharacters().space;
    const char* const text = m_text.constData();
    qsizetype at = lineStart;
    while (text[at] != '\n' && space[static_cast<unsigned char>(text[at])])
        ++at;
    return at;
}

IniFile::Section& IniFile::section(const QString& name) const
{
    const QString folded = foldedName(name);
    for (Section& known : m_sections)
        if (known.foldedName == folded)
            return known;
    Section found;
    found.foldedName = folded;
    for (qsizetype start = 0; start < m_text.size() && found.start < 0;) {
        const qsizetype at = afterLeadingBlanks(start);
        const qsizetype next = startOfLineAfter(at);
        if (m_text.at(at) == '[' && isNamed(*sectionLineName(QByteArrayView(m_text).sliced(start, next - 1 - start)), folded))
            found.start = start;
        start = next;
    }
    m_sections.append(found);
    return m_sections.last();
}

const IniFile::Section& IniFile::withKeys(Section& section) const
{
    if (section.keysRead)
        return section;
    section.keysRead = true;
    section.end = m_text.size();
    // One pass with no call per line: a section may hold millions of short lines.
    const char* const text = m_text.constData();
    for (qsizetype start = startOfLineAfter(section.start); start < m_text.size();) {
        qsizetype at = afterLeadingBlanks(start);
        if (text[at] == '[') {
            section.end = start;
            break;
        }
        while (text[at] != '=' && text[at] != '\n')
            ++at;
        if (text[at] == '=') {
            section.keys.append({nameHash(trimmed(QByteArrayView(text + start, at - start))), qint32(start)});
            section.noteHashOf(section.keys.size() - 1);
        }
        start = startOfLineAfter(at);
    }
    return section;
}

QByteArrayView IniFile::keyName(qsizetype lineStart) const
{
    const QByteArrayView line = QByteArrayView(m_text).sliced(lineStart);
    return trimmed(line.first(line.indexOf('=')));
}

void IniFile::Section::noteHashOf(qsizetype index)
{
    const quint32 hash = keys.at(index).hash;
    const auto first = firstWithHash.constFind(hash);
    if (first == firstWithHash.cend() || *first > index)
        firstWithHash.insert(hash, qint32(index));
}

qsizetype IniFile::findKey(const Section& section, const QString& key) const
{
    const QString folded = foldedName(key);
    const quint32 hash = nameHash(folded);
    const auto first = section.firstWithHash.constFind(hash);
    if (first == section.firstWithHash.cend())
        return -1;
    for (qsizetype i = *first; i < section.keys.size(); ++i)
        if (section.keys.at(i).hash == hash && isNamed(keyName(section.keys.at(i).start), folded))
            return i;
    return -1;
}

qsizetype IniFile::afterLastLineNotBlank(const Section& section) const
{
    const std::array<bool, 256>& space = byteCharacters().space;
    // Found from the section line rather than remembered, so that no edit can leave it behind.
    const qsizetype bodyStart = startOfLineAfter(section.start);
    qsizetype at = section.end;
    while (at > bodyStart && (m_text.at(at - 1) == '\n' || space[static_cast<unsigned char>(m_text.at(at - 1))]))
        --at;
    return at == bodyStart ? at : startOfLineAfter(at);
}

std::optional<QString> IniFile::value(const QString& sectionName, const QString& key, int limit) const
{
    Section& found = section(sectionName);
    if (found.start < 0)
        return std::nullopt;
    const qsizetype keyIndex = findKey(withKeys(found), key);
    if (keyIndex < 0)
        return std::nullopt;
    const qsizetype valueStart = m_text.indexOf('=', found.keys.at(keyIndex).start) + 1;
    QString text = Cp1252::decode(QByteArrayView(m_text).sliced(valueStart, startOfLineAfter(valueStart) - 1 - valueStart));
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return unquoted(text.trimmed()).left(limit);
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultText, int limit) const
{
    const std::optional<QString> stored = value(section, key, limit);
    return stored && !stored->isEmpty() ? *stored : defaultText;
}

void IniFile::write(const QString& sectionName, const QString& key, const QString& value)
{
    const QByteArray line = Cp1252::encode(firstLineOf(key).trimmed() + QLatin1Char('=') + firstLineOf(value));
    Section& found = section(sectionName);
    if (found.start < 0) {
        const QByteArray header = Cp1252::encode(QLatin1Char('[') + firstLineOf(sectionName).trimmed() + QLatin1Char(']'));
        const qsizetype headerStart = m_text.size();
        m_text += header + '\n' + line + '\n';
        // The first section line of its name, unless one was found before.
        const QString name = foldedName(Cp1252::decode(*sectionLineName(header)));
        for (Section& known : m_sections)
            if (known.foldedName == name && known.start < 0)
                known.start = headerStart;
    } else if (const qsizetype keyIndex = findKey(withKeys(found), key); keyIndex >= 0) {
        KeyLine& keyLine = found.keys[keyIndex];
        replaceText(keyLine.start, startOfLineAfter(keyLine.start) - 1, line);
        // The same name, unless the key holds a character that the code page lacks.
        keyLine.hash = nameHash(keyName(keyLine.start));
        found.noteHashOf(keyIndex);
    } else {
        const qsizetype insertAt = afterLastLineNotBlank(found);
        replaceText(insertAt, insertAt, line + '\n');
        found.keys.append({nameHash(keyName(insertAt)), qint32(insertAt)});
        found.noteHashOf(found.keys.size() - 1);
    }
    // A key written as "[..." makes a section line of its own, which any look-up may meet.
    if (sectionLineName(line))
        m_sections.clear();
}

void IniFile::replaceText(qsizetype from, qsizetype to, const QByteArray& bytes)
{
    m_text.replace(from, to - from, bytes);
    // What starts at the end of the replaced bytes or after them moves with the change.
    const qsizetype shift = bytes.size() - (to - from);
    const auto moved = [to, shift](auto& position) {
        if (position >= to)
            position += shift;
    };
    for (Section& known : m_sections) {
        moved(known.start);
        moved(known.end);
        for (KeyLine& keyLine : known.keys)
            moved(keyLine.start);
    }
}

bool IniFile::save(QString* failure) const
{
    SafeSaveFile file(m_path);
    const auto failed = [&] {
        if (failure)
            *failure = file.failure();
        return false;
    };
    if (!file.open())
        return failed();
    QByteArray bytes;
    bytes.reserve(m_text.size() + m_text.count('\n'));
    for (const char c : m_text) {
        if (c == '\n')
            bytes.append('\r');
        bytes.append(c);
    }
    file.write(bytes);
    return file.finish() || failed();
}
