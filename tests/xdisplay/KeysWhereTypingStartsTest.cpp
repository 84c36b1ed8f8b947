// Every window and dialog, opened by its own command from a fresh database on a real X display
// with a window manager, takes a letter typed through the X server in its first input; and a
// click on a day of every calendar drop-down sets its box to that day.
#include "XServerInput.h"

#include "app/ProgramCommands.h"
#include "containers/ContainerTestData.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/dlgCalendar.h"
#include "core/cOptions.h"
#include "core/windows/frmMain.h"
#include "inventory/windows/frmViewInventory.h"
#include "platform/ui/ScriptedUi.h"
#include "support/CalendarDays.h"
#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/QStringPrinter.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

constexpr char kLetter = 'x';   // the key Qt::Key_X
constexpr int kWaitMs = 5000;

// The first widget that receives a key press of the letter: where the key landed.
class KeyLanding : public QObject
{
public:
    KeyLanding() { qApp->installEventFilter(this); }
    ~KeyLanding() override { qApp->removeEventFilter(this); }
    QPointer<QWidget> receiver;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && !receiver) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && static_cast<QKeyEvent*>(event)->key() == Qt::Key_X)
                receiver = widget;
        }
        return false;
    }
};

bool isButton(const QWidget* widget)
{
    return qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget);
}

// The windows whose first step is a command: the import windows begin with Browse, for the file.
const QHash<QString, QString> kFirstCommands{{QStringLiteral("frmManifestImport"), QStringLiteral("cmdBrowse")},
                                             {QStringLiteral("frmPackageImport"), QStringLiteral("cmdBrowse")}};

// The first input of a window in its tab order: the first widget Tab reaches that is shown,
// enabled and no command button; or the command a window begins with.
QWidget* firstInput(QWidget* window)
{
    const QString command = kFirstCommands.value(QString::fromLatin1(window->metaObject()->className()));
    if (!command.isEmpty())
        return window->findChild<QWidget*>(command);
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (widget->window() == window && widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) && !isButton(widget))
            return widget;
    }
    return nullptr;
}

// The text an input holds when it takes typed text; nullopt for a read-only or textless one.
std::optional<QString> editableText(const QWidget* input)
{
    if (auto* line = qobject_cast<const QLineEdit*>(input))
        return line->isReadOnly() ? std::nullopt : std::optional(line->text());
    if (auto* combo = qobject_cast<const QComboBox*>(input))
        return combo->isEditable() ? std::optional(combo->currentText()) : std::nullopt;
    if (auto* rich = qobject_cast<const QTextEdit*>(input))
        return rich->isReadOnly() ? std::nullopt : std::optional(rich->toPlainText());
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(input))
        return plain->isReadOnly() ? std::nullopt : std::optional(plain->toPlainText());
    return std::nullopt;
}

QString described(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text = QString::fromLatin1(widget->metaObject()->className());
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return text + QLatin1Char(' ') + w->objectName();
    }
    return text;
}

class KeysWhereTypingStarts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs on an X display only (the ctest entry windows_under_x_display)";
        ASSERT_TRUE(x.ready()) << "no X display with the XTest extension";
        ASSERT_TRUE(QTest::qWaitFor([this] { return x.windowManagerRuns(); }, 10000)) << "no window manager runs";
        objOptions->setAdminUser(true);
        mainWindow.ShowAdminMenus();
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    }
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &mainWindow && window->isVisible())
                window->close();
    }

    // Waits, from now on, for the system to make a new window active, then types a letter
    // through the X server into it: the letter must land in its first input and press nothing.
    // A modal dialog is then handed to `inModal` and closed.
    struct NewWindowWatch
    {
        QString what;
        QList<QWidget*> before;
        QPointer<QWidget> opened;
        bool seen = false;
        bool done = false;
        QTimer poll;
        QElapsedTimer waited;
    };
    std::unique_ptr<NewWindowWatch> watchForNewWindow(const QString& what,
                                                      const std::function<void(QWidget&)>& inModal = {})
    {
        auto watch = std::make_unique<NewWindowWatch>();
        watch->what = what;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                watch->before << window;
        watch->poll.setInterval(20);
        watch->waited.start();
        QObject::connect(&watch->poll, &QTimer::timeout, [this, w = watch.get(), inModal] {
            QWidget* active = QApplication::activeWindow();
            if (!active || w->before.contains(active)) {
                if (w->waited.elapsed() > kWaitMs) {
                    w->poll.stop();
                    w->done = true;
                    if (QWidget* modal = QApplication::activeModalWidget())
                        modal->close();
                }
                return;
            }
            w->poll.stop();
            w->opened = active;
            w->seen = true;
            checkFirstKeyLands(w->what, active);
            if (w->opened && w->opened->isModal()) {
                if (inModal)
                    inModal(*w->opened);
                if (w->opened && w->opened->isVisible())
                    w->opened->close();
                // A dialog that only its buttons close.
                auto* cancel = w->opened ? w->opened->findChild<QAbstractButton*>(QStringLiteral("cmdCancel")) : nullptr;
                if (cancel && w->opened->isVisible())
                    cancel->click();
            }
            w->done = true;
        });
        watch->poll.start();
        return watch;
    }
    // The window the watch saw opened, still open (a modal one, gone, as nullptr).
    QPointer<QWidget> finish(NewWindowWatch& watch)
    {
        // What the wait saw is judged below.
        (void)QTest::qWaitFor([&watch] { return watch.done; }, 2 * kWaitMs);
        if (!watch.seen) {
            QStringList shown;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && !watch.before.contains(window))
                    shown << described(window);
            ADD_FAILURE() << watch.what.toStdString() << ": no new window became active; the active one is "
                          << described(QApplication::activeWindow()).toStdString() << ", new ones shown: "
                          << shown.join(", ").toStdString();
        }
        return watch.opened;
    }
    // Opens a window by its command and types into what the system made active, as above.
    QPointer<QWidget> typeIntoWhatOpens(const QString& what, const std::function<void()>& open,
                                        const std::function<void(QWidget&)>& inModal = {})
    {
        SCOPED_TRACE(what.toStdString());
        const std::unique_ptr<NewWindowWatch> watch = watchForNewWindow(what, inModal);
        open();
        return finish(*watch);
    }

    void checkFirstKeyLands(const QString& what, QWidget* window)
    {
        QWidget* first = firstInput(window);
        const std::optional<QString> textBefore = editableText(first);
        int pressed = 0;
        QList<QMetaObject::Connection> watched;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (isButton(button))
                watched << QObject::connect(button, &QAbstractButton::pressed, [&pressed] { ++pressed; });
        KeyLanding landing;
        x.typeKey("x");
        (void)QTest::qWaitFor([&] { return landing.receiver != nullptr; }, kWaitMs);
        QCoreApplication::processEvents();
        for (const auto& connection : watched)
            QObject::disconnect(connection);

        // A window of commands alone (no input) takes the key without pressing one.
        QWidget* receiver = landing.receiver;
        const QWidget* expected = first ? first : window;
        EXPECT_TRUE(receiver && (receiver == expected || expected->isAncestorOf(receiver)))
            << what.toStdString() << ": the key landed in " << described(receiver).toStdString()
            << ", not in its first input "
            << described(first).toStdString();
        EXPECT_TRUE(window->isVisible()) << what.toStdString() << " closed at the key";
        EXPECT_EQ(pressed, 0) << what.toStdString() << ": the key pressed a button";
        if (textBefore)
            EXPECT_TRUE(editableText(first).value_or(QString()).contains(QLatin1Char(kLetter), Qt::CaseInsensitive))
                << what.toStdString() << ": " << described(first).toStdString() << " shows no typed letter";
        // The letter is taken back as a user would, so that leaving the box later judges nothing typed here.
        for (int tries = 0; textBefore && editableText(first) != textBefore && tries < 3; ++tries) {
            x.typeKey("BackSpace");
            QTest::qWait(50);
        }
    }

    // Clicks a day in the calendar of every date box the window shows.
    void clickADayInEveryCalendar(QWidget* window)
    {
        for (altCombo* combo : window->findChildren<altCombo*>())
            if (combo->CalendarStyle() && combo->isVisible() && combo->isEnabled() && !combo->Locked())
                clickADayInTheCalendar(window, combo->objectName().toLatin1().constData());
    }

    // Opens the calendar of a date box by a click on its drop button and clicks the 15th of the
    // month it shows, both through the X server: the box then shows that day.
    void clickADayInTheCalendar(QWidget* window, const char* box)
    {
        SCOPED_TRACE(box);
        auto* combo = FindControl<altCombo>(window, box);
        ASSERT_NE(combo, nullptr);
        auto* drop = combo->findChild<QAbstractButton*>(QStringLiteral("cmdDropButton"));
        ASSERT_NE(drop, nullptr);
        QDate expected;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* calendar = combo->findChild<dlgCalendar*>();
            if (!calendar || !calendar->isVisible())
                return;
            poll.stop();
            QCalendarWidget* month = calendar->mvwPick();
            expected = QDate(month->yearShown(), month->monthShown(), 15);
            const CalendarDay day = FindCalendarDay(month, 15);
            ASSERT_NE(day.viewport, nullptr);
            x.clickOn(day.viewport, day.centre);
            // A calendar the click left open is closed, for the check below to fail rather than wait.
            QTimer::singleShot(kWaitMs, calendar, &QWidget::hide);
        });
        poll.start();
        x.clickOn(drop, drop->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return expected.isValid() && !combo->findChild<dlgCalendar*>(); }, kWaitMs))
            << (expected.isValid() ? "the calendar stayed open after the click on a day" : "the calendar did not open");
        EXPECT_EQ(combo->Text(), expected.toString(QStringLiteral("MM/dd/yyyy")));
        calendarsClicked << combo->objectName();
    }

    void trigger(const char* entry)
    {
        QAction* action = mainWindow.findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr) << entry;
        ASSERT_TRUE(action->isEnabled()) << entry;
        action->trigger();
    }
    static void click(QWidget* window, const char* button)
    {
        auto* found = FindControl<QAbstractButton>(window, button);
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    XServerInput x;
    frmMain mainWindow;
    ProgramCommands commands{mainWindow};
    QStringList calendarsClicked;
};

TEST_F(KeysWhereTypingStarts, EveryWindowOfTheMainMenuTakesTheFirstKeyInItsFirstInput)
{
    for (const char* entry : {"mnuCarriers", "mnuContainerTypes", "mnuGenerators", "mnuGenMans", "mnuHighIntContainers",
                              "mnuCmLocations", "mnuMediaBrands", "mnuMSRDefaults", "mnuNuclides", "mnuProperShipNames",
                              "mnuCmHoldReasons", "mnuSolidCodes", "mnuSorptionCodes", "mnuWasteDescs",
                              "mnuManifestTemplates", "mnuAuthSign", "mnuGTS1A", "mnuGTS2A", "mnuATG1A", "mnuATG2A",
                              "mnuRACE1A", "mnuRACE2A", "mnuConverter", "mnuPreferences", "mnuChangePassword",
                              "mnuPkgsByLocation", "mnuManifestPkgRpt", "mnuGeneratorList", "mnuGeneratorUsage",
                              "mnuIsotopes", "mnuUnmanPkgs", "mnuRemInvRads", "mnuAdhoc", "mnuAdhocBulked",
                              "mnuShippedTotals", "mnuNotesReport", "cmdWastePackages", "cmdManifests", "cmdBulking"}) {
        const auto clickDays = [this](QWidget& window) { clickADayInEveryCalendar(&window); };
        QPointer<QWidget> window = typeIntoWhatOpens(QString::fromLatin1(entry), [&] { trigger(entry); }, clickDays);
        if (window) {
            clickDays(*window);
            delete window;
        }
    }
    EXPECT_EQ(calendarsClicked, (QStringList{"cboPackageReceived", "cboPackageReceived", "cboPackageReceived",
                                             "cboShippingDate", "cboPackageReceived", "cboShippingDate", "txtStartDate",
                                             "txtEndDate"}));
}

TEST_F(KeysWhereTypingStarts, TheManifestEditorAndTheWindowsItOpens)
{
    QPointer<QWidget> list = typeIntoWhatOpens("the manifest list", [&] { trigger("cmdManifests"); });
    ASSERT_NE(list, nullptr);
    typeIntoWhatOpens("the manifest list's Add", [&] { click(list, "cmdAdd"); },
                      [this](QWidget& options) { click(&options, "cmdOK"); });
    // The editor opens once the options dialog has closed.
    QPointer<QWidget> editor;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return editor = QApplication::activeWindow(), editor && editor != list; }, kWaitMs));
    checkFirstKeyLands("the new manifest", editor);
    auto* pages = FindControl<QTabBar>(editor, "tsData");
    const auto showPage = [pages](const char* title) {
        for (int page = 0; page < pages->count(); ++page)
            if (pages->tabText(page) == QLatin1String(title))
                pages->setCurrentIndex(page);
    };
    if (FindControl<QAbstractButton>(editor, "cmdEditSave")->text() == QLatin1String("Edit"))
        click(editor, "cmdEditSave");

    showPage("540 Page 3");
    clickADayInTheCalendar(editor, "txtShippingDate");

    showPage("540 Page 4");
    dialogs.answer(MsgResult::Yes);   // go on without the location of the signed original
    QPointer<QWidget> signature = typeIntoWhatOpens("the signature block", [&] { click(editor, "cmdAuthSig"); });
    ASSERT_NE(signature, nullptr);
    clickADayInEveryCalendar(signature);
    delete signature;
    dialogs.answer(MsgResult::No);   // one DOT line, not a group of containers
    QPointer<QWidget> dot = typeIntoWhatOpens("the DOT line", [&] { click(editor, "cmdAddDot"); });
    ASSERT_NE(dot, nullptr);
    typeIntoWhatOpens("the proper shipping names", [&] { click(dot, "cmdPick"); });
    typeIntoWhatOpens("the DOT line's containers", [&] { click(dot, "cmdAddPkg"); });
    delete dot;

    showPage("542");
    QPointer<QWidget> generators = typeIntoWhatOpens("the Form 542 line", [&] { click(editor, "cmdAdd542"); });
    ASSERT_NE(generators, nullptr);
    QPointer<QWidget> reference = typeIntoWhatOpens("the Form 542 manifest", [&] { click(generators, "cmdAddMan"); });
    ASSERT_NE(reference, nullptr);
    clickADayInEveryCalendar(reference);
    delete reference;
    delete generators;
    typeIntoWhatOpens("the Form 542 auto fill", [&] { click(editor, "cmdAutoFill"); });
    delete typeIntoWhatOpens("the manifest notes", [&] { click(editor, "cmdEditManifestNotes"); }).data();
    typeIntoWhatOpens("the manifest import", [&] { click(list, "cmdImport"); });
    EXPECT_EQ(calendarsClicked, (QStringList{"txtShippingDate", "cboBlock10Date", "cboShippingDate"}));
}

TEST_F(KeysWhereTypingStarts, AStoredManifestsPrintout)
{
    ContainerTest::addManifest("M-1");
    QPointer<QWidget> list = typeIntoWhatOpens("the manifest list", [&] { trigger("cmdManifests"); });
    ASSERT_NE(list, nullptr);
    auto* entries = FindControl<QTreeWidget>(list, "lvwManifests");
    ASSERT_EQ(entries->topLevelItemCount(), 1);
    entries->setCurrentItem(entries->topLevelItem(0));
    typeIntoWhatOpens("the printing wizard", [&] { click(list, "cmdPrint"); });
}

// A stored manifest and a stored container open with typing in their first input: the key
// presses no icon of theirs (the note's) and opens no window.
TEST_F(KeysWhereTypingStarts, StoredRecordsTakeTheFirstKeyInTheirFirstInput)
{
    ContainerTest::addManifest("M-1");
    ContainerTest::addContainer(ContainerTest::addGenerator("G-1", "Acme Power"), "C-9");
    const auto openSelected = [this](QWidget* list, const QString& what) {
        QPointer<QWidget> editor = typeIntoWhatOpens(what, [&] { click(list, "cmdEdit"); });
        ASSERT_NE(editor, nullptr);
        QTest::qWait(200);
        EXPECT_EQ(QApplication::activeWindow(), editor.data()) << what.toStdString() << ": a window opened at the key";
        delete editor;
    };

    QPointer<QWidget> manifests = typeIntoWhatOpens("the manifest list", [&] { trigger("cmdManifests"); });
    ASSERT_NE(manifests, nullptr);
    FindControl<QTreeWidget>(manifests, "lvwManifests")->topLevelItem(0)->setSelected(true);
    openSelected(manifests, "the stored manifest");
    delete manifests;

    QPointer<QWidget> inventory = typeIntoWhatOpens("the inventory", [&] { trigger("cmdWastePackages"); });
    ASSERT_NE(inventory, nullptr);
    auto* rows = FindControl<QTreeWidget>(inventory, "lvwInven");
    qobject_cast<frmViewInventory*>(inventory)->ToggleGroup(rows->topLevelItem(0));   // G-1's containers
    const QList<QTreeWidgetItem*> container = rows->findItems(QStringLiteral("C-9"), Qt::MatchContains, 1);
    ASSERT_EQ(container.size(), 1);
    container.first()->setSelected(true);
    openSelected(inventory, "the stored container");
}

TEST_F(KeysWhereTypingStarts, TheContainerEditorAndTheWindowsItOpens)
{
    ContainerTest::addContainer(ContainerTest::addGenerator("G-1", "Acme Power"), "C-9");   // one to export
    QPointer<QWidget> inventory = typeIntoWhatOpens("the inventory", [&] { trigger("cmdWastePackages"); });
    ASSERT_NE(inventory, nullptr);
    QPointer<QWidget> adding = typeIntoWhatOpens("the inventory's Add", [&] { click(inventory, "cmdAdd"); });
    ASSERT_NE(adding, nullptr);
    click(adding, "optEmpty");
    QPointer<QWidget> editor = typeIntoWhatOpens("the new container", [&] { click(adding, "cmdSelect"); });
    ASSERT_NE(editor, nullptr);
    // The dates are open to a container that has its number, typed where typing starts.
    auto* number = FindControl<QLineEdit>(editor, "txtPackageNumber");
    for (const char* key : {"c", "1"})
        x.typeKey(key);
    ASSERT_TRUE(QTest::qWaitFor([number] { return number->text() == QLatin1String("c1"); }, kWaitMs))
        << number->text().toStdString();
    clickADayInEveryCalendar(editor);
    for (const char* command : {"cmdAddWd", "cmdAddNuc", "cmdSiteSpecific", "cmdPkgEntryOptions", "cmdCalcClass",
                                "cmdZedided"}) {
        QPointer<QWidget> window = typeIntoWhatOpens(QString::fromLatin1(command), [&] { click(editor, command); });
        if (window && !window->isModal())
            delete window;
    }
    EXPECT_EQ(calendarsClicked, (QStringList{"txtPackageReceived", "txtAsOfDate"}));
    typeIntoWhatOpens("the inventory's Import", [&] { click(inventory, "cmdImport"); });

    // The decay export asks for the date to decay to once the kind of file is chosen.
    std::unique_ptr<NewWindowWatch> decayDate;
    dialogs.answer(database.filePath(QStringLiteral("decay.txt")));   // the file to write
    typeIntoWhatOpens("the export's kind", [&] { click(inventory, "cmdExportAll"); }, [&](QWidget& kind) {
        click(&kind, "optDecay");
        decayDate = watchForNewWindow("the decay date", [this](QWidget& date) { clickADayInEveryCalendar(&date); });
        click(&kind, "cmdOK");
    });
    ASSERT_NE(decayDate, nullptr);
    finish(*decayDate);
    EXPECT_EQ(calendarsClicked.last(), "cboDecayTo");
}

} // namespace
