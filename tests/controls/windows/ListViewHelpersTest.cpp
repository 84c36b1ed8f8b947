/*
 * Checks the list helpers against lists held in memory and against a small database. The sorting
 * and selection tests build a list with listOf or by hand, call the helper and read the resulting
 * order back with column. The tests on PickerDatabaseTest fill lists and look up codes through a
 * connection opened for each test. A list keeps its sort key and direction between calls, so
 * within a test each sort depends on the ones before it.
 */
#include "support/CoreFixtures.h"

#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/CodeLookup.h"
#include "core/Database.h"
#include "core/GeneratorPicker.h"
#include "core/Log.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"

#include "support/TestFolder.h"

#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

// A list with two columns: the texts under test and their row numbers.
std::unique_ptr<ListView> listOf(const QStringList& texts)
{
    auto list = std::make_unique<ListView>();
    list->setColumnCount(2);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* item = new ListViewItem(QStringList{texts.at(i), QString::number(i)});
        // The tag and column 1 both hold the starting position, so a row can be recognised after a
        // sort: in {"b", "c", "a"}, "c" keeps tag 1 wherever it lands.
        item->setTag(Value(qint64(i)));
        list->addTopLevelItem(item);
    }
    return list;
}

// Reads one column from the top row down in the order the list has now, so the result shows what
// the last sort left. An empty list gives an empty QStringList.
QStringList column(const ListView& list, int c)
{
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts.append(list.topLevelItem(i)->text(c));
    return texts;
}

} // namespace

// Each case sorts a new list twice by column 0: the first call must give ascending order and the
// second, on the same key, the reverse. With false as third argument no arrow is asked for, yet
// the direction must still flip.
TEST(SortListViewColumn, ComparesCellsAsTextInBothDirections)
{
    struct Case {
        const char* what;
        QStringList cells;
        QStringList ascending;
    };
    // Cells compare as text, not by value: "100" comes before "2" because '1' precedes '2', and
    // 01/02/2021 comes before 06/15/2019 though it is the later day.
    const QList<Case> cases{
        {"letters without regard to case", {"b", "C", "a", "D"}, {"a", "b", "C", "D"}},
        {"numbers as text", {"9", "10", "100", "2"}, {"10", "100", "2", "9"}},
        {"dates as text", {"12/31/2020", "01/02/2021", "06/15/2019"}, {"01/02/2021", "06/15/2019", "12/31/2020"}},
        {"the empty text first", {"x", "", "A"}, {"", "A", "x"}},
    };
    for (const Case& c : cases) {
        auto list = listOf(c.cells);
        SortListViewColumn(list.get(), 0, false);
        EXPECT_EQ(column(*list, 0), c.ascending) << c.what;
        SortListViewColumn(list.get(), 0, false);
        // Reversing the ascending list is a sound expectation only because no case holds two cells
        // that compare equal; a case with ties would need a descending list of its own.
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(column(*list, 0), descending) << c.what;
    }
}

TEST(SortListViewColumn, SameHeaderFlipsOtherHeaderStartsAscendingAndTheArrowFollows)
{
    auto list = listOf({"b", "a", "c"});
    QHeaderView* header = list->header();

    SortListViewColumn(list.get(), 1, true);
    EXPECT_EQ(list->SortOrder(), Qt::AscendingOrder);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(column(*list, 1), (QStringList{"0", "1", "2"}));

    SortListViewColumn(list.get(), 1, true);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(*list, 1), (QStringList{"2", "1", "0"}));

    // This third call leaves column 1 ascending, so the sort by column 0 below would come out
    // descending if the flip ignored the change of key.
    SortListViewColumn(list.get(), 1, true);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    SortListViewColumn(list.get(), 0, true);
    EXPECT_EQ(list->SortKey(), 0);
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(column(*list, 0), (QStringList{"a", "b", "c"}));
}

// The second argument is the sort key and the fourth the column that carries the arrow. By the
// padded texts "009", "010", "100" the rows stand as 9, 10, 100; by its own text the shown column
// would give 10, 100, 9.
TEST(SortListViewColumn, ArrowMayStandOnAnotherColumnThanTheKey)
{
    // A visible count column stands for a hidden zero-padded one.
    auto list = std::make_unique<ListView>();
    list->setColumnCount(2);
    for (const auto& [shown, padded] : {std::pair{"10", "010"}, {"9", "009"}, {"100", "100"}})
        list->addTopLevelItem(new ListViewItem(QStringList{shown, padded}));

    SortListViewColumn(list.get(), 1, true, 0);
    EXPECT_EQ(column(*list, 0), (QStringList{"9", "10", "100"}));
    EXPECT_EQ(list->header()->sortIndicatorSection(), 0);
    EXPECT_EQ(list->SortKey(), 1);

    SortListViewColumn(list.get(), 1, true, 0);
    EXPECT_EQ(column(*list, 0), (QStringList{"100", "10", "9"}));
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// Sorted() must turn true even with no rows, and the header must stay without an arrow because the
// third argument is false.
TEST(SortListViewColumn, WithoutArrowLeavesTheHeaderAndEmptyListJustSorts)
{
    auto list = listOf({});
    SortListViewColumn(list.get(), 0, false);
    EXPECT_TRUE(list->Sorted());
    EXPECT_FALSE(list->header()->isSortIndicatorShown());
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST(ClearListViewSelection, DeselectsEveryRow)
{
    auto list = listOf({"a", "b"});
    // The mode must allow two selected rows at once, or the test could not show that more than one
    // is cleared.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    ClearListViewSelection(list.get());
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

namespace {

// The three codes cover a plain name (key 7), a null name (key 8) and a name holding a quote (key
// 9, written Z''9 in SQL for Z'9). Two of them share a type, so a query by type has more than one
// row to add.
class PickerDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartLogFile();
        objOptions = std::make_unique<cOptions>();
        const QString path = folder.filePath(QStringLiteral("VsData.mdb"));
        CoreFixtures::makeDataDatabase(path, 6, 1, 6);
        RunSqlOnFile(path, {
            QStringLiteral("CREATE TABLE tblCodes (CodeKey INTEGER PRIMARY KEY AUTOINCREMENT, CodeType VARCHAR(50), "
                           "CodeName VARCHAR(50), CodeDescription VARCHAR(255))"),
            QStringLiteral("INSERT INTO tblCodes VALUES (7, 'LOCATION', 'B1', 'Building one')"),
            QStringLiteral("INSERT INTO tblCodes VALUES (8, 'LOCATION', NULL, 'Yard')"),
            QStringLiteral("INSERT INTO tblCodes VALUES (9, 'WASTE CODES', 'Z''9', 'Quoted')"),
        });
        // OpenDatabaseConnection takes no path, so the options must hold it before the call.
        objOptions->setVsMDB(path);
        ASSERT_TRUE(OpenDatabaseConnection());
    }
    // GoogleTest calls this even when the assertion in SetUp fails, so closing has to allow for no
    // open connection. folder is a member and outlasts this step, so the file is closed while its
    // folder object still exists.
    void TearDown() override
    {
        CloseDatabaseConnectionIfOpen();
        objOptions.reset();
    }

    TestFolder folder;
};

} // namespace

// The first selected column becomes the row's tag and the rest fill the list's columns: 7 goes to
// the tag, "B1" and "Building one" to the cells. The result counts the 2 rows added, not the 3
// then in the list, and the null name of key 8 shows as an empty cell.
TEST_F(PickerDatabaseTest, FillListViewFromSqlAppendsRowsWithTagsAndBoundValues)
{
    ListView list;
    list.setColumnCount(2);
    list.addTopLevelItem(new ListViewItem(QStringList{"kept", "row"}));

    const int rows = FillListViewFromSql(
        QStringLiteral("SELECT CodeKey, CodeName, CodeDescription FROM tblCodes WHERE CodeType = ? ORDER BY CodeKey"),
        {Value("LOCATION")}, &list);

    EXPECT_EQ(rows, 2);
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(column(list, 0), (QStringList{"kept", "B1", ""}));
    EXPECT_EQ(column(list, 1), (QStringList{"row", "Building one", "Yard"}));
    EXPECT_EQ(static_cast<ListViewItem*>(list.topLevelItem(1))->Tag(), Value(qint64(7)));
    EXPECT_FALSE(list.topLevelItem(2)->isSelected());
}

TEST_F(PickerDatabaseTest, FillListViewFromSqlEdgeResults)
{
    ListView list;
    EXPECT_EQ(FillListViewFromSql(QStringLiteral("SELECT CodeKey, CodeName FROM tblCodes WHERE CodeType = ?"),
                                  {Value("NONE")}, &list), 0);
    // A single column counts its rows but adds no items.
    EXPECT_EQ(FillListViewFromSql(QStringLiteral("SELECT CodeKey FROM tblCodes"), {}, &list), 3);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    // A failing statement must throw and not return 0, so that a caller can tell it from a query
    // without rows.
    EXPECT_THROW(FillListViewFromSql(QStringLiteral("SELECT Nothing FROM tblNowhere"), {}, &list), VsError);
}

// The query has no ORDER BY, so the order can come only from the sort set before the fill. Rows
// that were merely appended would leave "Middle" on top.
TEST_F(PickerDatabaseTest, FillingASortedListKeepsItSorted)
{
    ListView list;
    list.setColumnCount(1);
    list.addTopLevelItem(new ListViewItem(QStringList{"Middle"}));
    SortListViewColumn(&list, 0, true);
    FillListViewFromSql(QStringLiteral("SELECT CodeKey, CodeDescription FROM tblCodes"), {}, &list);
    EXPECT_EQ(column(list, 0), (QStringList{"Building one", "Middle", "Quoted", "Yard"}));
}

TEST_F(PickerDatabaseTest, GetCodeNameAndDescription)
{
    struct Case {
        qint64 key;
        QString name;
        QString description;
    };
    // Key 404 is in no row and must give two empty texts without an error. Key 8 also gives an
    // empty name, so a caller can't take an empty name alone as proof that the code is absent.
    for (const Case& c : {Case{7, "B1", "Building one"}, Case{8, "", "Yard"}, Case{9, "Z'9", "Quoted"},
                          Case{404, "", ""}}) {
        // Both texts start out filled, so a lookup that leaves an argument untouched fails the
        // test.
        QString name = QStringLiteral("stale");
        QString description = QStringLiteral("stale");
        GetCodeNameAndDescription(c.key, name, description);
        EXPECT_EQ(name, c.name) << c.key;
        EXPECT_EQ(description, c.description) << c.key;
    }
}

// The installed selection outlives a single call, so the test clears it first to start from a
// known state and again at the end, so that its lambda is not left for later tests.
TEST(PickGenerator, UsesTheInstalledSelectionAndFailsClearlyWithoutOne)
{
    SetGeneratorSelection({});
    try {
        PickGenerator();
        FAIL() << "no selection window installed";
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The generator selection window is not available"));
    }
    SetGeneratorSelection([] { return Value(qint64(42)); });
    EXPECT_EQ(PickGenerator(), Value(qint64(42)));
    // A null Value is an answer of the selection and must come through as it is, unlike the
    // missing selection, which throws.
    SetGeneratorSelection([] { return Value::null(); });
    EXPECT_TRUE(PickGenerator().isNull());
    SetGeneratorSelection({});
}

// A sort must move rows without raising selection signals, so handlers connected to them do not
// run. "c" goes from position 1 to position 2, and its selection, its place as current item and
// its tag 1 go with it.
TEST(SortListViewColumn, SelectedRowStaysSelectedAndCurrent)
{
    auto list = listOf({"b", "c", "a"});
    QTreeWidgetItem* chosen = list->topLevelItem(1);   // "c"
    list->setCurrentItem(chosen);
    // The counters are connected after setCurrentItem, whose own signals would otherwise be
    // counted.
    int selectionSignals = 0;
    QObject::connect(list.get(), &QTreeWidget::itemSelectionChanged, [&] { ++selectionSignals; });
    QObject::connect(list.get(), &QTreeWidget::currentItemChanged, [&] { ++selectionSignals; });

    SortListViewColumn(list.get(), 0, true);
    EXPECT_EQ(selectionSignals, 0);
    EXPECT_EQ(column(*list, 0), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(list->currentItem(), chosen);
    EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem*>{chosen});
    EXPECT_EQ(static_cast<ListViewItem*>(chosen)->Tag(), Value(qint64(1)));

    // A cell changed after a sort is sorted by its new text.
    chosen->setText(0, QStringLiteral("0"));
    // Sorting by column 1 in between changes the key, so the next sort by column 0 starts
    // ascending again. Sorting by column 0 straight away would flip to descending.
    SortListViewColumn(list.get(), 1, false);
    SortListViewColumn(list.get(), 0, false);
    EXPECT_EQ(column(*list, 0), (QStringList{"0", "a", "b"}));
}
