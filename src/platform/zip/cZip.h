#pragma once

#include "platform/file/SafeSaveFile.h"

#include <QString>
#include <QStringList>

// Writes a zip archive holding exactly the listed files. The archive is written under a
// temporary name beside ZipFile, read back entry by entry against the CRCs, and only then
// renamed over ZipFile: a failure leaves an existing archive as it was and no file behind.
class cZip
{
public:
    const QString& ZipFile() const { return m_zipFile; }
    void setZipFile(const QString& path) { m_zipFile = path; }

    // False (the start): each file is stored under its bare name; true: with its folders.
    bool StoreFolderNames() const { return m_storeFolderNames; }
    void setStoreFolderNames(bool store) { m_storeFolderNames = store; }
    // True: a spec also matches files of its folder's subfolders.
    bool RecurseSubDirs() const { return m_recurseSubDirs; }
    void setRecurseSubDirs(bool recurse) { m_recurseSubDirs = recurse; }

    // The files to store: paths, whose file name may hold the wildcards * ? [ ]; without
    // RecurseSubDirs, a path that names an existing file stores that file as it is named.
    void ClearFileSpecs() { m_fileSpecs.clear(); }
    void AddFileSpec(const QString& spec) { m_fileSpecs.append(spec); }
    int FileSpecCount() const { return int(m_fileSpecs.size()); }
    // Index from 1; outside 1 to FileSpecCount raises "Subscript out of range".
    QString FileSpec(int index) const;
    void setFileSpec(int index, const QString& spec);

    // Writes the archive; raises VsError naming the archive and the file that failed.
    void Zip() const;

private:
    struct Member {
        QString path;
        QString entryName;
    };
    QList<Member> members() const;
    void addMember(QList<Member>& list, const QString& path) const;
    void write(SafeSaveFile& archive, const QList<Member>& list) const;
    void check(const QString& path, const QList<Member>& list) const;

    QString m_zipFile;
    bool m_storeFolderNames = false;
    bool m_recurseSubDirs = false;
    QStringList m_fileSpecs;
};
