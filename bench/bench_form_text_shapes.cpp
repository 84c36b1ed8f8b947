// Texts of a Form 540 of hostile shape, printed to PDF, each at a size and at twice it: item 20's
// text of a manifest type, of words that alternate bold and plain and of one word; DOT
// descriptions of 20 long lines; and DOT descriptions and container numbers of one word, of
// Latin letters, of right-to-left letters and of a letter with combining marks. Each prints in
// max(2 s, 0.2 s per MB of the texts) (allowed_s), the process holding at most 20 times the
// texts' size and 100 MB more (peak_MB, allowed_MB). And a shipment of 10 containers whose
// numbers and DOT descriptions are each one word, printed as the printing wizard prints it
// (Forms 541, 542 and 540), charged by the size of the database that holds it. And the widest
// shipment printed so in a family whose data texts are a letter followed by a run of marks
// (combining accents, or zero-width joiners and spaces in turn) and a key, each in a field:
// container numbers, generator names, waste descriptions' chemical forms and media vendors; and
// with every text of its records 20,000, 40,000, 100,000 or 200,000 letters long, in each family.
#include "core/AppPaths.h"
#include "core/Database.h"
#include "manifest_forms/ManifestPrintout.h"
#include "platform/report/Document.h"
#include "platform/report/PdfExport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "support/BenchDatabase.h"
#include "support/FormShipments.h"
#include "support/HostileInputBounds.h"
#include "support/ManifestFormFixture.h"
#include "support/ShipmentForms.h"

namespace {

// A new data database in the folder, with the destination catalogue the forms read.
void openDatabase(const QTemporaryDir& folder)
{
    AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).path());
    OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));
}

// Form 540 of the manifest in the type to PDF, in every iteration.
void printForm540(benchmark::State& state, qint32 manifestKey, const QString& type, qint64 textBytes)
{
    ManifestPrintoutRequest request;
    request.lngGetManKey = manifestKey;
    request.manifestType = type;
    request.form540 = true;
    const QTemporaryDir output;
    MeasureHostileInput(state, textBytes, [&] {
        Document printout;
        BuildManifestPrintout(request, printout);
        PdfExport::write(printout, output.filePath(QStringLiteral("form540.pdf")));
    });
}

// Item 20's text of a manifest type of the user's own: the unit repeated to the size.
void BM_Form540Item20(benchmark::State& state, const QString& unit)
{
    const QTemporaryDir folder;
    openDatabase(folder);
    const QString head = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 ");
    const QString footer = head + unit.repeated((state.range(0) - head.size()) / unit.size()) + QStringLiteral("\\par }");
    ManifestFormFixture::ManifestBuilder manifest;
    manifest.addContainer(manifest.addDotLine({{"DotDescription", "Line"}, {"IdentificationNumber", "ID-1"}}));
    ManifestFormFixture::InsertRow("tblGenericManifests", {{"ManifestName", "Own"}, {"ManifestTitle", "Own"},
                                                           {"ManifestStyle", "Barnwell"}, {"RTF540Footer", footer}});
    printForm540(state, manifest.key(), QStringLiteral("Own"), footer.toUtf8().size());
}
BENCHMARK_CAPTURE(BM_Form540Item20, words_alternating_bold_and_plain, QStringLiteral("\\b word \\b0 word "))
    ->Arg(56'000)->Arg(112'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Form540Item20, one_word, QStringLiteral("abcdefghij"))
    ->Arg(70'000)->Arg(140'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// DOT lines of the descriptions and container numbers given, on a manifest of the NRC type.
void printDotLines(benchmark::State& state, const QStringList& descriptions, const QString& containerNumber)
{
    const QTemporaryDir folder;
    openDatabase(folder);
    ManifestFormFixture::ManifestBuilder manifest;
    qint64 bytes = 0;
    for (const QString& description : descriptions) {
        manifest.addContainer(manifest.addDotLine({{"DotDescription", description}, {"IdentificationNumber", containerNumber}}));
        bytes += description.toUtf8().size() + containerNumber.toUtf8().size();
    }
    printForm540(state, manifest.key(), QStringLiteral("NRC"), bytes);
}

// 20 lines of words, of the size in all.
void BM_Form540OfLongDescriptions(benchmark::State& state)
{
    printDotLines(state, QStringList(20, QStringLiteral("word ").repeated(state.range(0) / 20 / 5)), QStringLiteral("ID-1"));
}
BENCHMARK(BM_Form540OfLongDescriptions)->Arg(1'000'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One line whose description and container number are each one word of the characters.
void BM_Form540OfOneWord(benchmark::State& state, const QString& unit)
{
    const QString word = unit.repeated(state.range(0) / unit.size());
    printDotLines(state, {word}, word);
}
BENCHMARK_CAPTURE(BM_Form540OfOneWord, latin_letters, QStringLiteral("a"))
    ->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Form540OfOneWord, hebrew_letters, QString(QChar(0x05D0)))
    ->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Form540OfOneWord, a_letter_and_combining_marks, QStringLiteral("a") + QString(9, QChar(0x0301)))
    ->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 10 containers, each on a DOT line of its own, whose container numbers, identification numbers
// and DOT descriptions are each one word of that many letters, printed in all three forms.
void BM_ShipmentOfOneWordValues(benchmark::State& state)
{
    const QTemporaryDir folder;
    openDatabase(folder);
    ManifestFormFixture::ManifestBuilder manifest;
    for (int c = 0; c < 10; ++c) {
        const QString word = QString(QChar(u'a' + c)).repeated(state.range(0));
        const Value packageKey = manifest.addContainer(
            manifest.addDotLine({{"DotDescription", word}, {"IdentificationNumber", word}}), {{"Co-60", 0.001}});
        // The builder numbers its containers itself.
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET PackageNumber = ? WHERE PackageKey = ?"), {word, packageKey});
    }
    manifest.add542Line();
    const qint64 databaseBytes = QFileInfo(folder.filePath(QStringLiteral("VsData.mdb"))).size();
    const QTemporaryDir output;
    MeasureHostileInput(state, databaseBytes, [&] {
        PdfExport::write(PrintedShipmentForms(manifest.key(), QStringLiteral("NRC")), output.filePath(QStringLiteral("forms.pdf")));
    });
}
BENCHMARK(BM_ShipmentOfOneWordValues)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The widest shipment, changed by the statement (which binds the text then rows of the key's
// column), printed in the family as the printing wizard prints it.
void printWidestShipment(benchmark::State& state, const QString& family, const std::function<void(qint32)>& change)
{
    const QTemporaryDir folder;
    openDatabase(folder);
    const qint32 key = FormShipments::AddWidestShipment();
    change(key);
    const qint64 databaseBytes = QFileInfo(folder.filePath(QStringLiteral("VsData.mdb"))).size();
    const QTemporaryDir output;
    MeasureHostileInput(state, databaseBytes, [&] {
        PdfExport::write(PrintedShipmentForms(key, family), output.filePath(QStringLiteral("forms.pdf")));
    });
}

// Each row's text in the columns of the table: "a", the run repeated to the size, the row's key.
void BM_WidestShipmentOfMarkRuns(benchmark::State& state, const QString& family, const QString& table,
                                 const QStringList& columns, const QString& run)
{
    const QString text = QStringLiteral("a") + run.repeated(state.range(0) / run.size());
    printWidestShipment(state, family, [&](qint32) {
        for (const QString& column : columns)
            ExecuteSql(QStringLiteral("UPDATE %1 SET %2 = ? || rowid").arg(table, column), {text});
    });
}
const QString kAccent(QChar(0x0301));
const QString kJoinerAndSpace = QStringLiteral(u"\u200D\u200B");
BENCHMARK_CAPTURE(BM_WidestShipmentOfMarkRuns, container_numbers_of_accents, QStringLiteral("NRC"),
                  QStringLiteral("tblWastePackages"), {QStringLiteral("PackageNumber")}, kAccent)
    ->Arg(3'000)->Arg(6'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WidestShipmentOfMarkRuns, container_numbers_of_joiners_and_spaces, QStringLiteral("NRC"),
                  QStringLiteral("tblWastePackages"), {QStringLiteral("PackageNumber")}, kJoinerAndSpace)
    ->Arg(3'000)->Arg(6'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WidestShipmentOfMarkRuns, generator_names_of_accents, QStringLiteral("WCS"),
                  QStringLiteral("tblGenerators"), {QStringLiteral("GenName")}, kAccent)
    ->Arg(3'000)->Arg(6'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WidestShipmentOfMarkRuns, chemical_forms_and_media_vendors_of_accents, QStringLiteral("NRC"),
                  QStringLiteral("tblPackageWasteDescriptions"),
                  (QStringList{QStringLiteral("ChemicalForm"), QStringLiteral("MediaVendorAndBrandName")}), kAccent)
    ->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every text of the shipment's records one word of that many letters.
void BM_WidestShipmentOfLongTexts(benchmark::State& state, const QString& family)
{
    printWidestShipment(state, family, [&](qint32) { FormShipments::GiveEveryText(QString(state.range(0), u'w')); });
}
// One row for each family of forms.
const bool kLongTextRowsRegistered = [] {
    for (const char* family : {"NRC", "Barnwell", "ATG", "Envirocare", "EnergySolutions", "WCS", "Duratek", "RACE"})
        benchmark::RegisterBenchmark((std::string("BM_WidestShipmentOfLongTexts/") + family).c_str(),
                                     [name = QString::fromLatin1(family)](benchmark::State& state) {
                                         BM_WidestShipmentOfLongTexts(state, name);
                                     })
            ->Arg(20'000)->Arg(40'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Iterations(1);
    return true;
}();

// Every text of the shipment's records that many characters of the text.
void BM_WidestShipmentOfScripts(benchmark::State& state, const QString& family, QString (*text)(qsizetype))
{
    printWidestShipment(state, family, [&](qint32) { FormShipments::GiveEveryText(text(state.range(0))); });
}
BENCHMARK_CAPTURE(BM_WidestShipmentOfScripts, NRC_mixed_scripts, QStringLiteral("NRC"), FormShipments::MixedScripts)
    ->Arg(1'000)->Arg(2'000)->Arg(20'000)->Arg(40'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WidestShipmentOfScripts, WCS_mixed_scripts, QStringLiteral("WCS"), FormShipments::MixedScripts)
    ->Arg(1'000)->Arg(2'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WidestShipmentOfScripts, NRC_emoji_joined, QStringLiteral("NRC"), FormShipments::EmojiJoinedSequences)
    ->Arg(1'000)->Arg(2'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
