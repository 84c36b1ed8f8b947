// Converting an old installation's FoxPro 2.6 folder: 10,000 containers with 30,000 waste
// descriptions and 100,000 nuclide rows must convert in under 30 seconds.
#include "core/Database.h"
#include "core/Progress.h"
#include "schema/ConvertFoxproDatabase.h"
#include "schema/SchemaConnection.h"
#include "support/FoxproFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times a single conversion of a generated FoxPro folder into a new data database. The generator
// builds tables whose ids refer to each other, and the benchmark writes them to a temporary folder
// beside its own copy of the structure database before timing starts. Afterwards it counts the
// converted rows in the target and reports them as counters. The sizes multiply out to 10,000 x 3
// = 30,000 waste rows and 10,000 x (4 + 3 x 2) = 100,000 nuclide rows.
constexpr int kFoxproContainers = 10000;
constexpr int kWasteDescriptionsPerContainer = 3;
// Indexes the four names listed in generatedInstallation, so it cannot exceed 4 unless that list
// grows too.
constexpr int kContainerNuclides = 4;
constexpr int kFoxproNuclidesPerDescription = 2;
constexpr int kFoxproGenerators = 20;
constexpr int kFoxproManifests = 500;

QByteArray id(const char* prefix, int n)
{
    return QByteArray(prefix) + QByteArray::number(n);
}

FoxproFolder generatedInstallation()
{
    FoxproFolder old;
    for (int g = 1; g <= kFoxproGenerators; ++g)
        old.add("GENERATR", {{"GEN_ID", id("G", g)}, {"GEN_NO", id("GEN-", g)}, {"GEN_NAME", id("Generator ", g)}});
    // Holds the code names the container and waste rows below use; keep the two in step.
    for (const auto& [type, name] : QList<std::pair<const char*, const char*>>{
             {"CONTAINER CODES", "B25"}, {"WASTE CODES", "DAW"}, {"WASTE CODES", "RES"}, {"SOLID CODES", "CEM"}})
        old.add("CODES", {{"CODE_TYPE", type}, {"CODE_NAME", name}});
    for (int m = 1; m <= kFoxproManifests; ++m) {
        old.add("MANIFEST", {{"MAN_ID", id("M", m)}, {"MAN_NO", id("MAN-", m)}, {"MAN_TYPE", "NRC"}});
        old.add("DOTDESC", {{"MAN_ID", id("M", m)}, {"DOT_ID", "D1"}, {"DOT_DESC", "UN2910"}});
    }
    const QList<QByteArray> nuclides{"Co-60", "Cs-137", "H-3", "Sr-90"};
    for (int c = 1; c <= kFoxproContainers; ++c) {
        const QByteArray sys = id("S", c);
        // Every third container is on a manifest, the others carry an empty MAN_ID. Container 3
        // gets M4 and container 1500 wraps round to M1, so the ids stay within M1 to M500.
        const QByteArray manifest = c % 3 == 0 ? id("M", c % kFoxproManifests + 1) : QByteArray();
        old.add("CONTAINR", {{"SYS_ID", sys}, {"GEN_ID", id("G", c % kFoxproGenerators + 1)}, {"MAN_ID", manifest}, {"DOT_ID", "D1"},
                             {"CONT_NO", id("P-", c)}, {"LOCATION", id("Yard ", c % 7)}, {"WEIGHT", "1200.50"},
                             {"ASOFDATE", "19990110"}, {"CONT_TYPE", "B25"}});
        // WASTE_ID "A" matches none of the ids W1 to W3, which keeps these rows apart from the
        // nuclides of the waste descriptions in the same table.
        for (int n = 0; n < kContainerNuclides; ++n)
            old.add("NUCLIDES", {{"SYS_ID", sys}, {"WASTE_ID", "A"}, {"NUCLIDE", nuclides.at(n)}, {"ACTIVITY", "1.5E-02"}});
        for (int w = 1; w <= kWasteDescriptionsPerContainer; ++w) {
            const QByteArray waste = id("W", w);
            old.add("WASTE", {{"SYS_ID", sys}, {"WASTE_ID", waste}, {"GEN_ID", id("G", c % kFoxproGenerators + 1)},
                              {"DESC_CODE", w % 2 ? "DAW" : "RES"}, {"SOLID", "CEM"}, {"VOLUME", "12.5"}});
            for (int n = 0; n < kFoxproNuclidesPerDescription; ++n)
                old.add("NUCLIDES", {{"SYS_ID", sys}, {"WASTE_ID", waste}, {"NUCLIDE", nuclides.at(n)}, {"ACTIVITY", "0.25"}});
        }
    }
    return old;
}

void BM_ConvertFoxproDatabase(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString structure = folder.filePath(QStringLiteral("VsStructure.mdb"));
    QFile::copy(QStringLiteral(VS_STRUCTURE_DB), structure);
    // The copy takes over the permissions of its source, so it is made writable before the field
    // maps are added to it.
    QFile::setPermissions(structure, QFile::ReadOwner | QFile::WriteOwner);
    FoxproFolder::AddFieldMaps(structure);
    const QString old = folder.filePath(QStringLiteral("FOXLLW"));
    QDir().mkpath(old);
    generatedInstallation().write(old);

    SilentProgress progress;
    const QString target = folder.filePath(QStringLiteral("VsData.mdb"));
    for (auto _ : state)
        ConvertFoxproDatabase(target, old, progress, structure);

    // What was converted, so a run that loses rows shows.
    const SchemaConnection data(target, SchemaConnection::Access::ReadOnly);
    // The generator wrote 40,000 nuclide rows under "A" and 60,000 under W1 to W3, to compare with
    // the last two counts.
    for (const char* table : {"tblWastePackages", "tblPackageWasteDescriptions", "tblPackageNuclides", "tblWasteDescriptionNuclides"})
        state.counters[table] =
            double(SelectRows(data.database(), QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).at(0, 0).longValue());
}
BENCHMARK(BM_ConvertFoxproDatabase)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
