#include "InventoryExchangeFakes.h"
#include "containers/ContainerTestData.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "exchange/cExports.h"
#include "inventory/DecayImport.h"
#include "manifest_forms/FormLayouts.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"
#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"
#include "support/WorkFiles.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// A container of Pu-241 and U-238 whose weights the nuclide window gave them, decayed through
// the program's decay export and the result file an outside decay program makes of it, and the
// copy shipped on a manifest.
class DecayedCopyWeightsTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installUi{dialogs};

    // What the decay program makes of the export: the same blocks, each activity times the
    // nuclide's factor, dated as the export asked.
    static QStringList decayed(const QString& exportPath, const QHash<QString, double>& factors)
    {
        QFile file(exportPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        for (QString& line : lines) {
            QStringList fields = line.split(QLatin1Char(','));
            const QString name = fields.first().remove(QLatin1Char('"'));
            if (fields.size() == 3 && factors.contains(name)) {
                fields[1] = QString::number(CDbl(Value(fields[1].remove(QLatin1Char('"')))) * factors.value(name), 'g', 15);
                line = fields.join(QLatin1Char(','));
            }
        }
        return lines;
    }

    // The page of the printout that holds the control.
    static Page pageWith(const Document& printout, const char* control)
    {
        for (int p = 0; p < printout.pageCount(); ++p) {
            Page page = printout.page(p);
            if (page.find(QLatin1String(control)))
                return page;
        }
        ADD_FAILURE() << "no page holds " << control;
        return Page();
    }
};

} // namespace

// The copy's nuclides weigh what their decayed activities weigh, as the editor's recalculation
// would set them, so Forms 541 and 542 of the manifest that ships it state the decayed weights
// (before, the copy held none: Form 541 printed "NP" and Form 542 an SNM of 0).
TEST_F(DecayedCopyWeightsTest, ADecayedCopyWeighsItsDecayedActivitiesOnForms541And542)
{
    const Value generator = addGenerator("G-1", "Acme");
    const Value original = addContainer(generator, "C-1", {"AsOfDate", "TotalActivity", "PackageVolume"}, {QDate(2024, 1, 1), 0.021, 7.5});
    addWasteDescription(original, generator, Value::null());
    // As the nuclide window stores them.
    insert("tblPackageNuclides", {"PackageKey", "NuclideName", "ActivityCi", "Weight", "WeightUnit"}, {original, "Pu-241", 0.02, "2.00000E-04", "gms"});
    insert("tblPackageNuclides", {"PackageKey", "NuclideName", "ActivityCi", "Weight", "WeightUnit"}, {original, "U-238", 0.001, "2.94118E+00", "kgs"});

    cExports exports;
    exports.AddForDecay(original.longValue());
    exports.setDecayToDate(QDateTime(QDate(2034, 1, 1), QTime(0, 0)));
    const QString exported = database.filePath(QStringLiteral("decay.vdx"));
    exports.setFileName(exported);
    EXPECT_FALSE(exports.Run());
    InventoryFakes::ProgressScript progress;
    ASSERT_TRUE(ImportDecayLines(decayed(exported, {{"Pu-241", 0.5}, {"U-238", 0.99}}), *progress.window()(QString())));

    const Value copy = QueryRows("SELECT DecayedPackage FROM tblWastePackages WHERE PackageKey = ?", {original}).at(0, 0);
    ASSERT_FALSE(copy.isNull());
    QStringList weights;
    const RowArray rows = QueryRows("SELECT NuclideName, Weight, WeightUnit FROM tblPackageNuclides WHERE PackageKey = ? ORDER BY NuclideName", {copy});
    for (int row = 0; row < rows.rowCount(); ++row)
        weights << CStr(rows.at(0, row)) + ' ' + CStr(rows.at(1, row)) + ' ' + CStr(rows.at(2, row));
    EXPECT_EQ(weights, QStringList({"Pu-241 1.00000E-04 gms", "U-238 2.91176E+00 kgs"}));

    const Value manifest = addManifest("M-1", {"ManifestType"}, {"NRC"});
    ExecuteSql("UPDATE tblWastePackages SET ManifestKey = ? WHERE PackageKey = ?", {manifest, copy});
    insert("tbl542Generators", {"ManifestKey", "GenKey"}, {manifest, generator});
    const Document printout = FormLayouts::printForms(qint32(manifest.longValue()), QStringLiteral("NRC"));
    const Page form541 = pageWith(printout, "txtSNM");
    const Page form542 = pageWith(printout, "txtBlock11BTotal");
    // The weights stated, whatever format the layout gives them.
    const auto stated = [](const Page& page, const char* box) { return CDbl(Value(page.text(QLatin1String(box)))); };
    constexpr double puGrams = 0.01 / 100;
    constexpr double uKilograms = 0.00099 / 0.00000034 / 1000;
    EXPECT_NEAR(stated(form541, "txtPuWeight"), puGrams, puGrams * 1e-4) << form541.text(QLatin1String("txtPuWeight")).toStdString();
    EXPECT_NEAR(stated(form541, "txtSNM"), puGrams, puGrams * 1e-4);
    EXPECT_NEAR(stated(form541, "txtSourceKG"), uKilograms, uKilograms * 1e-4);
    EXPECT_NEAR(stated(form542, "txtBlock11BTotal"), puGrams, puGrams * 1e-4);
    EXPECT_NEAR(stated(form542, "txtBlock11AkgTotal"), uKilograms, uKilograms * 1e-4);
}
