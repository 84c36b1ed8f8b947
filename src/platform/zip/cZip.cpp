/*
 * Turns the listed specs into an ordered member list, packs those files through QuaZip into a
 * temporary file, reads that file back and then moves it over the target. The same list serves the
 * writing and the checking, so an entry's place in the archive must stay its place in the list.
 * Failures leave through raise, and the steps after each test count on it not returning.
 */
#include "platform/zip/cZip.h"

#include "platform/error/VsError.h"
#include "platform/zip/ZipSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <quazip/zip.h>

using ZipSupport::raise;

namespace {

constexpr qint64 kChunkSize = 1 << 20;
// Entries of this size or more need the zip64 extension; smaller ones stay readable by
// unzip programs that lack it.
constexpr qint64 kZip64Size = 0xFFFFFFFFLL;

bool hasWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')) || name.contains(QLatin1Char('['));
}

} // namespace

QString cZip::FileSpec(int index) const
{
    // Checked before use, as callers count from 1 and the list from 0: index 1 reads element 0.
    ZipSupport::checkIndex(index, m_fileSpecs.size());
    return m_fileSpecs.at(index - 1);
}

void cZip::setFileSpec(int index, const QString& spec)
{
    ZipSupport::checkIndex(index, m_fileSpecs.size());
    m_fileSpecs[index - 1] = spec;
}

// Resolves one path into a member or raises. canonicalFilePath is empty for a file that does not
// exist, and the source is known to exist by then, so an archive not yet written never matches a
// source.
void cZip::addMember(QList<Member>& list, const QString& path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        raise(VsErrorNumber::FileNotFound, QStringLiteral("Cannot find %1 to store in the archive %2.").arg(path, m_zipFile));
    if (!info.isFile())
        raise(VsErrorNumber::PathFileAccessError, QStringLiteral("%1 is no file to store in the archive %2.").arg(path, m_zipFile));
    // Writing the archive over one of its own files would lose that file.
    if (info.canonicalFilePath() == QFileInfo(m_zipFile).canonicalFilePath())
        raise(VsErrorNumber::PathFileAccessError, QStringLiteral("The archive %1 cannot store itself.").arg(m_zipFile));
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    // Cutting through the first slash drops the drive: C:/Data/a.mdb is stored as Data/a.mdb, or
    // as a.mdb without folder names.
    list.append({absolute, m_storeFolderNames ? absolute.mid(absolute.indexOf(QLatin1Char('/')) + 1) : info.fileName()});
}

QList<cZip::Member> cZip::members() const
{
    QList<Member> list;
    for (const QString& spec : m_fileSpecs) {
        const QFileInfo info(spec);
        // A file that exists under the very name given is that file, even when its name holds
        // a wildcard character: "VsData[1].mdb" must never be read as a pattern for "VsData1.mdb".
        if (!m_recurseSubDirs && (!hasWildcard(info.fileName()) || info.isFile())) {
            addMember(list, spec);
            continue;
        }
        // With RecurseSubDirs even a plain name is searched for, so C:/Data/a.mdb also finds
        // C:/Data/Old/a.mdb.
        QStringList matches;
        QDirIterator it(info.absolutePath(), {info.fileName()}, QDir::Files,
                        m_recurseSubDirs ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext())
            matches << it.next();
        if (matches.isEmpty())
            raise(VsErrorNumber::FileNotFound, QStringLiteral("No file matches %1 to store in the archive %2.").arg(spec, m_zipFile));
        // The iterator promises no order; sorting keeps the entry order the same from run to run.
        matches.sort();
        for (const QString& match : matches)
            addMember(list, match);
    }
    if (list.isEmpty())
        raise(VsErrorNumber::InvalidProcedureCall, QStringLiteral("No file is listed for the archive %1.").arg(m_zipFile));
    // Bare names collide easily: C:/A/x.mdb and C:/B/x.mdb both become x.mdb. One file reached by
    // two specs is refused here as well.
    QSet<QString> names;
    for (const Member& member : list) {
        if (names.contains(member.entryName))
            raise(VsErrorNumber::InvalidProcedureCall,
                  QStringLiteral("Two files would be stored as %1 in the archive %2.").arg(member.entryName, m_zipFile));
        names.insert(member.entryName);
    }
    return list;
}

void cZip::write(SafeSaveFile& archive, const QList<Member>& list) const
{
    const auto cannotWrite = [this, &archive](const QString& file) {
        const QString cause = archive.failure().isEmpty() ? QString() : QStringLiteral(": ") + archive.failure();
        raise(VsErrorNumber::PathFileAccessError,
              (file.isEmpty() ? QStringLiteral("Cannot write the archive %1").arg(m_zipFile)
                              : QStringLiteral("Cannot write %1 into the archive %2").arg(file, m_zipFile))
                  + cause + QLatin1Char('.'));
    };
    const auto cannotRead = [this](const QFile& source) {
        raise(VsErrorNumber::PathFileAccessError, QStringLiteral("Cannot read %1 to store in the archive %2: %3")
                                                      .arg(source.fileName(), m_zipFile, source.errorString()));
    };

    // The archive is written through the temporary file itself, which keeps the cause of a failed write.
    QuaZip zip(&archive);
    // QuaZip would otherwise close the device along with the archive, and flushToDisk below still
    // needs it.
    zip.setAutoClose(false);
    ZipSupport::useWindowsNames(zip);
    if (!zip.open(QuaZip::mdCreate))
        cannotWrite(QString());
    QByteArray chunk(kChunkSize, Qt::Uninitialized);
    for (const Member& member : list) {
        QFile source(member.path);
        if (!source.open(QIODevice::ReadOnly))
            cannotRead(source);
        // QuaZip encodes the name as UTF-8 but leaves flagging it to the zip layer.
        const bool utf8 = !ZipSupport::fitsWindows1252(member.entryName);
        // These settings belong to the zip and carry over, so each member sets or clears them;
        // else a plain name after a UTF-8 one would keep its flag.
        zip.setUtf8Enabled(utf8);
        utf8 ? zipSetFlags(zip.getZipFile(), ZIP_ENCODING_UTF8) : zipClearFlags(zip.getZipFile(), ZIP_ENCODING_UTF8);
        zip.setZip64Enabled(source.size() >= kZip64Size);
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(member.entryName, member.path)))
            cannotWrite(member.path);
        // read gives 0 at the end and -1 on failure. An empty file skips the loop and still gets
        // its entry.
        for (qint64 read; (read = source.read(chunk.data(), chunk.size())) != 0;) {
            if (read < 0)
                cannotRead(source);
            if (entry.write(chunk.constData(), read) != read)
                cannotWrite(member.path);
        }
        // Closing writes out the last compressed data and completes the entry, so its error is
        // asked for only afterwards.
        entry.close();
        if (entry.getZipError() != ZIP_OK)
            cannotWrite(member.path);
    }
    // Closing writes the central directory, without which the archive cannot be opened; the flush
    // follows so that it covers those bytes too.
    zip.close();
    if (zip.getZipError() != ZIP_OK || !archive.flushToDisk())
        cannotWrite(QString());
}

void cZip::check(const QString& path, const QList<Member>& list) const
{
    const auto unreadable = [this] {
        raise(VsErrorNumber::InvalidFileFormat, QStringLiteral("The archive %1 could not be read back.").arg(m_zipFile));
    };
    QuaZip zip(path);
    ZipSupport::useWindowsNames(zip);
    if (!zip.open(QuaZip::mdUnzip) || zip.getEntriesCount() != list.size())
        unreadable();
    ZipSupport::EntryReader reader;
    ZipSupport::CurrentEntry current;
    qsizetype index = 0;
    // Members are matched by position, so the entries must come back in the order they were
    // written.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
        QuaZipFile entry(&zip);
        if (!reader.read(zip, current) || current.name != list.at(index).entryName || !entry.open(QIODevice::ReadOnly))
            unreadable();
        ZipSupport::copyEntry(entry, nullptr, m_zipFile, list.at(index).entryName, qint64(current.info.uncompressed_size));
    }
    // The loop ends alike after the last entry and on an error, so the error code and the count
    // tell the two apart.
    if (zip.getZipError() != UNZ_OK || index != list.size())
        unreadable();
}

void cZip::Zip() const
{
    // Resolved before the temporary file is made, so a missing or duplicate file is reported
    // before anything is written.
    const QList<Member> list = members();
    const std::unique_ptr<SafeSaveFile> temporary = ZipSupport::temporaryBeside(m_zipFile, SafeSaveFile::Links::Followed);
    write(*temporary, list);
    check(temporary->fileName(), list);
    ZipSupport::moveIntoPlace(*temporary, SafeSaveFile::Durability::OnDisk);
}
