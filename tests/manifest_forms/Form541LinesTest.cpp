// Form 541's row builders read from printed pages: the waste-description block, the nuclide
// lines with their weights and lower limits, the rule lines and the header total boxes.
#include "Form541PageFixture.h"

#include "core/Database.h"

#include "support/QStringPrinter.h"

using namespace ManifestFormFixture;

namespace {

class Form541LinesTest : public Form541PageFixture
{
protected:
    // The first row of a run of one container with one waste description of those columns.
    Row wasteDescriptionRow(const Columns& columns, const QString& layoutName = QStringLiteral("BarnwellForm541"),
                            const QString& manType = QString())
    {
        manifest = ManifestBuilder();
        const Value package = manifest.addContainer(Value());
        addWasteDesc(package, Columns{{"GenKey", manifest.genKey()}} + columns);
        run(layoutName, manType);
        return rows(0).value(0);
    }
};

TEST_F(Form541LinesTest, WasteDescriptorCodes)
{
    const Value c27 = addCode("WASTE CODES", "27");
    const Value c39 = addCode("WASTE CODES", "39");
    const Value filters = addCode("WASTE CODES", "5", "Filters");
    const Value resins = addCode("WASTE CODES", "50", "Resins");
    const Value c19 = addCode("WASTE CODES", "19", "Nineteen");
    const Value c44 = addCode("WASTE CODES", "44", "Forty-four");
    const Value letters = addCode("WASTE CODES", "AB", "Lettered");
    const Value noDescription = addCode("WASTE CODES", "7", Value::null());
    const Columns gj{{"BarnwellCode2AG", true}, {"BarnwellCode2AJ", true}};
    struct Case {
        const char* what;
        Columns codes;
        const char* type;
        QString text;
    };
    const QList<Case> cases{
        {"letters on a disposal-site style", Columns{{"WasteDesc1Code", c27}, {"WasteDesc2Code", c39}} + gj, "Barnwell",
         "27,39-GJ"},
        {"letters on another site style", Columns{{"WasteDesc1Code", c27}, {"WasteDesc2Code", c39}} + gj, "ATG", "27,39"},
        {"letters on the NRC style", Columns{{"WasteDesc1Code", c27}, {"WasteDesc2Code", c39}} + gj, "NRC", "27,39"},
        {"all six letters", {{"WasteDesc1Code", c27}, {"BarnwellCode2AG", true}, {"BarnwellCode2AH", true},
                             {"BarnwellCode2AI", true}, {"BarnwellCode2AJ", true}, {"BarnwellCode2AK", true},
                             {"BarnwellCode2AL", true}}, "Barnwell", "27-GHIJKL"},
        {"two of kind 59", {{"WasteDesc1Code", filters}, {"WasteDesc2Code", resins}}, "Barnwell", "59-Filters,Resins"},
        {"kind 59 after 27", {{"WasteDesc1Code", c27}, {"WasteDesc2Code", filters}, {"WasteDesc3Code", resins}},
         "Barnwell", "27,59-Filters,59-Resins"},
        {"19, 44 and a lettered code", {{"WasteDesc1Code", c19}, {"WasteDesc2Code", c44}, {"WasteDesc3Code", letters}},
         "NRC", "59-Nineteen,Forty-four,Lettered"},
        {"no description", {{"WasteDesc2Code", noDescription}}, "NRC", "59-"},
        {"no codes", {}, "Barnwell", ""},
    };
    for (const Case& c : cases) {
        const bool nrc = QLatin1String(c.type) == QLatin1String("NRC");
        const Row row = wasteDescriptionRow(c.codes, nrc ? QStringLiteral("NRCForm541") : QStringLiteral("BarnwellForm541"),
                                            QLatin1String(c.type));
        // A text wider than its cell is broken into lines after "-" and ",".
        EXPECT_EQ(row.value("txtWasteDesc").remove("\r\n"), c.text) << c.what;
    }
}

TEST_F(Form541LinesTest, MediaChemicalFormAndVolume)
{
    const auto sorption = [](const char* name) { return addCode("SORPTION CODES", QLatin1String(name), "Sorbent"); };
    const auto solid = [](const char* name) { return addCode("SOLID CODES", QLatin1String(name), "Cement"); };
    struct Case {
        const char* what;
        Columns columns;
        QString media;
    };
    const QList<Case> cases{
        {"sorption 60", {{"SorptionCode", sorption("60")}}, "60"},
        {"sorption 77", {{"SorptionCode", sorption("77")}}, "77"},
        {"sorption 100", {{"SorptionCode", sorption("100")}}, "100"},
        {"sorption 59", {{"SorptionCode", sorption("59")}}, "89 - Sorbent"},
        {"sorption 78", {{"SorptionCode", sorption("78")}}, "89 - Sorbent"},
        {"sorption 89", {{"SorptionCode", sorption("89")}}, "89 - Sorbent"},
        {"solidification 100", {{"SolidificationCode", solid("100")}}, "\r\n100"},
        {"solidification 90 stabilised", {{"SolidificationCode", solid("90")}, {"SolidificationStabilizer", true}},
         "\r\n90-S"},
        {"solidification 94", {{"SolidificationCode", solid("94")}}, "\r\n94"},
        {"solidification 95", {{"SolidificationCode", solid("95")}}, "\r\n99 - Cement"},
        {"solidification 95 stabilised", {{"SolidificationCode", solid("95")}, {"SolidificationStabilizer", true}},
         "\r\n99-S - Cement"},
        {"vendor only", {{"MediaVendorAndBrandName", "Acme Sorb"}}, "Acme Sorb"},
        {"sorbent, solidification and vendor",
         {{"SorptionCode", sorption("60")}, {"SolidificationCode", solid("91")}, {"MediaVendorAndBrandName", "Acme"}},
         "60\r\n91\r\nAcme"},
        {"nothing", {}, "NA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wasteDescriptionRow(c.columns).value("txtMedia"), c.media) << c.what;

    Row row = wasteDescriptionRow({{"WasteVolumeFt3", 10.0}, {"ChemicalForm", "Oxides"}, {"ChelatingAgent", "EDTA"},
                                   {"ChelatingAgentPercentage", "0.1"}});
    EXPECT_EQ(row.value("txtChemDesc"), "Oxides/EDTA");
    EXPECT_EQ(row.value("txtChelAgentPerc"), "0.1");
    EXPECT_EQ(row.value("txtWasteVolumeM3"), "0.2832");
    EXPECT_EQ(row.value("txtWasteVolumeFT3"), "10.0000");
    row = wasteDescriptionRow({{"WasteVolumeFt3", 10.0}});
    EXPECT_EQ(row.value("txtChemDesc"), "NONE/NP");
    EXPECT_EQ(row.value("txtChelAgentPerc"), "NP");
    row = wasteDescriptionRow({});
    EXPECT_EQ(row.value("txtChelAgentPerc"), "") << "no volume, no percentage";
    EXPECT_EQ(row.value("txtWasteVolumeM3"), "");
    EXPECT_EQ(row.value("txtWasteVolumeFT3"), "");
}

TEST_F(Form541LinesTest, NuclideLineActivitiesWeightsAndLowerLimits)
{
    const Value package = manifest.addContainer(Value());
    addNuclide(package, "Co-60", 0.001, {{"LowerLimitOfDetection", true}, {"Weight", "2"}, {"WeightUnit", "gms"}});
    addNuclide(package, "Cs-137", 0.000123456);
    addNuclide(package, "Pu-239", 0.002, {{"Weight", "1.5"}, {"WeightUnit", "gms"}});
    addNuclide(package, "Th-232", 0, {{"Weight", "2"}, {"WeightUnit", "kgs"}});
    addNuclide(package, "U-238", 0, {{"Weight", "3"}, {"WeightUnit", "lbs"}});
    run("BarnwellForm541");
    const QList<Row> shown = containerRows();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(lines(shown[0]), "Co-60|Cs-137|Pu-239|Th-232|U-238");
    EXPECT_EQ(lines(shown[0], "lblActivityMBQ"), "(3.7000E+01)|4.5680E+00|7.4000E+01|0.0000E+00|0.0000E+00");
    EXPECT_EQ(lines(shown[0], "lblActivityMCI"), "(1.0000E+00)|1.2346E-01|2.0000E+00|0.0000E+00|0.0000E+00");
    EXPECT_EQ(lines(shown[0], "lblWeight"), "||[1.5000E+00 g]|[2.0000E+00 kg]|[3.0000E+00 ]")
        << "a weight only for U, Th and Pu; another unit prints no unit";
    // The totals add the printed values and leave the lower-limit line out.
    EXPECT_EQ(lines(shown[1]), "Subtotal|Total|SNM|Source");
    EXPECT_EQ(lines(shown[1], "lblActivityMBQ"), "7.8568E+01|7.8568E+01||");
    EXPECT_EQ(lines(shown[1], "lblActivityMCI"), "2.1235E+00|2.1235E+00||");
    EXPECT_EQ(lines(shown[1], "lblWeight"), "||[3.5000E+00 g]|[2.0000E+00 kg]") << "every gram weight counts as SNM";
}

TEST_F(Form541LinesTest, RuleLinesAboveSubtotalAndTotal)
{
    // Seven lines: the second row holds two lines, the Subtotal on line 3 and the Total on line 4.
    QList<Nuclide> seven;
    for (int n = 1; n <= 7; ++n)
        seven << Nuclide{QStringLiteral("N-%1").arg(n), 0.001};
    manifest.addContainer(Value(), seven);
    // Four lines fill the first row; the Subtotal opens the next on line 1, without rules, and
    // the Total follows on line 2.
    manifest.addContainer(Value(), seven.mid(0, 4));
    const Document& doc = run("BarnwellForm541");
    const Page& page = doc.page(0);
    const QList<Row> shown = rows(0);
    EXPECT_EQ(lines(shown[1]), "N-6|N-7|Subtotal|Total");
    EXPECT_EQ(lines(shown[3]), "Subtotal|Total||");

    const QList<const DrawOp*> bottoms = page.findAll("linDetailBottom");
    ASSERT_GE(bottoms.size(), 4);
    const int secondRowTop = bottoms[1]->line.y1() - 815;
    const int lineTop = (830 - 10) / 4;
    for (int i = 1; i <= 3; ++i) {
        const QList<const DrawOp*> sub = page.findAll(QStringLiteral("lineSub%1").arg(i));
        const QList<const DrawOp*> totalA = page.findAll(QStringLiteral("lineTtl%1a").arg(i));
        const QList<const DrawOp*> totalB = page.findAll(QStringLiteral("lineTtl%1b").arg(i));
        const int fourthRowTop = bottoms[3]->line.y1() - 815;
        ASSERT_EQ(sub.size(), 1) << "no rules above a line 1";
        ASSERT_EQ(totalA.size(), 2);
        ASSERT_EQ(totalB.size(), 2);
        EXPECT_EQ(sub[0]->line.y1(), secondRowTop + 2 * lineTop);
        EXPECT_EQ(totalA[0]->line.y1(), secondRowTop + 3 * lineTop);
        EXPECT_EQ(totalB[0]->line.y1(), secondRowTop + 3 * lineTop - 20) << "a double rule 20 twips apart";
        EXPECT_EQ(totalA[1]->line.y1(), fourthRowTop + lineTop);
        EXPECT_EQ(totalB[1]->line.y1(), fourthRowTop + lineTop - 20);
    }
}

TEST_F(Form541LinesTest, HeaderTotalBoxes)
{
    const Value first = manifest.addContainer(Value());
    addNuclide(first, "H-3", 0.001);
    addNuclide(first, "H-3", 0.002, {{"LowerLimitOfDetection", true}});
    addNuclide(first, "C-14", 0.001, {{"LowerLimitOfDetection", true}});
    addNuclide(first, "Tc-99", 0.001);
    addNuclide(first, "U-235", 0, {{"Weight", "2"}, {"WeightUnit", "gms"}});
    addNuclide(first, "Pu-239", 0, {{"Weight", "1"}, {"WeightUnit", "gms"}});
    for (int c = 0; c < 2; ++c)
        addNuclide(manifest.addContainer(Value()), "Pu-241", 0, {{"Weight", "1"}, {"WeightUnit", "gms"}});

    const Document& doc = run("BarnwellForm541");
    const Page& page = doc.page(0);
    struct Box {
        const char* name;
        QString text;
        TextAlign align;
        double points;
    };
    const QList<Box> boxes{
        {"txtH3ActMBQ", "3.7000E+01", TextAlign::Left, 6},
        {"txtH3LLDMBQ", "(7.4000E+01)", TextAlign::Center, 6},
        {"txtH3ActMCI", "1.0000E+00", TextAlign::Left, 6},
        {"txtH3LLDMCI", "(2.0000E+00)", TextAlign::Center, 6},
        {"txtC14ActMBQ", "", TextAlign::Center, 7},
        {"txtC14LLDMBQ", "(3.7000E+01)", TextAlign::Right, 8},
        {"txtC14LLDMCI", "(1.0000E+00)", TextAlign::Right, 8},
        {"txtTc99ActMBQ", "3.7000E+01", TextAlign::Right, 8},
        {"txtTc99LLDMBQ", "", TextAlign::Center, 7},
        {"txtI129ActMBQ", "NP", TextAlign::Right, 8},
        {"txtI129ActMCI", "NP", TextAlign::Right, 8},
        {"txtI129LLDMBQ", "", TextAlign::Center, 7},
        {"txtU233Weight", "NP", TextAlign::Center, 7},
        {"txtU233Count", "", TextAlign::Center, 7},
        {"txtU235Weight", "2.0000E+00", TextAlign::Left, 7},
        {"txtU235Count", "1 Container", TextAlign::Center, 7},
        {"txtPuWeight", "3.0000E+00", TextAlign::Left, 7},
        {"txtPuCount", "3 Containers", TextAlign::Center, 7},
        {"txtSNM", "5.0000E+00", TextAlign::Center, 7},
        {"txtSourceKG", "NA", TextAlign::Center, 7},
        {"txtSourceLB", "NA", TextAlign::Center, 7},
    };
    for (const Box& box : boxes) {
        const DrawOp* op = page.find(QLatin1String(box.name));
        ASSERT_NE(op, nullptr) << box.name;
        EXPECT_EQ(op->text, box.text) << box.name;
        if (box.text.isEmpty())
            continue;
        EXPECT_EQ(op->align, box.align) << box.name;
        EXPECT_EQ(op->font.pointSize, box.points) << box.name;
    }

    manifest = ManifestBuilder();
    const Document& empty = run("NRCForm541");
    EXPECT_EQ(empty.page(0).text("txtSNM"), "NP");
    EXPECT_EQ(empty.page(0).text("txtSourceKG"), "NA");
    EXPECT_EQ(empty.page(0).text("txtH3ActMBQ"), "NP");
}

} // namespace

