/*
 * Runs ctlPackageList in a shown window against a small database and checks its rows, sorting,
 * column widths, selection, look and events. The fixture inserts generators, manifests and
 * containers and keeps their keys; a test then creates a ControlHost, sets the control's sources
 * and compares what its inner ListView shows. setManifestKey, setWhereClause and
 * setManifestPackages load the list themselves, without a call of LoadList. The sources stay in
 * the control and work together, so the order of the setters within a test matters.
 */
#include "ControlHost.h"

#include "containers/clsWastePackage.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlPackageList.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "platform/error/VsError.h"
#include "platform/windows/Twips.h"

#include "support/DataDbFixture.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <functional>
#include <memory>

namespace {

// Passes on what ExecuteInsert returns, which the fixture uses as the new row's key: genB goes
// into GenKey, and c1 into BulkedIntoPackageKey.
Value insertPackageListRow(const QString& sql, const QList<Value>& values)
{
    return ExecuteInsert(sql, values);
}

// Generators G-B and G-A, manifests 1 and 2, and containers on them, bulked into C-1 or
// loose; C-4's generator row is missing.
class PackageListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // G-B goes in before G-A, so a list left in the order of insertion would not pass for one
        // sorted by generator number.
        const Value genB = insertPackageListRow(QStringLiteral("INSERT INTO tblGenerators (GenNumber) VALUES ('G-B')"), {});
        const Value genA = insertPackageListRow(QStringLiteral("INSERT INTO tblGenerators (GenNumber) VALUES ('G-A')"), {});
        manifest1 = insertPackageListRow(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('1')"), {});
        manifest2 = insertPackageListRow(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('2')"), {});
        const QString container = QStringLiteral(
            "INSERT INTO tblWastePackages (GenKey, PackageNumber, ManifestKey, BulkedIntoPackageKey) VALUES (?, ?, ?, ?)");
        const Value none = Value::null();
        // C-1 has to be inserted before C-3 and C-5, which store its key as the container they are
        // bulked into.
        c1 = insertPackageListRow(container, {genB, "C-1", manifest1, none});
        c2 = insertPackageListRow(container, {genA, "C-2", manifest1, none});
        c3 = insertPackageListRow(container, {genA, "C-3", none, c1});
        // This container is on manifest 1 but must stay out of every list loaded by query, since
        // no generator has key 999. It shows only when a collection supplies it, with the
        // generator number given there.
        c4 = insertPackageListRow(container, {999, "C-4", manifest1, none});
        c5 = insertPackageListRow(container, {genB, "C-5", manifest2, c1});
        c6 = insertPackageListRow(container, {genA, "C-6", none, none});
    }

    // "generator | container | tag" of each row in the order shown.
    static QStringList rows(const ctlPackageList& list)
    {
        QStringList lines;
        for (const ListViewItem* item : list.ListItems())
            lines << QStringLiteral("%1 | %2 | %3").arg(item->text(0), item->text(1), CellText(item->Tag()));
        return lines;
    }

    // Builds the line that rows() gives for such a row. Both put the key through CellText, so keys
    // are compared as the text they show.
    QString row(const char* generator, const char* number, const Value& key) const
    {
        return QStringLiteral("%1 | %2 | %3").arg(QLatin1String(generator), QLatin1String(number), CellText(key));
    }

    // Makes a container from just the values that rows() reads, without touching the database, so
    // a test can give it a generator number that no table holds, such as G-Z for C-4.
    static std::shared_ptr<clsWastePackage> package(const Value& key, const Value& generator, const Value& number)
    {
        auto package = std::make_shared<clsWastePackage>();
        package->setPackageKey(key);
        package->setGenNumber(generator);
        package->setPackageNumber(number);
        return package;
    }

    // As a member it is constructed before SetUp runs its inserts and destroyed after TearDown.
    SharedConnectionFixture database;
    Value manifest1, manifest2, c1, c2, c3, c4, c5, c6;
};

// One way of setting the sources: set makes the calls on a new control, and expected holds the
// lines of rows() from the top, ordered by generator number.
struct SourceCase {
    const char* name;
    std::function<void(ctlPackageList&)> set;
    QStringList expected;
};

} // namespace

TEST_F(PackageListTest, LoadListTakesItsRowsFromTheSourcesThatAreSet)
{
    // Appended as G-Z, G-A and null, the packages must come back as null, G-A and G-Z: rows from a
    // collection are sorted like queried ones, and a null generator shows as an empty cell, which
    // sorts first. The control gets only the collection's address, so the collection is declared
    // here to outlast every host made in the loop.
    ctlPackageList::PackageCollection manifestPackages;
    manifestPackages.Append(package(c4, "G-Z", "C-4"));   // its generator row is missing
    manifestPackages.Append(package(c2, "G-A", "C-2"));
    manifestPackages.Append(package(Value::null(), Value::null(), "New"));

    const SourceCase cases[] = {
        {"no source lists every container with a generator",
         [](ctlPackageList& list) { list.LoadList(); },
         {row("G-A", "C-2", c2), row("G-A", "C-3", c3), row("G-A", "C-6", c6), row("G-B", "C-1", c1),
          row("G-B", "C-5", c5)}},
        {"manifest key", [&](ctlPackageList& list) { list.setManifestKey(manifest1); },
         {row("G-A", "C-2", c2), row("G-B", "C-1", c1)}},
        {"bulked key with LoadList",
         [&](ctlPackageList& list) {
             // C-3 and C-5 carry C-1's key in BulkedIntoPackageKey. C-1 itself is not part of the
             // result, although G-B is its generator too.
             list.setBulkedKey(c1);
             list.LoadList();
         },
         {row("G-A", "C-3", c3), row("G-B", "C-5", c5)}},
        {"bulked key without LoadList keeps the list",
         [&](ctlPackageList& list) {
             list.setManifestKey(manifest2);
             list.setBulkedKey(c1);
         },
         {row("G-B", "C-5", c5)}},
        {"manifest key and filter",
         [&](ctlPackageList& list) {
             // Manifest 1 alone gives C-2 and C-1. The filter set afterwards narrows these to C-1.
             list.setManifestKey(manifest1);
             list.setWhereClause({FilterPiece::Equals("GenNumber", "G-B")});
         },
         {row("G-B", "C-1", c1)}},
        {"manifest key, bulked key and filter together",
         [&](ctlPackageList& list) {
             list.setBulkedKey(c1);
             // Of the two containers bulked into C-1, C-3 passes by its null ManifestKey and C-5,
             // which is on manifest 2, by its number, so each half of the filter lets one row
             // through.
             list.setWhereClause({FilterPiece::Either(FilterPiece::IsNull("ManifestKey"),
                                                      FilterPiece::Equals("PackageNumber", "C-5"))});
         },
         {row("G-A", "C-3", c3), row("G-B", "C-5", c5)}},
        {"a collection wins over the manifest key",
         [&](ctlPackageList& list) {
             // Manifest 2 would give C-5. Its absence from the expected rows shows that the
             // collection replaces the query and is not added to it.
             list.setManifestKey(manifest2);
             list.setManifestPackages(&manifestPackages);
         },
         {row("", "New", QString()), row("G-A", "C-2", c2), row("G-Z", "C-4", c4)}},
        {"an empty result keeps the headers", [&](ctlPackageList& list) { list.setManifestKey(12345); }, {}},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new control, because a key, filter or collection set by one case would
        // narrow or replace the rows of the next.
        ControlHost<ctlPackageList> host;
        c.set(*host.control);
        EXPECT_EQ(rows(*host.control), c.expected);
        // The headers are checked in every case, so a load that drops them fails even when it
        // leaves no rows.
        ListView* view = host.control->listView();
        ASSERT_EQ(view->columnCount(), 2);
        EXPECT_EQ(view->headerItem()->text(0), "Generator Number");
        EXPECT_EQ(view->headerItem()->text(1), "Container Number");
    }
}

TEST_F(PackageListTest, ReloadingASortedListReturnsToGeneratorNumberAscending)
{
    ControlHost<ctlPackageList> host;
    ctlPackageList& list = *host.control;
    list.LoadList();
    ListView* view = list.listView();
    EXPECT_TRUE(view->header()->isSortIndicatorShown());
    EXPECT_EQ(view->header()->sortIndicatorSection(), 0);

    // The signal is emitted directly in place of a click on the header. The first emission sorts
    // by container number ascending, the second descending, which brings C-6, the highest number
    // listed, to the top.
    emit view->ColumnClick(1);
    emit view->ColumnClick(1);
    EXPECT_EQ(view->topLevelItem(0)->text(1), "C-6");
    EXPECT_EQ(view->header()->sortIndicatorSection(), 1);
    EXPECT_EQ(view->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // A reload drops the user's sort: the arrow must return to column 0, ascending, with G-A's C-2
    // first and G-B's C-5 last.
    list.LoadList();
    EXPECT_EQ(rows(list).first(), row("G-A", "C-2", c2));
    EXPECT_EQ(rows(list).last(), row("G-B", "C-5", c5));
    EXPECT_EQ(view->header()->sortIndicatorSection(), 0);
    EXPECT_EQ(view->header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(PackageListTest, ColumnsFillTheListWithoutAHorizontalScrollBar)
{
    ControlHost<ctlPackageList> host;
    ctlPackageList& list = *host.control;
    list.LoadList();
    ListView* view = list.listView();
    EXPECT_EQ(view->geometry(), list.rect());
    // Column 0 starts at 2500 twips, and column 1 takes the rest less 310 twips. At 96 dots per
    // inch a pixel is 15 twips, so that is about 167 and 21 pixels, and a view 282 pixels wide
    // would leave about 94 for column 1.
    const int firstWidth = Twips::toPixelsX(2500, view);
    EXPECT_EQ(view->columnWidth(0), firstWidth);
    EXPECT_EQ(view->columnWidth(1), view->width() - (firstWidth + Twips::toPixelsX(310, view)));

    // A width given to column 0 by hand counts at the next resize: column 1 must fill the space
    // left beside 50 pixels, not beside the first width.
    view->setColumnWidth(0, 50);
    list.resize(list.width() + 100, list.height());
    EXPECT_EQ(view->width(), list.width());
    EXPECT_EQ(view->columnWidth(1), view->width() - (50 + Twips::toPixelsX(310, view)));
}

// The view measures a column over the thousand rows or so about those in view; the container
// column is fitted to the widest number of the whole list: with 1,499 short numbers and a long
// one sorted last, the long one shows whole.
TEST_F(PackageListTest, TheContainerColumnShowsTheWidestNumberOfALargeListWhole)
{
    const QString longNumber = QStringLiteral("HP-2026-WWWWWWWWWWWWWWWWWWWW-000123");
    // G-0 sorts before the fixture's generators and G-Z after them, so the short numbers come
    // first and the long one ends up in the last row.
    const Value genShort = insertPackageListRow(QStringLiteral("INSERT INTO tblGenerators (GenNumber) VALUES ('G-0')"), {});
    const Value genLast = insertPackageListRow(QStringLiteral("INSERT INTO tblGenerators (GenNumber) VALUES ('G-Z')"), {});
    // The recursive query counts from 1 to 1499, so a single statement inserts S-0001 to S-1499.
    ExecuteSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1499) "
                              "INSERT INTO tblWastePackages (GenKey, PackageNumber) SELECT ?, printf('S-%04d', i) FROM n"),
               {genShort});
    insertPackageListRow(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber) VALUES (?, ?)"),
                         {genLast, longNumber});
    ControlHost<ctlPackageList> host;
    ctlPackageList& list = *host.control;
    list.LoadList();
    ListView* view = list.listView();
    // The 1,499 short numbers, the long one and the fixture's five containers with a generator
    // make 1,505 rows.
    ASSERT_GT(view->topLevelItemCount(), 1500);
    QTreeWidgetItem* last = view->topLevelItem(view->topLevelItemCount() - 1);
    ASSERT_EQ(last->text(1), longNumber);
    // The size hint is the width this one cell asks for. The column may be wider, but not
    // narrower.
    EXPECT_GE(view->columnWidth(1), view->sizeHintForIndex(view->indexFromItem(last, 1)).width());
}

TEST_F(PackageListTest, AQueryErrorReachesTheCallerAndLeavesNoRows)
{
    ControlHost<ctlPackageList> host;
    // The list is filled first, so finding it empty at the end shows that the failed load removed
    // the old rows.
    host.control->LoadList();
    ASSERT_FALSE(host.control->ListItems().isEmpty());
    // With the table renamed, the next load's query fails inside the database, and its VsError
    // must pass out of LoadList.
    ExecuteSql(QStringLiteral("ALTER TABLE tblGenerators RENAME TO tblGeneratorsGone"));
    EXPECT_THROW(host.control->LoadList(), VsError);
    EXPECT_TRUE(host.control->ListItems().isEmpty());
}

// setSelectedItem counts from 1 and ListItems from 0: manifest 1 gives C-2 and C-1, so position 2
// is ListItems().at(1), which is C-1. Positions 0 and 3, just outside the two rows, must throw.
TEST_F(PackageListTest, SelectionByPositionAndNoSelections)
{
    ControlHost<ctlPackageList> host;
    ctlPackageList& list = *host.control;
    list.setManifestKey(manifest1);
    EXPECT_EQ(list.SelectedItem(), nullptr);

    list.setSelectedItem(2);
    ASSERT_NE(list.SelectedItem(), nullptr);
    EXPECT_EQ(list.SelectedItem()->Tag(), c1);
    list.setSelectedItem(1);
    EXPECT_EQ(list.SelectedItem()->Tag(), c2);
    EXPECT_FALSE(list.ListItems().at(1)->isSelected());   // one row at a time
    EXPECT_THROW(list.setSelectedItem(0), VsError);
    EXPECT_THROW(list.setSelectedItem(3), VsError);

    list.setMultiSelect(true);
    EXPECT_TRUE(list.MultiSelect());
    list.ListItems().at(1)->setSelected(true);
    // The two results add up to 2 only if both rows are selected, so the row selected before the
    // change of mode must still be selected after it.
    EXPECT_EQ(list.ListItems().at(0)->isSelected() + list.ListItems().at(1)->isSelected(), 2);
    list.NoSelections();
    EXPECT_EQ(list.SelectedItem(), nullptr);
}

TEST_F(PackageListTest, LookAndBorderReachTheList)
{
    ControlHost<ctlPackageList> host;
    ctlPackageList& list = *host.control;
    list.setBackColor(QColor(255, 255, 192));
    list.setForeColor(Qt::darkRed);
    EXPECT_EQ(list.BackColor(), QColor(255, 255, 192));
    EXPECT_EQ(list.ForeColor(), QColor(Qt::darkRed));
    // Border style 0 has to take the frame off the inner view, not only be stored in the control.
    // The enabled state below is read from the view for the same reason.
    list.setBorderStyle(0);
    EXPECT_EQ(list.listView()->frameShape(), QFrame::NoFrame);
    list.setEnabled(false);
    EXPECT_FALSE(list.listView()->isEnabled());
    QFont font(QStringLiteral("Arial"), 12);
    list.setFont(font);
    EXPECT_EQ(list.Font().pointSize(), 12);
}

TEST_F(PackageListTest, ListEventsReachTheHostWhichMayKeepAKey)
{
    ControlHost<ctlPackageList> host;
    ctlPackageList& list = *host.control;
    list.setManifestKey(manifest1);
    list.setSelectedItem(1);
    host.record(&ctlPackageList::Click, "Click");
    host.record(&ctlPackageList::DblClick, "DblClick");
    QStringList keys;
    // KeyDown hands over the key code by reference, and the handler runs before the list acts on
    // the key, so writing 0 keeps the key from the list.
    QObject::connect(&list, &ctlPackageList::KeyDown, &host.window, [&](int& keyCode, int shift) {
        keys << QStringLiteral("down %1 %2").arg(keyCode).arg(shift);
        if (keyCode == Qt::Key_Down)
            keyCode = 0;   // the host keeps this key
    });
    QObject::connect(&list, &ctlPackageList::KeyPress, &host.window, [&](int& keyAscii) {
        keys << QStringLiteral("press %1").arg(keyAscii);
    });

    ListView* view = list.listView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    // Had the list received the key, Down would have moved the selection from C-2 to C-1.
    EXPECT_EQ(list.SelectedItem()->Tag(), c2);
    // The event is built by hand to fix key, modifier and text together. It must arrive as KeyDown
    // with shift 1 and then as KeyPress with 71, the character code of G.
    QKeyEvent shiftG(QEvent::KeyPress, Qt::Key_G, Qt::ShiftModifier, QStringLiteral("G"));
    QCoreApplication::sendEvent(view, &shiftG);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("down %1 0").arg(int(Qt::Key_Down)),
                                 QStringLiteral("down %1 1").arg(int(Qt::Key_G)), "press 71"}));

    // visualItemRect gives viewport coordinates, and an item view takes its mouse input there, so
    // the clicks go to the viewport and not to the view.
    const QPoint second = view->visualItemRect(view->topLevelItem(1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second);
    // The double click must add DblClick alone, with no second Click before it.
    EXPECT_EQ(host.events, (QStringList{"Click", "DblClick"}));
}
