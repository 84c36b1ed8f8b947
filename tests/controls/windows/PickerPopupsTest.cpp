/*
 * Exercises the two pop-ups of an altCombo, a pick list and a calendar, through the functions that
 * open them and, for the pick list, also on the dialog alone. An opener returns only after its
 * pop-up is gone, so a test first queues the user's part with whileOpen and then calls the opener,
 * whose wait runs it. Afterwards the test reads the combo's text and value and the host's event
 * log, where changes and validation share one list so that their order shows. Tests on the dialog
 * alone set the rows, call BuildListView and then read or click the widgets.
 */
#include "ControlHost.h"

#include "controls/windows/ListView.h"
#include "controls/windows/PickerPopups.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/dlgCalendar.h"
#include "controls/windows/dlgPickList.h"
#include "platform/windows/PopupPlacement.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "support/CalendarDays.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Rows (key, name, description).
RowArray codeRows()
{
    // The keys differ from the row numbers and the names are out of order, so a test can tell a
    // key from a row number and a sorted list from an unsorted one. The null description is shown
    // as empty text.
    const QList<QList<Value>> rows{
        {Value(10), Value("Drum"), Value("55 gallon drum")},
        {Value(11), Value("Box"), Value::null()},
        {Value(12), Value("Cask"), Value("Shielded cask")},
    };
    // RowArray takes the column first, then the row: array(1, 2) is "Cask" and array(0, 2) its key
    // 12.
    RowArray array(3, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            array(c, r) = rows.at(r).at(c);
    return array;
}

// A combo in a host window with a log of its events. By default it holds codeRows, so that picking
// Box gives the value 11 and the text "Box"; with calendar true it gets no rows.
class PickerHost : public ControlHost<altCombo>
{
public:
    explicit PickerHost(bool calendar = false)
        : ControlHost<altCombo>(altCombo::Settings{calendar, 0, calendar ? 0 : 1})
    {
        if (!calendar)
            control->setDataArray(codeRows());
        // Recording starts after the rows are set, so nothing that loading them may raise enters
        // the log.
        record(&altCombo::Change, QStringLiteral("Change"));
        // The handler accepts every value, so validation does not hold back a pick; it only leaves
        // its mark in the log.
        SetValidateHandler(control, [this] {
            events.append(QStringLiteral("Validate"));
            return true;
        });
    }

    // Runs the user's part while the opener waits on its pop-up.
    template <typename Popup>
    void whileOpen(std::function<void(Popup&)> user)
    {
        // The zero timer fires once an event loop runs, which is the opener's own wait, so this
        // must be called before the opener. The function is captured by copy because whileOpen has
        // returned by then. With the window as context, the timer lapses if the window is
        // destroyed first.
        QTimer::singleShot(0, &window, [this, user] {
            Popup* popup = control->findChild<Popup*>();
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(popup->isVisible());
            user(*popup);
        });
    }
};

ListView* listOf(dlgPickList& popup)
{
    return popup.findChild<ListView*>(QStringLiteral("lvwList"));
}

// Gives the lines in the order shown, not in row order, with the cells of each joined by a bar, as
// in "Cask|Shielded cask".
QStringList shownRows(ListView* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells.append(list->topLevelItem(i)->text(c));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

TEST(ShowPickListForControl, OpensSortedOnTheCombosRowAndWritesThePickBack)
{
    PickerHost host;
    host.control->setValue(Value(12));
    // Drops what setting the value logged, so the list checked below holds only what the pick
    // raised.
    host.events.clear();
    host.whileOpen<dlgPickList>([](dlgPickList& popup) {
        ListView* list = listOf(popup);
        // The key column is left out by the {0} given to the opener. The order is by name: by
        // description, "55 gallon drum" would put Drum before Cask.
        EXPECT_EQ(shownRows(list), (QStringList{"Box|", "Cask|Shielded cask", "Drum|55 gallon drum"}));
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->selectedItems().first()->text(0), QStringLiteral("Cask"));
        list->setCurrentItem(list->topLevelItem(0));
        popup.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
    });
    ShowPickListForControl(host.control, 2000, 1, {0});

    EXPECT_EQ(host.control->Text(), QStringLiteral("Box"));
    EXPECT_EQ(host.control->Value(), Value(11));
    EXPECT_EQ(host.events, (QStringList{"Change", "Change", "Validate"}));
    EXPECT_EQ(host.control->findChild<dlgPickList*>(), nullptr);   // destroyed after use
}

TEST(ShowPickListForControl, CancelOrAClickOutsideLeavesTheComboUntouched)
{
    // Each ending must close the pop-up, since the opener waits until it is gone.
    const std::function<void(dlgPickList&)> endings[] = {
        [](dlgPickList& popup) { popup.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); },
        [](dlgPickList& popup) {
            QWidget* host = popup.parentWidget()->window();
            // The click goes to the native window, not straight to a widget, so that it passes
            // through Qt's handling of open pop-ups. The point is two pixels inside the lower
            // right corner of the host window.
            QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, QPoint(host->width() - 2, host->height() - 2));
            // A pop-up still open here would keep the opener waiting forever, so the failure is
            // noted and the pop-up closed to let the test end.
            if (popup.isVisible()) {
                ADD_FAILURE() << "the click outside did not close the pop-up";
                popup.close();
            }
        },
    };
    for (const auto& ending : endings) {
        PickerHost host;
        host.control->setValue(Value(10));
        host.events.clear();
        host.whileOpen<dlgPickList>([&](dlgPickList& popup) {
            // Moves from Drum to the first line, Box, so that a choice wrongly written back would
            // change the text checked below.
            listOf(popup)->setCurrentItem(listOf(popup)->topLevelItem(0));
            ending(popup);
        });
        ShowPickListForControl(host.control, 3000, 1, {});
        EXPECT_EQ(host.control->Text(), QStringLiteral("Drum"));
        EXPECT_TRUE(host.events.isEmpty());
    }
}

TEST(ShowPickListForControl, ValueMatchingNoRowOpensOnRowZero)
{
    PickerHost host;
    // No row has the key 404; the keys are 10 to 12.
    host.control->setValue(Value(404));
    host.whileOpen<dlgPickList>([](dlgPickList& popup) {
        const QList<QTreeWidgetItem*> selected = listOf(popup)->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first()->text(1), QStringLiteral("Drum"));   // row 0, though not the first line
        // A double-click picks as Select does.
        emit listOf(popup)->itemDoubleClicked(selected.first(), 0);
    });
    ShowPickListForControl(host.control, 2000, 1, {});
    EXPECT_EQ(host.control->Value(), Value(10));
}

TEST(dlgPickList, WithoutRowsShowsNoDataAndOffersOnlyCancel)
{
    dlgPickList popup;
    popup.BuildListView(0);
    popup.show();
    EXPECT_FALSE(popup.findChild<ListView*>()->isVisible());
    EXPECT_TRUE(popup.findChild<QLabel*>(QStringLiteral("lblNoData"))->isVisible());
    EXPECT_FALSE(popup.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->isEnabled());
    // Qt ignores click() on a disabled button, so the pop-up stays open and no element is
    // selected.
    popup.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(popup.SelectedElement().isNull());
}

TEST(dlgPickList, HeaderClicksSortAscendingDescendingAscendingAndPicksKeepRowNumbers)
{
    dlgPickList popup;
    popup.setDataArray(codeRows());
    popup.BuildListView(0);
    popup.show();
    ListView* list = listOf(popup);
    QHeaderView* header = list->header();
    auto clickHeader = [&](int section) {
        // A header takes its mouse events on its viewport. The point is five pixels into the
        // section, half way down.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };

    clickHeader(2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Box"));   // the empty text first
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    clickHeader(2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Cask"));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeader(2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    list->setCurrentItem(list->topLevelItem(2));   // "Cask", row 2 of the rows
    popup.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
    EXPECT_FALSE(popup.isVisible());
    // The pick is given as a row number, 2, not as the key 12 of that row.
    EXPECT_EQ(popup.SelectedElement(), Value(2));
}

TEST(dlgPickList, SizesItselfToItsColumnsAndStopsAtTheScreenEdge)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    RowArray wide(2, 1);
    wide(0, 0) = Value(1);
    // Text far wider than the 300 pixels left beside the pop-up placed near the edge below.
    wide(1, 0) = Value(QString(400, QLatin1Char('W')));
    RowArray narrow(1, 1);
    narrow(0, 0) = Value("x");

    dlgPickList small;
    // Size and position are set before BuildListView, which works out the width anew from the
    // columns but keeps a height above the minimum. At 96 dots per inch 2000 twips are about 133
    // pixels.
    small.resize(1, Twips::toPixelsY(2000, &small));
    small.move(screen.left() + 10, screen.top() + 10);
    small.setDataArray(narrow);
    small.BuildListView(0);
    const int button = Twips::toPixelsX(825, &small);
    EXPECT_EQ(small.width(), button + Twips::toPixelsX(1820, &small));   // the narrowest it gets
    EXPECT_EQ(small.height(), Twips::toPixelsY(2000, &small));

    dlgPickList nearEdge;
    nearEdge.resize(1, 10);
    nearEdge.move(screen.right() - 300, screen.top() + 10);
    nearEdge.setDataArray(wide);
    nearEdge.BuildListView(0);
    // QRect::right() is the last pixel inside, so the edge lies one further. On a screen of 1920
    // pixels from 0, right() is 1919 and a pop-up left at 1619 gets 301 pixels.
    EXPECT_EQ(nearEdge.x() + nearEdge.width(), screen.right() + 1);
    EXPECT_EQ(nearEdge.height(), Twips::toPixelsY(1200, &nearEdge));   // never lower than 1200 twips
}

TEST(ShowCalendarForControl, OpensOnTheDateOrTodayAndWritesTheDayClickedOrTakenByEnter)
{
    PickerHost host(true);
    host.whileOpen<dlgCalendar>([](dlgCalendar& popup) {
        EXPECT_EQ(popup.mvwPick()->selectedDate(), QDate::currentDate());
        // Turns the calendar to a fixed month, so the result does not depend on today. Selecting a
        // date by code picks nothing: the log below holds a single Change, from the click.
        popup.mvwPick()->setSelectedDate(QDate(2021, 7, 4));
        const CalendarDay day = FindCalendarDay(popup.mvwPick(), 15);
        ASSERT_NE(day.viewport, nullptr);
        QTest::mouseClick(day.viewport, Qt::LeftButton, {}, day.centre);
    });
    ShowCalendarForControl(host.control);
    EXPECT_EQ(host.control->Text(), QStringLiteral("07/15/2021")) << "one click picks the day";
    EXPECT_EQ(host.events, (QStringList{"Change", "Validate"}));

    host.events.clear();
    host.whileOpen<dlgCalendar>([](dlgCalendar& popup) {
        EXPECT_EQ(popup.mvwPick()->selectedDate(), QDate(2021, 7, 15));
        // The calendar's inner table takes the keys. Right moves from the 15th to the 16th and
        // Return picks it.
        QTest::keyClick(popup.mvwPick()->findChild<QTableView*>(), Qt::Key_Right);
        QTest::keyClick(popup.mvwPick()->findChild<QTableView*>(), Qt::Key_Return);
    });
    ShowCalendarForControl(host.control);
    EXPECT_EQ(host.control->Text(), QStringLiteral("07/16/2021")) << "Enter takes the day the keys moved to";

    host.events.clear();
    host.whileOpen<dlgCalendar>([](dlgCalendar& popup) {
        QTest::keyClick(popup.mvwPick()->findChild<QTableView*>(), Qt::Key_Right);   // moving picks nothing
        popup.close();                                                               // then the pop-up goes away
    });
    ShowCalendarForControl(host.control);
    EXPECT_EQ(host.control->Text(), QStringLiteral("07/16/2021"));
    EXPECT_TRUE(host.events.isEmpty());
}

TEST(ShowPickListForControl, ClosingTheHostWindowWhileWaitingWritesNothing)
{
    // The host is on the heap so that the user's part can destroy it, combo included, while the
    // opener still waits. The QPointer then turns null, and the opener has to return without using
    // the combo.
    auto host = std::make_unique<PickerHost>();
    QPointer<altCombo> combo(host->control);
    host->whileOpen<dlgPickList>([&host](dlgPickList&) { host.reset(); });
    ShowPickListForControl(combo, 2000, 1, {});
    EXPECT_TRUE(combo.isNull());
}

TEST(PositionBelowControl, OpensOverTheControlsLowerEdge)
{
    PickerHost host;
    dlgPickList popup(host.control);
    PositionBelowControl(host.control, &popup);
    const QPoint control = host.control->mapToGlobal(QPoint(0, 0));
    // The pop-up starts 50 twips left of the control and 100 twips above its lower edge, so it
    // overlaps the control slightly: about 3 and 7 pixels at 96 dots per inch.
    EXPECT_EQ(popup.pos(), QPoint(control.x() - Twips::toPixelsX(50, host.control),
                                  control.y() + host.control->height() - Twips::toPixelsY(100, host.control)));
}
