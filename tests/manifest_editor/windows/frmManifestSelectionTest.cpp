/*
 * Drives the manifest selection window as a user would: rows go into the test database, a list
 * window opens on them, and the checks read back its entries, buttons, sort order and the editors
 * it opens. Rows are added before the window opens because the list takes them in when it fills;
 * later changes reach it through a search or a save in an editor. The list tests share one
 * fixture, while the last test uses the editor fixture because it holds two lists and an editor
 * open together.
 */
#include "ManifestEditorFixture.h"
#include "ManifestListFixture.h"

#include "platform/value/ValueConvert.h"
#include "support/QStringPrinter.h"

#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

using namespace ContainerTest;

namespace {

// The null time makes Qt set the time to midnight, so the value is a plain calendar date.
Value dated(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime());
}

// Whether the entry's picture shows anything (the lock) rather than blank room.
bool showsLock(const QTreeWidgetItem* entry)
{
    // An entry without an icon gives a null image of height 0, so the loops never run and the
    // answer is false; a fully transparent placeholder also ends as false.
    const QImage picture = entry->icon(0).pixmap(16, 16).toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0)
                return true;
    return false;
}

// The shipping date as the list shows it.
QString dateText(int year, int month, int day)
{
    // Converting with CStr keeps the expected text free of a hard-coded date format.
    return CStr(dated(year, month, day));
}

} // namespace

TEST_F(ManifestListWindowTest, ListsEveryManifestByNumberWithTheFirstEntrySelected)
{
    // "9" goes in before "10", so finding "10" first later on shows that the list sorts and does
    // not keep insertion order.
    addManifest("9", {"ShippingDate"}, {dated(2020, 2, 1)});
    addManifest("10", {"ViewOnly"}, {true});
    addManifest("ABC-7", {"ViewOnly"}, {false});
    frmManifestSelection* list = openList();

    EXPECT_EQ(list->windowTitle(), "Select Manifest");
    ListView* view = entries(list);
    EXPECT_EQ(view->headerItem()->text(0), "Manifest #");
    EXPECT_EQ(view->headerItem()->text(1), "Shipping Date");
    EXPECT_TRUE(view->isColumnHidden(2));
    EXPECT_TRUE(view->isColumnHidden(3));
    // Numbers sort as text.
    EXPECT_EQ(shown(list), (QStringList{"10", "9", "ABC-7"}));
    EXPECT_EQ(shown(list, 1), (QStringList{"", dateText(2020, 2, 1), ""}));
    // Hidden column 2 holds the date year first and zero-padded, so comparing it as text gives
    // calendar order; a manifest without a date has an empty text there.
    EXPECT_EQ(shown(list, 2), (QStringList{"", "2020/02/01", ""}));
    // Only the view-only manifest carries the lock.
    EXPECT_TRUE(showsLock(view->topLevelItem(0)));
    // "9" was stored without a ViewOnly value and "ABC-7" with false; neither may show the lock.
    EXPECT_FALSE(showsLock(view->topLevelItem(1)));
    EXPECT_FALSE(showsLock(view->topLevelItem(2)));
    EXPECT_EQ(selected(list), QStringList{"10"});
    EXPECT_EQ(view->currentItem(), view->topLevelItem(0));
    EXPECT_EQ(list->GetListedManifestKeys().size(), 3);
    // The two shown columns share the list's width.
    EXPECT_EQ(view->columnWidth(0), view->columnWidth(1));
    // Equal widths alone would also hold for two tiny columns, so each must take more than a third
    // of the view.
    EXPECT_GT(view->columnWidth(0), view->width() / 3);
}

TEST_F(ManifestListWindowTest, TheListFiltersOnlyOnSearchAndShowsWhenNothingIsFound)
{
    const Value noted = addManifest("ABC-7");
    // The note lets "abc 12" match across fields: "abc" is in the number, "12" only in the note.
    // ABC-8 has no such note and drops out.
    insert("tblManifestNotes", {"ManifestKey", "Note"}, {noted, "crate 12"});
    addManifest("ABC-8");
    addManifest("X-1");
    frmManifestSelection* list = openList();
    auto* search = FindControl<QLineEdit>(list, "txtSearch");
    auto* noData = FindControl<QLabel>(list, "lblNoData");
    EXPECT_EQ(noData->text(), "No Manifests Available");

    // The cases run in order on one window, each starting from the previous result. They cover
    // lower case finding upper case, an underscore matching the hyphen in "X-1", a doubled space
    // between words, and an empty search that brings back the full list after nothing was found.
    const struct {
        const char* search;
        QStringList expected;
    } cases[] = {
        {"abc 12", {"ABC-7"}},
        {"abc", {"ABC-7", "ABC-8"}},
        {"x_1", {"X-1"}},
        {"abc  nothing", {}},
        {"", {"ABC-7", "ABC-8", "X-1"}},
    };
    for (const auto& c : cases) {
        const QStringList before = shown(list);
        search->setText(QString::fromUtf8(c.search));
        EXPECT_EQ(shown(list), before) << "typing alone must not filter: " << c.search;
        click(list, "btnSearch");
        const bool found = !c.expected.isEmpty();
        EXPECT_EQ(shown(list), c.expected) << c.search;
        EXPECT_EQ(noData->isVisible(), !found) << c.search;
        EXPECT_EQ(entries(list)->isVisible(), found) << c.search;
        for (const char* name : {"cmdEdit", "cmdDelete"})
            EXPECT_EQ(enabled(list, name), found) << name << " " << c.search;
        EXPECT_FALSE(enabled(list, "cmdPrint")) << "no printing wizard installed";
        for (const char* name : {"cmdAdd", "cmdExport", "cmdClose"})
            EXPECT_TRUE(enabled(list, name)) << name << " " << c.search;
        // An empty result has no first entry to compare with, and calling first() on it would be
        // invalid.
        if (found)
            EXPECT_EQ(selected(list), QStringList{c.expected.first()}) << c.search;
    }
}

TEST_F(ManifestListWindowTest, AnEmptyDatabaseShowsNoManifests)
{
    frmManifestSelection* list = openList();
    EXPECT_TRUE(FindControl<QLabel>(list, "lblNoData")->isVisible());
    EXPECT_FALSE(entries(list)->isVisible());
    EXPECT_FALSE(enabled(list, "cmdEdit"));
    EXPECT_FALSE(enabled(list, "cmdDelete"));
    EXPECT_TRUE(enabled(list, "cmdExport"));
    // With no entry to open, a click on Select must leave no editor behind.
    click(list, "cmdEdit");
    EXPECT_TRUE(openEditors().isEmpty());
}

TEST_F(ManifestListWindowTest, HeadersSortByNumberOrCalendarDateAndTheSortOutlivesASearch)
{
    addManifest("9", {"ShippingDate"}, {dated(2019, 10, 1)});
    addManifest("10", {"ShippingDate"}, {dated(2020, 2, 1)});
    // Without a shipping date this entry sorts ahead of the dated ones when ascending and behind
    // them when descending.
    addManifest("B-1");
    frmManifestSelection* list = openList();
    EXPECT_EQ(shown(list), (QStringList{"10", "9", "B-1"}));

    clickHeader(list, 0);   // the list's own sort already: the click reverses it
    EXPECT_EQ(shown(list), (QStringList{"B-1", "9", "10"}));
    clickHeader(list, 1);
    EXPECT_EQ(shown(list), (QStringList{"B-1", "9", "10"})) << "undated first, then 10/1/2019 before 2/1/2020";
    clickHeader(list, 1);
    EXPECT_EQ(shown(list), (QStringList{"10", "9", "B-1"}));

    // The search box is empty, so the same three entries are filled in again and only the kept
    // sort can explain their order.
    click(list, "btnSearch");
    EXPECT_EQ(shown(list), (QStringList{"10", "9", "B-1"}));
    EXPECT_EQ(selected(list), QStringList{"10"}) << "the first entry after a fill";
    // Ascending by number happens to give the same order as descending by date, so the second
    // click, which reverses it, is what proves the column changed.
    clickHeader(list, 0);
    EXPECT_EQ(shown(list), (QStringList{"10", "9", "B-1"}));
    clickHeader(list, 0);
    EXPECT_EQ(shown(list), (QStringList{"B-1", "9", "10"}));
}

TEST_F(ManifestListWindowTest, SelectAndDoubleClickOpenTheCurrentEntryWithTheKeysInShownOrder)
{
    // The later number has the earlier date, so sorting by date gives M-2, M-1. The key list
    // passed to the editor can then be told apart from number order.
    const Value first = addManifest("M-1", {"ShippingDate", "GenName"}, {dated(2021, 1, 1), "First Shipper"});
    const Value second = addManifest("M-2", {"ShippingDate", "GenName"}, {dated(2020, 1, 1), "Second Shipper"});
    frmManifestSelection* list = openList();
    clickHeader(list, 1);
    ASSERT_EQ(shown(list), (QStringList{"M-2", "M-1"}));

    select(list, {"M-1"});
    click(list, "cmdEdit");
    ASSERT_EQ(openEditors().size(), 1);
    frmManifests* editor = openEditors().first();
    EXPECT_EQ(editor->objMan().ManifestKey(), first);
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(editor->ManifestList(), (QList<Value>{second, first}));

    // Each opening makes another editor, even for the same manifest.
    select(list, {"M-2"});
    // Emits the view's own signal in place of a mouse double click; item 0 is M-2, as the
    // assertion on the shown order made sure.
    emit entries(list)->itemDoubleClicked(entries(list)->topLevelItem(0), 0);
    QStringList shippers;
    for (frmManifests* opened : openEditors())
        shippers << CStr(opened->objMan().GenName());
    // Sorted so that the check does not depend on the order in which the open editors are found.
    shippers.sort();
    EXPECT_EQ(shippers, (QStringList{"First Shipper", "Second Shipper"}));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The editors outlive the list.
    list->close();
    EXPECT_EQ(openEditors().size(), 2);
}

TEST_F(ManifestListWindowTest, PrintAndImportReachTheInstalledWindows)
{
    const Value key = addManifest("M-5");
    QList<std::pair<qint32, QString>> printed;
    QList<frmManifestSelection*> importedInto;
    // The openers are static, shared by the list windows, and are set before the list opens so
    // that Print and Import are enabled on it.
    frmManifestSelection::setOpeners({[&](qint32 k, const QString& number) { printed.append({k, number}); },
                                      [&](frmManifestSelection& from) { importedInto << &from; }});
    frmManifestSelection* list = openList();
    ASSERT_TRUE(enabled(list, "cmdPrint"));
    ASSERT_TRUE(enabled(list, "cmdImport"));
    click(list, "cmdPrint");
    click(list, "cmdImport");
    EXPECT_EQ(printed, (QList<std::pair<qint32, QString>>{{qint32(key.longValue()), "M-5"}}));
    EXPECT_EQ(importedInto, QList<frmManifestSelection*>{list});

    // Empty openers disable both buttons on the next list and drop the lambdas, which refer to
    // this test's local variables.
    frmManifestSelection::setOpeners({});
    frmManifestSelection* without = openList();
    EXPECT_FALSE(enabled(without, "cmdPrint"));
    EXPECT_FALSE(enabled(without, "cmdImport"));
}

// A save in any editor refills every open list window.
using ManifestListRefreshTest = ManifestEditorTest;

TEST_F(ManifestListRefreshTest, SavingAnEditorRefillsEveryOpenList)
{
    std::vector<std::unique_ptr<frmManifestSelection>> lists;
    for (int i = 0; i < 2; ++i) {
        lists.push_back(std::make_unique<frmManifestSelection>());
        lists.back()->show();
    }
    click(lists.front().get(), "cmdEdit");
    QPointer<frmManifests> editor;
    // The list does not hand back the editor it opens, so it is looked up among the application's
    // visible top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* opened = qobject_cast<frmManifests*>(window); opened && opened->isVisible())
            editor = opened;
    ASSERT_TRUE(editor);
    editors << editor;
    showActive(editor);
    // The same button does both jobs: this click starts editing, and the one after the new number
    // is typed saves and returns to VIEW.
    click(editor, "cmdEditSave");
    ASSERT_TRUE(TypeIntoAndLeave(editor, "txtManifestNumber", "M-0"));
    click(editor, "cmdEditSave");
    ASSERT_EQ(editor->DataMode(), "VIEW");
    for (const auto& list : lists) {
        auto* view = control<ListView>(list.get(), "lvwManifests");
        ASSERT_EQ(view->topLevelItemCount(), 3);
        // The edited entry was the first one, and "M-0" keeps it there; a list that was not
        // refilled would still show the old number.
        EXPECT_EQ(view->topLevelItem(0)->text(0), "M-0");
    }
}
