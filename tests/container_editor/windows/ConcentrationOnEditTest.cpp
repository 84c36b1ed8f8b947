// With the concentration calculation on, Edit and Save of a container change a nuclide's
// concentration only where a waste weight decides it; Form 541 prints what is stored, blank
// where no figure is known.
#include "container_editor/windows/ContainerEditorFixture.h"
#include "container_editor/windows/frmNuclides.h"
#include "core/Database.h"
#include "core/cOptions.h"
#include "manifest_forms/ManifestPrintout.h"
#include "platform/report/Document.h"

#include "support/ManifestFormFixture.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using ManifestFormFixture::ManifestBuilder;

struct ConcentrationCase
{
    const char* name;
    QList<double> wasteDescriptionPounds;   // weights of the container's waste descriptions
    Value storedConcentration;              // Pu-239's before the edit
    Value savedConcentration;
    const char* shown;                      // Pu-239's window in the edit
    const char* printed;                    // Form 541's concentration of the Pu-239 line
};

class ConcentrationOnEditTest : public ContainerEditorTest
{
protected:
    ConcentrationOnEditTest() { objOptions->setCalcConcentration(true); }
    ~ConcentrationOnEditTest() override { objOptions->setCalcConcentration(false); }

    // A container of 0.5 mCi Pu-239 at container level on an EnergySolutions manifest, whose
    // Form 541 has the concentration column.
    Value storeContainer(const ConcentrationCase& c)
    {
        manifest.header({{"ManifestType", "EnergySolutions"}});
        const Value key = manifest.addContainer(manifest.addDotLine(), {{QStringLiteral("Pu-239"), 0.0005}},
                                                {{"UnitOfMeasureType", "US"}, {"PercentOrActual", "A"},
                                                 {"PackageWeight", 700.0}, {"PackageVolume", 10.0}});
        ExecuteSql("UPDATE tblPackageNuclides SET Concentration_pCiGm = ? WHERE PackageKey = ?",
                   {c.storedConcentration, key});
        const Value wasteCode = ContainerTest::addCode(QStringLiteral("WASTE CODES"), "Dry active waste");
        for (double pounds : c.wasteDescriptionPounds)
            ContainerTest::addWasteDescription(key, manifest.genKey(), wasteCode, {"WasteWeightLbs"}, {pounds});
        return key;
    }

    static Value storedConcentration(const Value& key)
    {
        return QueryRows("SELECT Concentration_pCiGm FROM tblPackageNuclides WHERE PackageKey = ?", {key}).at(0, 0);
    }

    // The nuclide line names (the subtotal and total lines' too) and the concentrations that
    // Form 541 prints, each non-empty cell in page order.
    std::pair<QStringList, QStringList> printedForm541()
    {
        ManifestPrintoutRequest request;
        request.lngGetManKey = manifest.key();
        request.manifestType = QStringLiteral("EnergySolutions");
        request.form541 = true;
        request.weightDecimals = request.volumeDecimals = QStringLiteral("4");
        Document printout;
        BuildManifestPrintout(request, printout);
        static const QRegularExpression nameCell(QStringLiteral("^lblNucName[1-5]$"));
        static const QRegularExpression concentrationCell(QStringLiteral("^lblConcentration[1-5]$"));
        QStringList names, concentrations;
        for (int p = 0; p < printout.pageCount(); ++p)
            for (const DrawOp& op : printout.page(p).ops) {
                if (op.text.isEmpty())
                    continue;
                if (nameCell.match(op.name).hasMatch())
                    names << op.text;
                else if (concentrationCell.match(op.name).hasMatch())
                    concentrations << op.text;
            }
        return {names, concentrations};
    }

    ManifestBuilder manifest{QStringLiteral("ES-2026-001")};
};

// Edit and Save by the editor's own button, as the user does, then Form 541 printed.
TEST_F(ConcentrationOnEditTest, EditAndSaveStoreAConcentrationOnlyWhereAWeightDecidesIt)
{
    const ConcentrationCase cases[] = {
        {"no waste description, none known", {}, Value::null(), Value::null(), "", nullptr},
        {"no waste description, one known", {}, 1837.0, 1837.0, "1.83700E+03", "1.83700E+03"},
        {"two waste descriptions, none known", {300.0, 300.0}, Value::null(), Value::null(), "", nullptr},
        {"two waste descriptions, one known", {300.0, 300.0}, 1837.0, 1837.0, "1.83700E+03", "1.83700E+03"},
        {"one waste description of no weight", {0.0}, 1837.0, 1837.0, "1.83700E+03", "1.83700E+03"},
        {"one waste description of 600 lb", {600.0}, Value::null(), 5e8 / (600 * 453.59), "1.83720E+03", "1.83720E+03"},
    };
    for (const ConcentrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Value key = storeContainer(c);
        frmWastePackage* editor = openEditing(key);
        ASSERT_EQ(editor->DataMode(), "EDIT");
        // Pu-239's window, its material frame shown, passed through by Tab and closed.
        control<ListView>(editor, "lvwPkgNuclides")->topLevelItem(0)->setSelected(true);
        click(editor, "cmdEditNuc");
        auto* nuclide = shownWindow<frmNuclides>();
        ASSERT_NE(nuclide, nullptr);
        EXPECT_EQ(text(nuclide, "txtConcentration_pCiGm"), c.shown);
        nuclide->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(nuclide));
        control<QLineEdit>(nuclide, "txtTempActivity")->setFocus();
        for (int tab = 0; tab < 3; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        nuclide->close();
        dialogs.answer(MsgResult::No);   // the container's DOT line is not re-summarized
        click(editor, "cmdEditSave");
        EXPECT_EQ(editor->DataMode(), "VIEW") << dialogs.messages().join('|').toStdString();
        editor->close();
        delete editor;

        const Value saved = storedConcentration(key);
        if (c.savedConcentration.isNull())
            EXPECT_TRUE(saved.isNull()) << CellText(saved).toStdString();
        else
            EXPECT_NEAR(CDbl(saved), CDbl(c.savedConcentration), 1e-6);
        const auto [names, concentrations] = printedForm541();
        EXPECT_EQ(names.count(QStringLiteral("Pu-239")), 1) << names.join('|').toStdString();
        EXPECT_EQ(concentrations, c.printed ? QStringList{c.printed} : QStringList{});

        ExecuteSql("DELETE FROM tblWastePackages WHERE PackageKey = ?", {key});
        dialogs.clear();
    }
}

} // namespace
