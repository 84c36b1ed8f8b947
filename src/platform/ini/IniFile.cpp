#include "platform/ini/IniFile.h"

#include "platform/error/VsError.h"
#include "platform/text/Cp1252.h"

#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

bool isSectionLine(const QString& line, QString* name)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    if (name) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        *name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
    }
    return true;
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
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    m_lines = Cp1252::decode(file.readAll()).split(lineBreak);
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    indexSections();
}

void IniFile::indexSections()
{
    m_sections.clear();
    QString name;
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines.at(i), &name))
            m_sections.append({i, name});
}

int IniFile::findSection(const QString& section) const
{
    const QString wanted = section.trimmed();
    for (const SectionLine& line : m_sections)
        if (line.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return line.index;
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    for (const SectionLine& line : m_sections)
        if (line.index > sectionLine)
            return line.index;
    return int(m_lines.size());
}

IniFile::KeyLine IniFile::findKey(int sectionLine, const QString& key) const
{
    const QString wanted = key.trimmed();
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const QString& line = m_lines.at(i);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return {i, line.mid(equals + 1)};
    }
    return {};
}

std::optional<QString> IniFile::value(const QString& section, const QString& key, int limit) const
{
    const int sectionLine = findSection(section);
    if (sectionLine < 0)
        return std::nullopt;
    const KeyLine found = findKey(sectionLine, key);
    if (found.index < 0)
        return std::nullopt;
    QString text = found.value;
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

void IniFile::write(const QString& section, const QString& key, const QString& value)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    const QString line = key.trimmed() + QLatin1Char('=') + value.section(lineBreak, 0, 0);
    int sectionLine = findSection(section);
    if (sectionLine < 0) {
        const QString header = QLatin1Char('[') + section.trimmed() + QLatin1Char(']');
        QString name;
        isSectionLine(header, &name);
        m_sections.append({int(m_lines.size()), name});
        m_lines << header << line;
        return;
    }
    const KeyLine found = findKey(sectionLine, key);
    if (found.index >= 0) {
        m_lines[found.index] = line;
        return;
    }
    // After the section's last line that is not blank.
    int insertAt = sectionEnd(sectionLine);
    while (insertAt > sectionLine + 1 && m_lines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
    for (SectionLine& later : m_sections)
        if (later.index >= insertAt)
            ++later.index;
}

bool IniFile::save() const
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : m_lines)
        bytes += Cp1252::encode(line) + "\r\n";
    return file.write(bytes) == bytes.size() && file.commit();
}
