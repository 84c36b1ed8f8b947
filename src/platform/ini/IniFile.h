#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A Windows profile (INI) file held in memory: sections and keys match without regard to
// case, values come back without surrounding blanks or quotes, every line that is not
// written keeps its place, and the file is rewritten once per save. Text is Windows-1252
// with CR LF line ends; LF or CR alone are read too.
class IniFile
{
public:
    // The longest value a profile read gives back (the rest is cut).
    static constexpr int kReadLimit = 254;
    // A read limit that keeps the value whole.
    static constexpr int kNoLimit = -1;

    // Far above any real profile; a larger file is refused.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    // Reads the file when it exists; a file above kMaxFileSize raises a run-time error.
    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }
    bool existed() const { return m_existed; }

    // The stored value as the profile functions return it (trimmed, quotes removed, cut at
    // a NUL and at `limit` characters, kReadLimit unless given); nullopt when the section or
    // key is missing.
    std::optional<QString> value(const QString& section, const QString& key, int limit = kReadLimit) const;
    // The value, or defaultText when it is missing or empty.
    QString read(const QString& section, const QString& key, const QString& defaultText,
                 int limit = kReadLimit) const;

    // Sets a key, creating its section at the end of the file when missing. A value is one
    // line: anything from a line break on is dropped.
    void write(const QString& section, const QString& key, const QString& value);

    // Writes the file through a temporary file renamed into place; false when it could
    // not be written (the file on disk is then unchanged).
    bool save() const;

private:
    struct SectionLine {
        int index = -1;
        QString name;   // trimmed
    };
    struct KeyLine {
        int index = -1;
        QString value;
    };
    int findSection(const QString& section) const;
    KeyLine findKey(int sectionLine, const QString& key) const;
    int sectionEnd(int sectionLine) const;
    void indexSections();

    QString m_path;
    bool m_existed = false;
    QStringList m_lines;
    // Every section line with its name, in file order: look-ups never rescan the text.
    QList<SectionLine> m_sections;
};
