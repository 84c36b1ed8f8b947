#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ReportViewer.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/frmPreview.h"
#include "platform/ui/ScriptedUi.h"
#include "reports/windows/frmGeneratorSelection.h"
#include "reports/windows/frmIsotopeReportSettings.h"
#include "reports/windows/frmShippedTotalsReport.h"
#include "support/EscapeAtOnce.h"
#include "support/ModalDialogs.h"

#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/WindowPlacementChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// Takes the window by reference, so a test can pass a dialog from a handler, a local one or a
// dereferenced pointer alike.
template <typename Widget>
Widget* child(QWidget& window, const char* name)
{
    return FindControl<Widget>(&window, name);
}

// The installer refers to the scripted dialogs, so it is declared after them and released first.
class ReportWindowsTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

} // namespace

TEST_F(ReportWindowsTest, IsotopeSettingsNeedAUnit)
{
    whenModalShown<frmIsotopeReportSettings>([&](frmIsotopeReportSettings& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Isotope Report Settings");
        EXPECT_TRUE(child<QRadioButton>(dialog, "optNuclide")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(dialog, "optAscending")->isChecked());
        // With no unit ticked, each OK brings up the message and leaves the dialog open; two
        // clicks account for the two messages expected below.
        ClickButton(&dialog, "cmdOK");
        ClickButton(&dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible()) << "no unit ticked: the dialog stays";
        child<QCheckBox>(dialog, "chkCI")->setChecked(true);
        // Sets this unit through the dialog's own setter while the other is ticked in its check
        // box; both ways must reach the result.
        dialog.setMCI(true);
        child<QRadioButton>(dialog, "optActivity")->setChecked(true);
        child<QRadioButton>(dialog, "optDescending")->setChecked(true);
        ClickButton(&dialog, "cmdOK");
    });
    const std::optional<IsotopeReportSettings> chosen = AskIsotopeReportSettings(nullptr);
    EXPECT_EQ(dialogs.messages(), QStringList(2, "You must select at least one of MBq, mCi, and Ci"));
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(chosen->PrintMBQ);
    EXPECT_TRUE(chosen->PrintMCI && chosen->PrintCI && chosen->SortByActivity && chosen->SortDescending);

    whenModalShown<frmIsotopeReportSettings>([](frmIsotopeReportSettings& dialog) {
        // A valid choice is made first, so the empty result below can come only from Cancel and
        // not from a missing unit.
        dialog.setMBQ(true);
        ClickButton(&dialog, "cmdCancel");
    });
    EXPECT_FALSE(AskIsotopeReportSettings(nullptr));
}

TEST_F(ReportWindowsTest, GeneratorPickerSortsCountsAsNumbers)
{
    const Value many = addGenerator("G-1", "Beta");
    const Value few = addGenerator("G-2", "Alpha");
    addGenerator("G-3", "Gamma");
    // Counts of 10 and 9 tell the two orders apart: sorted as text, "10" would come before "9".
    for (int i = 0; i < 10; ++i)
        addContainer(many, "C");
    for (int i = 0; i < 9; ++i)
        addContainer(few, "C");

    frmGeneratorSelection picker;
    auto* list = child<ListView>(picker, "lvwGenerators");
    const auto column = [&](int c) {
        QStringList cells;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            cells << list->topLevelItem(row)->text(c);
        return cells;
    };
    EXPECT_EQ(column(1), (QStringList{"Alpha", "Beta", "Gamma"})) << "by name on load";
    EXPECT_EQ(column(2), (QStringList{"9", "10", "0"}));
    EXPECT_TRUE(list->isColumnHidden(3));
    // The first click on a column sorts it upwards and the second turns it round. The signal is
    // emitted directly in place of a click on the header.
    emit list->ColumnClick(2);
    EXPECT_EQ(column(2), (QStringList{"0", "9", "10"}));
    emit list->ColumnClick(2);
    EXPECT_EQ(column(2), (QStringList{"10", "9", "0"}));

    // The counts now run 10, 9, 0, so row 1 is Alpha with its 9 containers, and its key must come
    // back even though the rows have moved.
    list->setCurrentItem(list->topLevelItem(1));
    ClickButton(&picker, "cmdSelect");
    EXPECT_EQ(picker.lngSelGenKey, few);

    picker.show();
    // Escape must also wipe the key left by the earlier Select, so that a caller cannot take an
    // old choice for a new one.
    QTest::keyClick(&picker, Qt::Key_Escape);
    EXPECT_TRUE(picker.lngSelGenKey.isNull());
}

TEST_F(ReportWindowsTest, GeneratorPickerWithoutGeneratorsGivesNull)
{
    // Nothing is seeded, so Select is pressed on an empty list; the picker has to close all the
    // same and hand back null.
    whenModalShown<frmGeneratorSelection>([](frmGeneratorSelection& picker) { ClickButton(&picker, "cmdSelect"); });
    EXPECT_TRUE(ShowGeneratorSelection(nullptr).isNull());
}

TEST_F(ReportWindowsTest, ShippedTotalsKeepTheirDatesOnEscapeAtOnce)
{
    // The dialog has no parent here, so the test deletes it at the end; the QPointer makes that
    // harmless if the dialog has already gone.
    QPointer<frmShippedTotalsReport> dialog = new frmShippedTotalsReport;
    dialog->show();
    for (const char* field : {"txtStartDate", "txtEndDate"})
        child<altCombo>(*dialog, field)->setDateValue(Value(QDate(2024, 3, 1)));
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(dialog));
    delete dialog.data();
}

TEST_F(ReportWindowsTest, ShippedTotalsRefuseWrongDatesThenRunTheReport)
{
    const Value generator = addGenerator("G-1", "Acme");
    // Shipped on 31 March, the last day of the range entered later, so the container is found only
    // if the end date counts as part of the range.
    const Value manifest =
        insert("tblManifests", {"ManifestNumber", "ManifestType", "ShippingDate"}, {"M-1", "WCS", QDate(2024, 3, 31)});
    addContainer(generator, "C-1", {"ManifestKey", "PackageWeight"}, {manifest, 10});

    QPointer<frmShippedTotalsReport> dialog = new frmShippedTotalsReport;
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "Shipped Total Report");
    const auto type = [&](const char* field, const QString& text) {
        // Writes into the combo's inner line edit, so that a wrong date arrives as typed text
        // rather than as a date value.
        child<altCombo>(*dialog, field)->findChild<QLineEdit*>()->setText(text);
    };
    // There is no month 13, and the start date is the one reported.
    type("txtStartDate", "13/45/2024");
    ClickButton(dialog, "cmdOK");
    // Read month first, this is 3 January, a real date, so the start passes. The end would need a
    // month 31 and is the one refused.
    type("txtStartDate", "01/03/2024");   // day first
    type("txtEndDate", "31/03/2024");
    ClickButton(dialog, "cmdOK");
    type("txtStartDate", "3/1/2024");
    type("txtEndDate", "");
    ClickButton(dialog, "cmdOK");
    type("txtEndDate", "3/31/2024");
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].text, "Invalid Start Date");
    EXPECT_EQ(dialogs.shown()[1].text, "Invalid End Date") << "31/03 is no month/day date";
    EXPECT_EQ(dialogs.shown()[2].text, "Invalid End Date") << "an empty date is refused too";
    for (const ScriptedUi::Shown& shown : dialogs.shown()) {
        EXPECT_EQ(shown.title, "Error");
        EXPECT_EQ(shown.icon, MsgIcon::Critical);
    }
    EXPECT_TRUE(dialog->isVisible());

    ClickButton(dialog, "cmdOK");
    // Runs the events still pending after OK, so that the dialog can go and the QPointer turn
    // null.
    QApplication::processEvents();
    EXPECT_FALSE(dialog) << "the dialog closes once the report runs";
    frmPreview* preview = nullptr;
    // The dialog had no parent, so there is no owner to search; the preview is looked for among
    // all top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmPreview*>(window))
            preview = found;
    ASSERT_TRUE(preview);
    const Document& shown = preview->arv().shownDocument();
    ASSERT_EQ(shown.pageCount(), 1);
    EXPECT_EQ(shown.page(0).text("fldGenName"), "Acme");
    EXPECT_EQ(shown.page(0).text("fldTotalGrossWeight"), "10.00");
    preview->close();
}

// A container weight that a site's file holds as a word stops the totals with a message naming
// it; the dialog stays open with its dates and no preview opens.
TEST_F(ReportWindowsTest, ShippedTotalsRefuseAWordWhereTheyAddWeights)
{
    // The manifest ships on the single day entered as both start and end, so the container with
    // the word for a weight falls inside the range and is reached by the sum.
    const Value manifest =
        insert("tblManifests", {"ManifestNumber", "ManifestType", "ShippingDate"}, {"M-1", "WCS", QDate(2024, 3, 31)});
    addContainer(addGenerator("G-1", "Acme"), "C-1", {"ManifestKey", "PackageWeight"}, {manifest, "heavy"});
    // Owns the dialog and lets the last check look for a preview beneath it.
    QWidget owner;
    QPointer<frmShippedTotalsReport> dialog = new frmShippedTotalsReport(&owner);
    dialog->show();
    for (const char* field : {"txtStartDate", "txtEndDate"})
        child<altCombo>(*dialog, field)->setDateValue(Value(QDate(2024, 3, 31)));
    QTest::mouseClick(child<QPushButton>(*dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"13 - Type mismatch: the PackageWeight of container C-1 holds 'heavy', which is no number."});
    EXPECT_TRUE(dialog && dialog->isVisible());
    EXPECT_TRUE(owner.findChildren<frmPreview*>().isEmpty());
}

// A report's preview opens centred over the window the report was asked for from, on the
// screen.
TEST_F(ReportWindowsTest, TheReportPreviewOpensOverTheWindowThatAskedForIt)
{
    QWidget mainWindow;
    const QRect area = mainWindow.screen()->availableGeometry();
    // A small window near the corner of the screen, so that centring over it can be told from
    // centring on the screen.
    mainWindow.setGeometry(QRect(area.topLeft() + QPoint(20, 30), QSize(560, 200)));
    mainWindow.show();
    ActivateWindow(&mainWindow);
    auto* dialog = new frmShippedTotalsReport(&mainWindow);
    dialog->show();
    ActivateWindow(dialog);
    // No manifests are seeded; the preview has to open even when the report has nothing to total.
    for (const char* field : {"txtStartDate", "txtEndDate"})
        child<altCombo>(*dialog, field)->setDateValue(Value(QDate(2024, 3, 1)));
    ClickButton(dialog, "cmdOK");
    QApplication::processEvents();
    auto* preview = mainWindow.findChild<frmPreview*>();
    ASSERT_TRUE(preview);
    ExpectCentredOver(preview, &mainWindow);
}
