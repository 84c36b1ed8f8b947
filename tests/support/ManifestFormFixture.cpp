/*
 * Fills the data database with manifests for form tests, and supplies the texts those forms are
 * printed with. A ManifestBuilder inserts its generator and manifest when constructed, then hangs
 * DOT lines, containers, waste descriptions and Form 542 lines on them, passing each new row's key
 * to the rows below it. The generator in use is shared state: containers, waste descriptions and
 * 542 lines take whichever one was chosen last. The two generating functions drive a builder
 * inside one transaction and hand it back, so that a test can add to the shipment.
 */
#include "support/ManifestFormFixture.h"

#include "core/AppPaths.h"
#include "core/Database.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

namespace ManifestFormFixture {

// Values are bound, but the table and column names go into the statement as they stand, so they
// must come from code. At least one column is needed, since an empty list would give no valid
// statement. Callers use the result as the new row's key.
Value InsertRow(const QString& table, const Columns& columns)
{
    QStringList names;
    QStringList marks;
    QList<Value> values;
    for (const auto& [name, value] : columns) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    return ExecuteInsert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(',')),
                         values);
}

// Numbers start at 1 and are padded to two digits: a count of 3 with prefix "X" gives X01, X02 and
// X03, each of 0.001 Ci. A count of 0 gives an empty list.
QList<Nuclide> NumberedNuclides(int count, const QString& prefix)
{
    QList<Nuclide> list;
    for (int n = 1; n <= count; ++n)
        list << Nuclide{prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), 0.001};
    return list;
}

namespace {

// Serves containers and waste descriptions alike; the table and the owner's key column must belong
// together. An empty list inserts nothing.
void addNuclides(const QString& table, const QString& ownerColumn, const Value& owner, const QList<Nuclide>& nuclides)
{
    for (const auto& [name, curies] : nuclides)
        InsertRow(table, {{ownerColumn, owner}, {"NuclideName", name}, {"ActivityCi", curies}});
}

// GenerateManifest indexes this by position up to 9, so it must keep at least ten names.
const QStringList kNuclideNames{"Am-241", "C-14", "Co-60", "Cs-137", "Fe-55", "H-3", "I-129", "Mn-54", "Ni-63", "Sr-90"};

}

ManifestBuilder::ManifestBuilder(const Value& manifestNumber)
{
    // The generator comes first and becomes the one in use, so containers can be added without
    // choosing one.
    m_genKey = InsertRow(QStringLiteral("tblGenerators"), {{"GenNumber", "G-1"}, {"GenName", "Generated Power"}});
    m_manifestKey = qint32(InsertRow(QStringLiteral("tblManifests"),
                                     {{"ManifestNumber", manifestNumber}, {"ExclusiveUse", false}, {"EPAManifest", false},
                                      {"EnvirocareHazardCheck", false}})
                               .longValue());
}

// Returns the key without putting the generator in use; rows added next still belong to the
// earlier one until useGenerator is called with this key.
Value ManifestBuilder::addGenerator(const Columns& columns)
{
    return InsertRow(QStringLiteral("tblGenerators"), columns);
}

// Overwrites just the named columns of the builder's own manifest. An empty list would leave the
// SET clause empty and the statement invalid.
ManifestBuilder& ManifestBuilder::header(const Columns& columns)
{
    QStringList assignments;
    QList<Value> values;
    for (const auto& [name, value] : columns) {
        assignments << name + QStringLiteral(" = ?");
        values << value;
    }
    // The key is appended last because the WHERE clause holds the statement's last mark.
    values << m_manifestKey;
    ExecuteSql(QStringLiteral("UPDATE tblManifests SET %1 WHERE ManifestKey = ?").arg(assignments.join(',')), values);
    return *this;
}

// SortOrder rises by one with each call, so lines are numbered in the order they are added. The
// returned key is what addContainer takes as its dotKey.
Value ManifestBuilder::addDotLine(const Columns& columns)
{
    return InsertRow(QStringLiteral("tblDOTDescriptions"),
                     Columns{{"ManifestKey", m_manifestKey}, {"SortOrder", ++m_lines}} + columns);
}

Value ManifestBuilder::addContainer(const Value& dotKey, const QList<Nuclide>& nuclides, const Columns& columns)
{
    // The container must be inserted before its nuclides, which carry its key. The counter is
    // padded to five digits, so 7 gives P-00007, and the caller's columns follow the defaults.
    const Value packageKey = InsertRow(
        QStringLiteral("tblWastePackages"),
        Columns{{"GenKey", m_genKey}, {"PackageNumber", QStringLiteral("P-%1").arg(++m_containers, 5, 10, QLatin1Char('0'))},
                {"ManifestKey", m_manifestKey}, {"DOTKey", dotKey}}
            + columns);
    addNuclides(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageKey"), packageKey, nuclides);
    return packageKey;
}

// The generator is the one in use now, not one looked up from the container, so call this before
// switching generators if the two are to agree.
Value ManifestBuilder::addWasteDescription(const Value& packageKey, const QList<Nuclide>& nuclides)
{
    const Value wasteDescKey = InsertRow(QStringLiteral("tblPackageWasteDescriptions"),
                                         {{"PackageKey", packageKey}, {"GenKey", m_genKey}, {"WasteDesc1Code", 1}});
    addNuclides(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescKey"), wasteDescKey, nuclides);
    return wasteDescKey;
}

// Writes the line for the generator in use together with a single received manifest, R-1.
Value ManifestBuilder::add542Line(const Columns& columns)
{
    const Value lineKey = InsertRow(QStringLiteral("tbl542Generators"),
                                    Columns{{"ManifestKey", m_manifestKey}, {"GenKey", m_genKey}, {"WasteCode", "C"},
                                            {"Weight", 1200.0}, {"PreprocessedVolumeM3", 2.5}}
                                        + columns);
    InsertRow(QStringLiteral("tbl542Manifests"), {{"F542GenKey", lineKey}, {"ManifestId", "R-1"}, {"ShippingDate", "2026-01-15"}});
    return lineKey;
}

ManifestBuilder GenerateManifest(int containers, const Value& manifestNumber, int generators)
{
    // The builder's constructor already inserts rows, so it has to run inside the transaction; the
    // optional keeps the place for it until then and lets it outlive the lambda.
    std::optional<ManifestBuilder> generated;
    RunInTransaction([&] {
        ManifestBuilder& manifest = generated.emplace(manifestNumber);
        manifest.header({{"ManifestType", "NRC"}, {"ShippingDate", "2026-03-04"}, {"GenName", "Generated Power"}});
        QList<Value> genKeys{manifest.genKey()};
        // Starts at 2 because the constructor made G-1; a count of 1 or less adds none.
        for (int g = 2; g <= generators; ++g)
            genKeys << manifest.addGenerator({{"GenNumber", QStringLiteral("G-%1").arg(g)},
                                              {"GenName", QStringLiteral("Generator %1").arg(g, 2, 10, QLatin1Char('0'))}});
        for (int c = 0; c < containers; ++c) {
            // Generators take turns: with three of them, the fourth container is the first
            // generator's again. The choice also holds for the waste descriptions added further
            // down.
            manifest.useGenerator(genKeys.at(c % genKeys.size()));
            const int count = 3 + c % 8;   // 3 to 10 nuclides
            // One waste description for an even c, two for an odd one.
            const int wasteDescriptions = 1 + c % 2;
            QList<Nuclide> onContainer;
            QList<QList<Nuclide>> onWasteDescription(wasteDescriptions);
            for (int n = 0; n < count; ++n) {
                const Nuclide nuclide{kNuclideNames.at(n), 1.0e-4 * (c + 1) * (n + 1)};
                // Even positions go on the container, odd ones to the waste descriptions in turn.
                // For c = 1 there are four nuclides and two descriptions: Am-241 and Co-60 on the
                // container, C-14 on the first description, Cs-137 on the second. As the count is
                // at least 3, and at least 4 where there are two descriptions, none stays without
                // a nuclide.
                if (n % 2 == 0)
                    onContainer << nuclide;
                else
                    onWasteDescription[(n / 2) % wasteDescriptions] << nuclide;
            }
            const QString id = QStringLiteral("ID-%1").arg(c + 1, 5, 10, QLatin1Char('0'));
            // Every container gets a DOT line of its own, whose identification number tells it
            // apart: c = 0 has ID-00001.
            const Value dotKey = manifest.addDotLine(
                {{"DotDescription", "Radioactive material, low specific activity (LSA-II), 7, UN3321"},
                 {"WasteDescription", "Dewatered resin"}, {"Label", "Yellow II"}, {"TransportationIndex", "0.4"},
                 {"PhysicalForm", "Solid"}, {"ChemicalForm", "Oxides"}, {"LSA_SCO_Class", "LSA-II"},
                 {"WeightAndVolume", "2,400 lbs / 60 ft3"}, {"IdentificationNumber", id}});
            const Value packageKey = manifest.addContainer(dotKey, onContainer);
            for (const QList<Nuclide>& nuclides : onWasteDescription)
                manifest.addWasteDescription(packageKey, nuclides);
        }
        for (const Value& genKey : genKeys) {
            // Inserted directly rather than by add542Line, which would add one received manifest
            // where this shipment has three per line. A generator gets its line even when there
            // were too few containers to reach it.
            const Value lineKey = InsertRow(QStringLiteral("tbl542Generators"),
                                            {{"ManifestKey", manifest.key()}, {"GenKey", genKey}, {"WasteCode", "C"},
                                             {"Weight", 1200.0}, {"PreprocessedVolumeM3", 2.5}});
            for (int r = 1; r <= 3; ++r)
                InsertRow(QStringLiteral("tbl542Manifests"), {{"F542GenKey", lineKey}, {"ManifestId", QStringLiteral("R-%1").arg(r)},
                                                               {"ShippingDate", "2026-01-15"}});
        }
        // Puts the first generator back in use, so that what a test adds afterwards does not
        // depend on the number of containers.
        manifest.useGenerator(genKeys.first());
    });
    return *generated;
}

ManifestBuilder GenerateLargeShipment(int containers, const Value& manifestNumber, int nuclidesAtEachLevel,
                                      const QString& manifestType)
{
    // No name occurs twice in the three lists, so with eight at each level a container and its two
    // waste descriptions have no nuclide in common.
    static const QList<QStringList> eightEach{{"Co-60", "Cs-137", "Ni-63", "Fe-55", "Mn-54", "Sr-90", "H-3", "C-14"},
                                              {"Am-241", "Pu-238", "Pu-239", "Pu-241", "Cm-244", "Ce-144", "Zn-65", "Co-58"},
                                              {"Nb-94", "Tc-99", "I-129", "Sb-125", "Cs-134", "Ag-110m", "Cr-51", "Zr-95"}};
    // Each level lists the nuclides of every level when it has more than eight.
    QList<QStringList> levels = eightEach;
    // Up to 8 the argument changes nothing. Above that all three levels repeat the same names: 10
    // gives the first list plus Am-241 and Pu-238. The lists hold 24 names together, so 24 is the
    // largest count that first() may be asked for.
    if (nuclidesAtEachLevel > 8) {
        const QStringList every = eightEach[0] + eightEach[1] + eightEach[2];
        levels = {every.first(nuclidesAtEachLevel), every.first(nuclidesAtEachLevel), every.first(nuclidesAtEachLevel)};
    }
    const QStringList containerNames = levels.first();
    const QList<QStringList> wasteDescriptionNames = levels.mid(1);
    // Activity grows with container and position: the fourth name on container index 2 gets 1.0e-5
    // * 3 * 4 = 1.2e-4 Ci. The same position has the same activity at each level.
    const auto nuclides = [](const QStringList& names, int container) {
        QList<Nuclide> list;
        for (int n = 0; n < names.size(); ++n)
            list << Nuclide{names.at(n), 1.0e-5 * (container + 1) * (n + 1)};
        return list;
    };
    std::optional<ManifestBuilder> generated;
    RunInTransaction([&] {
        ManifestBuilder& manifest = generated.emplace(manifestNumber);
        manifest.header({{"ManifestType", manifestType}, {"ShippingDate", "2026-03-04"}, {"GenName", "Generated Power"}});
        QList<Value> genKeys{manifest.genKey()};
        for (int g = 2; g <= 5; ++g)
            genKeys << manifest.addGenerator({{"GenNumber", QStringLiteral("G-%1").arg(g)},
                                              {"GenName", QStringLiteral("Generator %1").arg(g)}});
        QList<Value> dotKeys;
        // Always twenty lines, whatever the number of containers; with fewer than twenty
        // containers the last lines stay empty.
        for (int line = 1; line <= 20; ++line)
            dotKeys << manifest.addDotLine(
                {{"DotDescription", "Radioactive material, low specific activity (LSA-II), 7, UN3321"},
                 {"Label", "Yellow II"}, {"TransportationIndex", "0.4"}, {"PhysicalForm", "Solid"},
                 {"LSA_SCO_Class", "LSA-II"}, {"IdentificationNumber", QStringLiteral("LINE-%1").arg(line, 2, 10, QLatin1Char('0'))}});
        for (int c = 0; c < containers; ++c) {
            manifest.useGenerator(genKeys.at(c % genKeys.size()));
            // Container 20 is back on the first line. As 20 is a multiple of the five generators,
            // the containers of one line all belong to the same generator.
            const Value packageKey = manifest.addContainer(dotKeys.at(c % dotKeys.size()), nuclides(containerNames, c),
                                                           {{"PackageWeight", 2400.0 + c % 7}, {"PackageVolume", 60.0}});
            for (const QStringList& names : wasteDescriptionNames)
                manifest.addWasteDescription(packageKey, nuclides(names, c));
        }
        for (const Value& genKey : genKeys) {
            // add542Line writes for the generator in use, so each must be chosen before its line
            // is added.
            manifest.useGenerator(genKey);
            manifest.add542Line();
        }
        manifest.useGenerator(genKeys.first());
    });
    return *generated;
}

// The pieces join into one text without line breaks, so each but the last has to end in its own
// space.
const QString kPublishedLengthCertification = QStringLiteral(
    "This is to certify that the herein-named materials are properly classified, described, packaged, marked, "
    "and labeled and are in proper condition for transportation according to the applicable regulations of the "
    "Department of Transportation.  This also certifies that the materials are classified, packaged, marked, and "
    "labeled and are in proper condition for transportation and disposal as described in accordance with the "
    "requirements of 10 CFR Parts 20 and 61, or equivalent state regulations.");

// Replaces the file in the program folder and leaves it there on return. A failure is recorded
// against the running test without stopping it.
void WriteFormTexts(const QByteArray& contents)
{
    QFile file(QDir(AppPaths::programFolder()).filePath(QStringLiteral("ManifestFormTexts.json")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
}

QByteArray EveryFormTextGiven()
{
    QFile builtIn(QStringLiteral(":/layouts/ManifestFormTexts.json"));
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // If the resource cannot be opened, the result is an empty "texts" object.
    EXPECT_TRUE(builtIn.open(QIODevice::ReadOnly));
    QJsonObject texts = QJsonDocument::fromJson(builtIn.readAll()).object().value(QStringLiteral("texts")).toObject();
    // Keys are kept and just the values replaced, so a key "a" gets the text "a as published",
    // which shows on a printed form which entry it came from. Anything beside "texts" in the
    // built-in file is left out of the result.
    for (auto entry = texts.begin(); entry != texts.end(); ++entry)
        entry.value() = entry.key() + QStringLiteral(" as published");
    return QJsonDocument(QJsonObject{{QStringLiteral("texts"), texts}}).toJson();
}

}
