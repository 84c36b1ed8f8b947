// The readers of outside files on generated inputs of 1 MB and 10 MB: each must take about
// ten times as long on the second, never the square; where the rows are of a size and twice
// it, about twice as long. The inputs hold the patterns that once made a reader quadratic or
// made it hold many times its file: one huge section line among many sections, millions of
// short settings lines, thousands of bold switches and paragraphs, tens of thousands of
// controls, thousands of records naming one memo block, thousands of memos each running to the
// end of their file, thousands of archive entries.
#include "core/AppPaths.h"
#include "core/cOptions.h"
#include "exchange/ExchangeFileReader.h"
#include "platform/dbf/DbfTable.h"
#include "platform/error/VsError.h"
#include "platform/ini/IniFile.h"
#include "platform/report/Document.h"
#include "platform/report/LayoutLoader.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocumentFile.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/RichTextLayout.h"
#include "platform/text/Cp1252.h"
#include "platform/zip/cUnzip.h"

#include "support/DbfWriter.h"
#include "support/HostileInputBounds.h"
#include "support/PeakResident.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(kMegabyte)->Arg(10 * kMegabyte)->Unit(benchmark::kMillisecond)->Iterations(2);
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void BM_IniFileLookups(benchmark::State& state)
{
    QTemporaryDir dir;
    QByteArray text = "[" + QByteArray(state.range(0) / 2, 'x') + "]\r\n";
    for (int n = 0; text.size() < state.range(0); ++n)
        text += "[Section " + QByteArray::number(n) + "]\r\nkey=value " + QByteArray::number(n) + "\r\n";
    const QString path = writeFile(dir, QStringLiteral("Vessimar.ini"), text);
    for (auto _ : state) {
        const IniFile ini(path);
        for (int key = 0; key < 50; ++key)
            benchmark::DoNotOptimize(ini.value(QStringLiteral("General Defaults"), QStringLiteral("key%1").arg(key)));
    }
}
BENCHMARK(BM_IniFileLookups)->Apply(sizes);

// The preferences read from a Vessimar.ini of millions of short lines, at half the size the
// reader takes and at all of it: the file's bytes are kept, never a text object per line.
void BM_OptionsLoadOfShortLines(benchmark::State& state, const QByteArray& head, const QByteArray& line)
{
    QTemporaryDir dir;
    const QString programFolder = AppPaths::programFolder();
    AppPaths::setProgramFolder(dir.path());
    writeFile(dir, QStringLiteral("Vessimar.ini"), head + line.repeated((state.range(0) - head.size()) / line.size()));
    for (auto _ : state) {
        cOptions options;
        options.Load();
        benchmark::DoNotOptimize(options.StdUSActUnit());
    }
    AppPaths::setProgramFolder(programFolder);
}
void shortLineSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(IniFile::kMaxFileSize / 2)->Arg(IniFile::kMaxFileSize)->Unit(benchmark::kMillisecond)->Iterations(2);
}
BENCHMARK_CAPTURE(BM_OptionsLoadOfShortLines, section_lines, QByteArray(), QByteArray("[a]\r\n"))->Apply(shortLineSizes);
BENCHMARK_CAPTURE(BM_OptionsLoadOfShortLines, empty_lines, QByteArray("[General Defaults]\r\n"), QByteArray("\r\n"))
    ->Apply(shortLineSizes);
BENCHMARK_CAPTURE(BM_OptionsLoadOfShortLines, empty_keys, QByteArray("[General Defaults]\r\n"), QByteArray("a=\r\n"))
    ->Apply(shortLineSizes);

void BM_Cp1252Decode(benchmark::State& state)
{
    QByteArray bytes(state.range(0), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i & 0xFF);
    for (auto _ : state)
        benchmark::DoNotOptimize(Cp1252::encode(Cp1252::decode(bytes)));
}
BENCHMARK(BM_Cp1252Decode)->Apply(sizes);

// The lines of an exchange file of short container records ended by CR alone, and of lines
// ended by CR alone before one LF at the end, found and read in order: each line's end is
// found in one pass over it, not searched for as far as an LF ahead.
void BM_ExchangeLinesEndedByCr(benchmark::State& state, const QByteArray& line, const QByteArray& tail)
{
    const QByteArray head = "Version:5.6\r\nComment:\r\n";
    const QByteArray bytes = head + line.repeated((state.range(0) - head.size() - tail.size()) / line.size()) + tail;
    MeasureHostileInput(state, bytes.size(), [&bytes] {
        const ExchangeFileReader::FileLines lines = ExchangeFileReader::FileLines::FromBytes(bytes, QStringLiteral("lines.int"));
        for (int i = 0; i < lines.count(); ++i)
            benchmark::DoNotOptimize(lines.byteLength(i));
    });
}
BENCHMARK_CAPTURE(BM_ExchangeLinesEndedByCr, container_records, QByteArray("C\"\",\"1\",\"\",\"100000\"\r"), QByteArray())
    ->Apply(sizes);
BENCHMARK_CAPTURE(BM_ExchangeLinesEndedByCr, before_one_lf, QByteArray("lines-longer-than-16-bytes\r"), QByteArray("\n"))->Apply(sizes);

// Notes pasted from a word processor with a picture of 2 KB in each paragraph: the reader skips
// the pictures, and the text stays under the height a rich-text box may hold and the characters
// one text may lay out.
void BM_RtfMeasure(benchmark::State& state)
{
    const QString picture = QStringLiteral("{\\pict\\pngblip ") + QStringLiteral("89504e47").repeated(512) + u'}';
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    while (rtf.size() < state.range(0))
        rtf += picture + QStringLiteral("\\b bold\\b0  plain text of a note\\par ");
    rtf += u'}';
    const QFont font = FontFamilies::twipFont(QStringLiteral("Arial"), 10, false, false, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureRtfHeight(rtf, 8000, font));
}
BENCHMARK(BM_RtfMeasure)->Apply(sizes);

void BM_LayoutLoad(benchmark::State& state)
{
    QByteArray json = R"({"sections": [{"name": "Detail", "kind": "detail", "height": 720, "controls": [)";
    for (int n = 0; json.size() < state.range(0); ++n)
        json += (n ? "," : "") + QByteArray(R"({"type": "label", "name": "lbl)") + QByteArray::number(n)
              + R"(", "rect": [0, 0, 100, 100], "text": "x"})";
    json += "]}]}";
    for (auto _ : state) {
        Report report;
        LayoutLoader::load(report, json, QStringLiteral("benchmark"));
    }
}
BENCHMARK(BM_LayoutLoad)->Apply(sizes);

void BM_ReportDocumentOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    Document document;
    Page page;
    for (int n = 0; n < 100; ++n) {
        DrawOp op;
        op.name = QStringLiteral("txt%1").arg(n);
        op.rect = QRect(0, n * 100, 5000, 100);
        page.ops.append(op);
    }
    // Each page's text makes the file incompressible enough to grow with the page count.
    qsizetype written = 0;
    for (int p = 0; written < state.range(0); ++p) {
        page.ops.front().text = QString::number(qHash(p) * 2654435761u, 36).repeated(64);
        document.addPage(page);
        written += page.ops.front().text.size() + 100 * 40;
    }
    const QString path = dir.filePath(QStringLiteral("document.rdf"));
    ReportDocumentFile::save(document, path);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportDocumentFile::open(path).pageCount());
}
BENCHMARK(BM_ReportDocumentOpen)->Apply(sizes);

// Opens the table and reads every record.
qint64 recordsRead(const QTemporaryDir& dir, const QString& tableName)
{
    DbfTable dbf(dir.path(), tableName);
    QList<Value> values;
    qint64 read = 0;
    while (dbf.next(values))
        ++read;
    return read;
}

void BM_DbfRead(benchmark::State& state)
{
    QTemporaryDir dir;
    constexpr int kRecordLength = 1 + 40 + 10;
    const qint64 records = state.range(0) / kRecordLength;
    QByteArray table(32, '\0');
    table[0] = 0x03;
    qToLittleEndian(quint32(records), table.data() + 4);
    qToLittleEndian(quint16(32 + 2 * 32 + 1), table.data() + 8);
    qToLittleEndian(quint16(kRecordLength), table.data() + 10);
    const auto field = [](const char* name, char type, int offset, int width) {
        QByteArray descriptor(32, '\0');
        descriptor.replace(0, int(qstrlen(name)), name);
        descriptor[11] = type;
        qToLittleEndian(quint32(offset), descriptor.data() + 12);
        descriptor[16] = char(width);
        return descriptor;
    };
    table += field("NAME", 'C', 1, 40) + field("WEIGHT", 'N', 41, 10) + "\r";
    const QByteArray record = " " + QByteArray("Drum of dry active waste").leftJustified(40) + QByteArray("123.25").rightJustified(10);
    table += record.repeated(records) + "\x1a";
    writeFile(dir, QStringLiteral("PKGS.DBF"), table);
    for (auto _ : state)
        benchmark::DoNotOptimize(recordsRead(dir, QStringLiteral("PKGS")));
}
BENCHMARK(BM_DbfRead)->Apply(sizes);

// The header of a table that the writer wrote, stating the number of records given.
QByteArray dbfHeaderOf(const QByteArray& table, qint64 records)
{
    QByteArray header = table.left(qFromLittleEndian<quint16>(table.constData() + 8));
    qToLittleEndian(quint32(records), header.data() + 4);
    return header;
}

// A thousand records for each megabyte of the one memo block that they all name: the block's
// text is decoded once, so the time grows with the files, not with their product.
void BM_DbfRecordsNamingOneMemo(benchmark::State& state)
{
    QTemporaryDir dir;
    DbfWriter writer({{QStringLiteral("NOTE"), 'M', 10}});
    writer.addRecord({QByteArray(state.range(0), 'x')});
    const QByteArray oneRecord = writer.dbf();
    const int headerLength = qFromLittleEndian<quint16>(oneRecord.constData() + 8);
    const int recordLength = qFromLittleEndian<quint16>(oneRecord.constData() + 10);
    const qint64 records = 1000 * state.range(0) / kMegabyte;
    const QByteArray table = dbfHeaderOf(oneRecord, records) + oneRecord.mid(headerLength, recordLength).repeated(records);
    writeFile(dir, QStringLiteral("NOTES.DBF"), table);
    writeFile(dir, QStringLiteral("NOTES.FPT"), writer.fpt());
    for (auto _ : state)
        benchmark::DoNotOptimize(recordsRead(dir, QStringLiteral("NOTES")));
}
BENCHMARK(BM_DbfRecordsNamingOneMemo)->Arg(2 * kMegabyte)->Arg(4 * kMegabyte)->Unit(benchmark::kMillisecond)->Iterations(2);

// Records naming the 8-byte memo blocks one after another, each memo running to the end of the
// memo file, so that every memo holds all those after it: the table is refused in time and
// memory that grow with its files, peak_MB within allowed_MB (20 times the files and 100 MB).
void BM_DbfMemosRunningToTheEnd(benchmark::State& state)
{
    constexpr int kBlockSize = 8;
    constexpr int kMemoHeaderSize = 512;
    const qint64 records = state.range(0);
    const qint64 memoSize = kMemoHeaderSize + kBlockSize * records;
    QByteArray table = dbfHeaderOf(DbfWriter({{QStringLiteral("NOTE"), 'M', 10}}).dbf(), records);
    QByteArray memo(kMemoHeaderSize, '\0');
    qToBigEndian(quint16(kBlockSize), memo.data() + 6);
    for (qint64 n = 0; n < records; ++n) {
        table += ' ' + QByteArray::number(memo.size() / kBlockSize).rightJustified(10);
        char block[kBlockSize];
        qToBigEndian(quint32(1), block);   // text
        qToBigEndian(quint32(memoSize - memo.size() - kBlockSize), block + 4);
        memo.append(block, kBlockSize);
    }
    QTemporaryDir dir;
    writeFile(dir, QStringLiteral("NOTES.DBF"), table);
    writeFile(dir, QStringLiteral("NOTES.FPT"), memo);
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PeakResident::Reset();
        state.ResumeTiming();
        try {
            benchmark::DoNotOptimize(recordsRead(dir, QStringLiteral("NOTES")));
        } catch (const VsError&) {
        }
        peak = std::max(peak, PeakResident::Megabytes());
    }
    state.counters["peak_MB"] = peak;
    state.counters["allowed_MB"] = 20.0 * double(table.size() + memo.size()) / kMegabyte + 100;
}
BENCHMARK(BM_DbfMemosRunningToTheEnd)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(2);

// An archive of many small files, listed and extracted: its size grows with the entries.
void BM_UnzipArchive(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.zip"));
    {
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdCreate))
            qFatal("cannot create %s", qPrintable(path));
        constexpr int kEntrySize = 4096;
        QByteArray data(kEntrySize, Qt::Uninitialized);
        for (qint64 n = 0; n < state.range(0) / kEntrySize; ++n) {
            for (int i = 0; i < kEntrySize; ++i)
                data[i] = char(qHash(n * kEntrySize + i));   // incompressible
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("data/file%1.bin").arg(n))))
                qFatal("cannot add to %s", qPrintable(path));
            file.write(data);
        }
    }
    for (auto _ : state) {
        cUnzip unzip;
        unzip.setZipFile(path);
        unzip.setUnzipFolder(dir.filePath(QStringLiteral("unzipped")));
        unzip.setOverwriteExisting(true);
        unzip.Directory();
        unzip.Unzip();
        benchmark::DoNotOptimize(unzip.FileCount());
    }
}
BENCHMARK(BM_UnzipArchive)->Apply(sizes);

}
