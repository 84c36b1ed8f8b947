#include "support/FuzzSupport.h"

#include "core/AppPaths.h"
#include "core/Progress.h"
#include "platform/report/Document.h"
#include "schema/BuildNewDatabase.h"
#include "schema/SchemaConnection.h"
#include "schema/cFieldLengths.h"
#include "support/ScreenPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace FuzzSupport {

QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void ensureApplication()
{
    static std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

QString scratchFolder()
{
    // In memory where the system offers it: the targets that read their input from a file
    // then run about three times as fast as on disk.
    static const QString memoryFolder = QStringLiteral("/dev/shm");
    static QTemporaryDir folder(QFileInfo(memoryFolder).isWritable()
                                    ? memoryFolder + QStringLiteral("/vessimar-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/vessimar-fuzz-XXXXXX"));
    return folder.path();
}

void installProgramFolder()
{
    static const bool installed = [] {
        AppPaths::setProgramFolder(scratchFolder());
        if (!QFile::exists(AppPaths::structureDbPath()) && !QFile::copy(QStringLiteral(VS_STRUCTURE_DB), AppPaths::structureDbPath()))
            std::abort();   // no target that needs the folder can run without it
        return true;
    }();
    (void)installed;
}

QString builtDataDatabase()
{
    static const QString path = [] {
        const QString built = scratchFolder() + QStringLiteral("/VsData.mdb");
        SilentProgress progress;
        BuildNewDatabase(built, progress, QStringLiteral(VS_STRUCTURE_DB));
        return built;
    }();
    return path;
}

void installFieldLengths()
{
    static const bool installed = [] {
        const SchemaConnection db(builtDataDatabase(), SchemaConnection::Access::ReadOnly);
        CreateFieldLengths(db.database());
        return true;
    }();
    (void)installed;
}

QString writeInput(const QByteArray& bytes, const QString& fileName)
{
    const QString path = scratchFolder() + QLatin1Char('/') + fileName;
    QFile file(path);
    // Unbuffered: the bytes go to the file in one write, without a copy through a buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) || file.write(bytes) != bytes.size())
        std::abort();   // the target cannot run without its input file
    return path;
}

void drawFirstPage(const Document& document)
{
    if (document.pageCount() > 0)
        PaintPageOnScreenPixels(document.page(0));
}

}
