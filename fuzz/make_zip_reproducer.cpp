// Writes a zip reproducer too large to keep in the repository, put together byte by byte:
// make_zip_reproducer <target>/<file> <output>.
#include "support/CraftedZip.h"

#include <QFile>
#include <QString>

#include <cstdio>

namespace {

// Records that all point at one deflated stream of 16 MiB of zeros.
QList<CraftedZip::Entry> recordsOverOneStream(int count)
{
    const QByteArray zeros(16 << 20, '\0');
    QList<CraftedZip::Entry> entries;
    for (int i = 0; i < count; ++i) {
        CraftedZip::Entry entry{QByteArray("e") + QByteArray::number(i).rightJustified(3, '0') + ".bin", zeros};
        entry.deflated = true;
        if (i > 0)
            entry.sharesDataOf = 0;
        entries.append(entry);
    }
    return entries;
}

QByteArray bytesOf(const QString& name)
{
    QList<CraftedZip::Entry> entries;
    if (name == QLatin1String("zip/128-records-over-one-deflated-stream-of-16-MiB.zip")) {
        // Every record was extracted in full: 2 GB written from 23 KB.
        return CraftedZip::archive(recordsOverOneStream(128));
    }
    if (name == QLatin1String("zip/64-records-over-one-deflated-stream-of-16-MiB-end-record-cut-by-1.zip")
        || name == QLatin1String("zip/128-records-over-one-deflated-stream-of-16-MiB-end-record-cut-by-1.zip")) {
        // The end record cut short went to the unzip library unchecked, which read it as whole:
        // 1 GB and 2 GB written.
        return CraftedZip::archive(recordsOverOneStream(name.startsWith(QLatin1String("zip/64-")) ? 64 : 128)).chopped(1);
    }
    if (name == QLatin1String("zip/32-entries-of-64-KiB-extra-fields-of-empty-blocks.zip")) {
        // The library stepped through each block on every look-up of its entry.
        for (int i = 0; i < 32; ++i)
            entries.append({QByteArray("f") + QByteArray::number(i).rightJustified(2, '0') + ".txt", {}, CraftedZip::emptyBlocks(16383)});
        return CraftedZip::archive(entries);
    }
    if (name == QLatin1String("zip/entry-name-of-65535-separators-and-a-file-name.zip")) {
        // Listed, then refused as changed since it was listed: the name was read back cut short.
        entries.append({QByteArray("/\\").repeated(0x8000).left(0xffff - 5) + "x.mdb", "data"});
        return CraftedZip::archive(entries);
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const QByteArray bytes = bytesOf(QString::fromLocal8Bit(argv[1]));
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "No zip reproducer is named %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? 0 : 1;
}
