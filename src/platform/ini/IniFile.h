#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// A Windows profile (INI) file held in memory: sections and keys match without regard to
// case, values come back without surrounding blanks or quotes, every line that is not
// written keeps its place, and the file is rewritten once per save. Text is Windows-1252
// with CR LF line ends; LF or CR alone are read too.
//
// The file is kept as its bytes: a file may hold millions of short lines, which as text
// objects would cost many times its size. What a look-up asks for is found in the bytes and
// remembered: where a section starts, and once a key is looked up in it, where each of its
// key lines starts, so that the dozens of keys the preferences look up in one section do not
// each pass over all of its lines.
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

    // Sets a key, creating its section at the end of the file when missing. Section, key and
    // value are one line each: anything from a line break on is dropped.
    void write(const QString& section, const QString& key, const QString& value);

    // Writes the file through a temporary file renamed into place; false when it could
    // not be written (the file on disk is then unchanged), the cause in `failure` when given.
    bool save(QString* failure = nullptr) const;

private:
    // A line that holds '=': where it starts in m_text, and its name's hash (keyHash).
    struct KeyLine {
        quint32 hash = 0;
        qint32 start = 0;   // a settings text stays far below 2 GB
    };
    struct Section {
        QString foldedName;
        qsizetype start = -1;   // of its section line; -1: the text has none of this name
        // Read at the first look-up of a key in the section:
        bool keysRead = false;
        qsizetype end = 0;         // the next section line or the end of the text
        QList<KeyLine> keys;       // its key lines in order
        // Where in `keys` to start looking for each hash: at or before its first key line.
        QHash<quint32, qint32> firstWithHash;

        // Key line `index` becomes where its hash is looked for, unless one before it is.
        void noteHashOf(qsizetype index);
    };

    // The first section of that name; looked up in the text the first time it is asked for.
    Section& section(const QString& name) const;
    // The section with its key lines read.
    const Section& withKeys(Section& section) const;
    // Which of the section's key lines is the first of that key, or -1.
    qsizetype findKey(const Section& section, const QString& key) const;
    // Where the line after the one that holds `at` starts.
    qsizetype startOfLineAfter(qsizetype at) const;
    // Where the line's first byte that is not blank lies, or its LF.
    qsizetype afterLeadingBlanks(qsizetype lineStart) const;
    // The name of the key line that starts there, as it stands in the text.
    QByteArrayView keyName(qsizetype lineStart) const;
    // Where a missing key goes: after the section's last line that is not blank.
    qsizetype afterLastLineNotBlank(const Section& section) const;
    // Puts `bytes` in place of m_text's from..to and keeps what is remembered in step.
    void replaceText(qsizetype from, qsizetype to, const QByteArray& bytes);

    QString m_path;
    bool m_existed = false;
    // The file's bytes, every line (the last too) ended by LF alone; written lines changed.
    QByteArray m_text;
    // The sections asked for so far.
    mutable QList<Section> m_sections;
};
