#include "container_editor/windows/frmWastePackage.h"
#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ReportViewer.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/dlgPickList.h"
#include "controls/windows/frmPreview.h"
#include "platform/ui/ScriptedUi.h"
#include "reports/ReportProgress.h"
#include "reports/windows/frmReportQuery.h"

#include "support/CompletingBoxes.h"
#include "support/EscapeAtOnce.h"
#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// Counts the list builds by their please-wait windows and keeps the last progress shown.
struct RecordedProgress : ProgressSink {
    // The list belongs to the fixture and is only pointed to here, so it must outlive each
    // progress window.
    explicit RecordedProgress(QList<int>* settings) : settings(settings) {}
    void Message(const QString&) override {}
    void ProgressBarSetting(int value) override { settings->append(value); }
    QList<int>* settings;
};

// Each test gets a fresh database, owner widget and set of recordings; the form itself is created
// only when a test calls open.
class ReportQueryWindowTest : public ::testing::Test
{
protected:
    ReportQueryWindowTest()
    {
        // Each list build asks this factory for a progress window, so the length of waits is the
        // number of builds and its entries are their messages.
        SetReportProgressWindow([this](const QString& message) {
            waits << message;
            return std::unique_ptr<ProgressSink>(std::make_unique<RecordedProgress>(&progress));
        });
        const Value acme = addGenerator("G-1", "Acme");
        const Value north = addGenerator("17", "North");
        // Rows go in out of order so that sorting shows. By generator and number they read A-1,
        // A-9, N-1, N-2; by activity (1, 2, 7, 9) they read N-1, A-9, N-2, A-1. Only A-9 has a
        // location and only N-1 a nuclide, and later tests single them out by that.
        addContainer(north, "N-2", {"TotalActivity", "PackageReceived"}, {7.0, "2024-02-01"});
        addContainer(acme, "A-9", {"TotalActivity", "PackageWeight", "Location"}, {2.0, 812.5, "Yard"});
        addCode("LOCATION", "Yard");
        addContainer(acme, "A-1", {"TotalActivity", "PackageReceived"}, {9.0, "2024-01-05 08:00:00"});
        addPackageNuclide(addContainer(north, "N-1", {"TotalActivity"}, {1.0}), "Co-60", 1.0);
    }
    ~ReportQueryWindowTest() override
    {
        // The factory captures this fixture, so it has to be taken out before the fixture goes.
        // Editors opened by a double click are deleted here too, while the database member still
        // exists.
        SetReportProgressWindow({});
        qDeleteAll(frmWastePackage::OpenEditors());
    }

    frmReportQuery& open(const ReportQuerySettings& settings)
    {
        // The owner widget is the parent and deletes the form with itself. Settings are applied
        // before the window shows, and the wait for activation matters because the focus changes
        // the tests rely on need an active window.
        form = new frmReportQuery(owner.get());
        form->applySettings(settings);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return *form;
    }

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        // The search starts at the current form, so open must have been called first. The plain
        // QWidget default is enough for checks of visibility and focus.
        return FindControl<T>(form, name);
    }

    QStringList listed() const
    {
        // Column 1 holds the container number, which is unique in the seeded data and so
        // identifies a row.
        auto* list = control<ListView>("lvwPreview");
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(1);
        return rows;
    }

    // Types the text into the input and moves the focus on to another input.
    void enter(const char* name, const QString& text, const char* next = "txtPhysicalForm")
    {
        // A combo takes its text through its inner line edit. Anything else is cast unchecked, so
        // a name passed here must be an altCombo or a QLineEdit.
        QWidget* input = control(name);
        input->setFocus(Qt::TabFocusReason);
        if (auto* combo = qobject_cast<altCombo*>(input))
            combo->findChild<QLineEdit*>()->setText(text);
        else
            static_cast<QLineEdit*>(input)->setText(text);
        // Setting the text alone filters nothing; the input is read when it loses the focus. The
        // next control must therefore differ from the one typed into.
        control(next)->setFocus(Qt::TabFocusReason);
    }

    // The preview windows, which belong to the form's owner.
    QList<frmPreview*> previews() const { return owner->findChildren<frmPreview*>(); }

    // Members are destroyed in reverse order: the owner, and the form and previews under it, go
    // before the scripted dialogs are uninstalled and before the database connection closes.
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    // Keeps a reference to the dialogs above, so it has to be declared after them.
    ScriptedUi::Install installed{dialogs};
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    QStringList waits;
    QList<int> progress;
    // Turns null when the form is deleted, whether by its owner or by a test.
    QPointer<frmReportQuery> form;
};

} // namespace

TEST_F(ReportQueryWindowTest, EscapeAtOnceKeepsTheTypedFilters)
{
    frmReportQuery& window = open({true, 0, ReportQueryScope::Unmanifested});
    control<altCombo>("cboLocation")->setText("Pad 4");
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(&window));   // Escape closes the form
}

TEST_F(ReportQueryWindowTest, LoadsTheListOfTheScopeInGeneratorThenNumberOrder)
{
    frmReportQuery& window = open({true, 0, ReportQueryScope::Unmanifested});
    EXPECT_EQ(window.windowTitle(), "Report Query and Sort");
    EXPECT_EQ(listed(), (QStringList{"A-1", "A-9", "N-1", "N-2"}));
    // Exactly one entry: opening the window builds the list once, not once for each setting
    // applied.
    EXPECT_EQ(waits, QStringList{"Querying data"});
    EXPECT_EQ(progress.last(), 100);

    auto* list = control<ListView>("lvwPreview");
    QStringList headings;
    for (int c = 0; c < list->columnCount(); ++c)
        headings << list->headerItem()->text(c);
    EXPECT_EQ(headings, (QStringList{"Generator", "Container", "Volume", "Weight", "Date Recd", "Location",
                                     "Reason for being held"}));
    // Row 1 is A-9, the one container seeded with both a weight and a location.
    const auto* row = static_cast<ListViewItem*>(list->topLevelItem(1));
    EXPECT_EQ(row->text(0), "Acme");
    EXPECT_EQ(row->text(3), "812.5");
    EXPECT_EQ(row->text(5), "Yard");
    // The tag identifies the row's container, and the double click test finds the editor by it.
    EXPECT_FALSE(row->Tag().isMissing());

    // Shipping rows and their sort options hidden; the isotopes choice offered for this report.
    for (const char* name : {"lblManifestNumber", "txtManifestNumber", "lblShippingDate", "cboShippingDate",
                             "optSort1_9", "optSort2_9", "optSort1_10", "optSort2_10"})
        EXPECT_FALSE(control(name)->isVisible()) << name;
    EXPECT_TRUE(control("cboPackageTypeCode")->isVisible());
    EXPECT_TRUE(control("chkUnmanifestedIsotope")->isVisible());
    // The default order is option 0 first and option 1 second, which gives the generator and
    // number order checked above.
    EXPECT_TRUE(control<QRadioButton>("optSort1_0")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optSort2_1")->isChecked());
}

TEST_F(ReportQueryWindowTest, AdhocFormShowsTheShippingRowsButNoIsotopesChoice)
{
    open({false, 2, ReportQueryScope::AdhocContainers});
    for (const char* name : {"txtManifestNumber", "cboShippingDate", "optSort1_9", "optSort2_10"})
        EXPECT_TRUE(control(name)->isVisible()) << name;
    EXPECT_FALSE(control("chkUnmanifestedIsotope")->isVisible());
}

TEST_F(ReportQueryWindowTest, OnlyAChangedInputOrAnotherSortOptionRebuilds)
{
    open({false, 2, ReportQueryScope::AdhocContainers});
    // Drops the build made by opening, so that only what follows is counted.
    waits.clear();
    // The input was empty and stays empty, and option 0 is already the chosen sort, so neither
    // step may rebuild the list.
    enter("txtPackageNumber", "");
    control<QRadioButton>("optSort1_0")->click();
    EXPECT_TRUE(waits.isEmpty());

    enter("txtPackageNumber", "N*");
    EXPECT_EQ(listed(), (QStringList{"N-1", "N-2"}));
    // N-1 (1.0) and N-2 (7.0) stand in the same order under both sorts, so the list looks
    // unchanged here. The new sort shows only once "*" brings the other two rows back.
    control<QRadioButton>("optSort1_7")->click();   // by total activity
    EXPECT_EQ(listed(), (QStringList{"N-1", "N-2"}));
    enter("txtPackageNumber", "*");
    EXPECT_EQ(listed(), (QStringList{"N-1", "A-9", "N-2", "A-1"}));
    // One build each for the "N*" filter, the new sort option and the "*" filter.
    EXPECT_EQ(waits.size(), 3);
    EXPECT_EQ(form->keptOrderBy(), (ReportOrderBy{7, 1}));
}

TEST_F(ReportQueryWindowTest, APickedLocationRebuildsTheList)
{
    open({false, 2, ReportQueryScope::AdhocContainers});
    control("txtPackageNumber")->setFocus(Qt::TabFocusReason);
    // The click below does not return until the pick list closes, so the work inside the pick list
    // is queued beforehand and runs while it is open.
    QTimer::singleShot(0, [this] {
        auto* popup = control<altCombo>("cboLocation")->findChild<dlgPickList*>();
        ASSERT_NE(popup, nullptr);
        EXPECT_GE(popup->width(), 300);   // 8000 twips asked, within the screen
        auto* list = popup->findChild<QTreeWidget*>(QStringLiteral("lvwList"));
        list->setCurrentItem(list->topLevelItem(0));
        popup->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
    });
    control<altCombo>("cboLocation")->findChild<QToolButton*>()->click();
    EXPECT_EQ(control<altCombo>("cboLocation")->Text(), "Yard");
    // Picking an entry filters at once; unlike typed text, it needs no move of the focus.
    EXPECT_EQ(listed(), QStringList{"A-9"});
}

// Typed key by key, a lookup shows the row its keys begin, or the keys as typed, in their
// order, and leaving it filters the list by what it shows.
TEST_F(ReportQueryWindowTest, LookupsTypedKeyByKeyShowTheRowOrTheKeysInTheirOrder)
{
    open({false, 2, ReportQueryScope::AdhocContainers});
    // No generator begins with "nx", so the keys stay as typed, although "n" alone would fit
    // North. The same box is then typed into again and completes "ac" to Acme.
    EXPECT_TRUE(TypedKeyByKeyShow(form, {{"cboGenKey", "nx", "nx"},
                                         {"cboGenKey", "ac", "Acme"},
                                         {"cboLocation", "y", "Yard"}}));
    control("txtPhysicalForm")->setFocus(Qt::TabFocusReason);
    // Both filters apply together: A-1 is Acme's too but has no location, which leaves A-9.
    EXPECT_EQ(listed(), QStringList{"A-9"});
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(ReportQueryWindowTest, LookupsShowTheKeysOrTheRowTheyName)
{
    // The fixture seeds only generators and a location, so the other three boxes get an entry each
    // before the window opens and loads them.
    addCode("HOLD REASON", "Awaiting analysis");
    addCode("CONTAINER CODES", "Steel box");
    addCode("WASTE CODES", "Resin");
    open({false, 2, ReportQueryScope::AdhocContainers});
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(form, {{"cboGenKey", "Acme", "Ac"},
                                                              {"cboLocation", "Yard", "Y"},
                                                              {"cboReasonForBeingHeld", "Awaiting analysis", "Aw"},
                                                              {"cboPackageTypeCode", "Steel box", "St"},
                                                              {"cboWasteDescription", "Resin", "Re"}}));
}

// Generators and codes added elsewhere while the window waits are offered when the user comes
// back to it, and the one chosen filters the list.
TEST_F(ReportQueryWindowTest, EntriesAddedMeanwhileAreOfferedOnComingBack)
{
    open({false, 2, ReportQueryScope::AdhocContainers});
    // A second window takes the activation away from the form. The new generator and code are
    // added while the form is inactive, so only its return to the front can bring them into the
    // boxes.
    QWidget elsewhere;
    elsewhere.show();
    ASSERT_TRUE(TurnTo(&elsewhere));
    const Value zeta = addGenerator("Z-9", "Zeta Works");
    addContainer(zeta, "Z-1", {"TotalActivity", "Location"}, {3.0, "Dock"});
    addCode("LOCATION", "Dock");
    ASSERT_TRUE(TurnTo(form));
    EXPECT_TRUE(TypedKeyByKeyShow(form, {{"cboGenKey", "ze", "Zeta Works"}, {"cboLocation", "do", "Dock"}}));
    control("txtPhysicalForm")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(listed(), QStringList{"Z-1"});
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ReportQueryWindowTest, ANumberOrDateThatDoesNotReadKeepsTheFocusAndTheList)
{
    open({false, 2, ReportQueryScope::AdhocContainers});
    // Keeps the activities above 5: A-1 with 9 and N-2 with 7. This is the good state that each
    // refused entry below must leave alone.
    enter("txtActivity", ">5");
    EXPECT_EQ(listed(), (QStringList{"A-1", "N-2"}));
    const ReportWhereClause kept = form->keptWhereClause();
    waits.clear();

    // One entry with an operator that is not taken, one with an operator and no number, and one
    // whose operator is followed by a word instead of a date.
    const struct {
        const char* input;
        QString text;
        QString message;
    } cases[] = {{"txtActivity", ">=5", "You need to enter a valid number"},
                 {"txtWeight", ">", "You need to enter a valid number"},
                 {"cboPackageReceived", "<soon", "You need to enter a valid date"}};
    for (const auto& c : cases) {
        dialogs.clear();
        enter(c.input, c.text);
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        // In a combo the focus sits on the inner line edit, so a focused child counts as well.
        EXPECT_TRUE(control(c.input)->hasFocus() || control(c.input)->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(listed(), (QStringList{"A-1", "N-2"}));
        EXPECT_EQ(form->keptWhereClause(), kept);
        // Puts an acceptable text back before the next case, or the next change of focus would
        // report this input again. The activity returns to ">5" so the kept filter still holds;
        // the others go back to empty. The names are compared as std::string because two char
        // pointers would compare by address.
        static_cast<QLineEdit*>(control(c.input)->focusProxy() ? control(c.input)->focusProxy() : control(c.input))
            ->setText(c.input == std::string("txtActivity") ? ">5" : "");
    }
    EXPECT_TRUE(waits.isEmpty());
    // Read month first, this is 1 February. A-1 came on 5 January and passes; N-2 came on 1
    // February itself and does not, since "<" leaves the day out. The ">5" on activity still
    // applies.
    enter("cboPackageReceived", "<2/1/2024");
    EXPECT_EQ(listed(), QStringList{"A-1"});
}

TEST_F(ReportQueryWindowTest, DoubleClickOpensTheContainerInTheEditor)
{
    open({false, 2, ReportQueryScope::AdhocContainers});
    auto* list = control<ListView>("lvwPreview");
    list->setCurrentItem(list->topLevelItem(2));
    emit list->itemDoubleClicked(list->topLevelItem(2), 0);
    ASSERT_EQ(frmWastePackage::OpenEditors().size(), 1);
    // The editor is looked up by the tag of the clicked row, which proves that it opened on that
    // very container.
    EXPECT_EQ(frmWastePackage::OpenEditors().first(),
              frmWastePackage::EditorOf(static_cast<ListViewItem*>(list->topLevelItem(2))->Tag()));

    // With the list filtered down to nothing, a double click carries no item and must open no
    // second editor.
    enter("txtPackageNumber", "nothing");
    emit list->itemDoubleClicked(nullptr, 0);
    EXPECT_EQ(frmWastePackage::OpenEditors().size(), 1);
}

TEST_F(ReportQueryWindowTest, PrintAppendsTheIsotopesAfterTheContainers)
{
    open({true, 0, ReportQueryScope::Unmanifested});
    // The tick makes one print job of two reports: the containers on page 0, the isotopes on page
    // 1 of the same document.
    control<QCheckBox>("chkUnmanifestedIsotope")->setChecked(true);
    control<QPushButton>("cmdPrint")->click();
    control<QPushButton>("cmdPrint")->click();
    ASSERT_EQ(previews().size(), 2);   // a new preview each time
    const Document& pages = previews().front()->arv().pages();
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(pages.page(0).text("Label1"), "Unmanifested Containers Report");
    const Page first = pages.page(0);
    EXPECT_EQ(first.findAll("fldPackageNumber").size(), 4);
    EXPECT_EQ(pages.page(1).text("Label1"), "Unmanifested Isotope Report");
    EXPECT_EQ(pages.page(1).text("fldIsotope"), "Co-60");
    EXPECT_TRUE(previews().front()->isVisible());
}

TEST_F(ReportQueryWindowTest, RemainingInventoryRunsWithAnEmptyHeaderWhenCancelled)
{
    open({true, 1, ReportQueryScope::RemainingInventory});
    // An empty optional is the answer of a cancelled prompt. It has to be queued before the click,
    // because the prompt comes up during the print.
    dialogs.answer(std::optional<QString>());
    control<QPushButton>("cmdPrint")->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "Enter Report Header:");
    ASSERT_EQ(previews().size(), 1);
    const Document& shown = previews().front()->arv().shownDocument();
    ASSERT_GE(shown.pageCount(), 1);
    // Cancelling the prompt does not cancel the report; it runs with a blank header.
    EXPECT_EQ(shown.page(0).text("lblReportHeader"), "");
}

// A word a site's file holds where the report sums numbers stops the report with a message that
// names the field, its container and the word; no preview is left behind.
TEST_F(ReportQueryWindowTest, PrintRefusesAWordWhereTheReportSumsNumbers)
{
    // The isotopes flag decides which report meets the word: the nuclide activities are summed
    // only when the isotope report is printed along.
    const struct {
        const char* change;
        bool isotopes;
        const char* message;
    } cases[] = {
        {"UPDATE tblWastePackages SET TotalActivity = 'lots' WHERE PackageNumber = 'N-2'", false,
         "13 - Type mismatch: the TotalActivity of container N-2 holds 'lots', which is no number."},
        {"UPDATE tblPackageNuclides SET ActivityCi = 'lots'", true,
         "13 - Type mismatch: the ActivityCi of nuclide Co-60 of container N-1 holds 'lots', which is no number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ExecuteSql(QLatin1String(c.change));
        open({true, 0, ReportQueryScope::Unmanifested});
        control<QCheckBox>("chkUnmanifestedIsotope")->setChecked(c.isotopes);
        QTest::mouseClick(control<QPushButton>("cmdPrint"), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        EXPECT_TRUE(previews().isEmpty());
        // Makes both columns numeric again for the next case; otherwise the first word would stop
        // the containers report before the isotopes are reached. The values themselves no longer
        // matter, so all rows get 1.
        ExecuteSql("UPDATE tblWastePackages SET TotalActivity = 1");
        ExecuteSql("UPDATE tblPackageNuclides SET ActivityCi = 1");
        dialogs.clear();
        // The previous form goes before the loop opens another, so a single form hangs on the
        // owner at a time.
        delete form.data();
    }
}
