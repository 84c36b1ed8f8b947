#pragma once

#include "core/cOptions.h"
#include "exchange/ExchangeTestData.h"
#include "platform/ui/ScriptedUi.h"

#include "controls/windows/ListView.h"
#include "support/DataDbFixture.h"
#include "support/FindControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// The first line of each message: an import's closing message goes on with what it stored.
inline QStringList MessageHeads(const QStringList& messages)
{
    QStringList heads;
    for (const QString& message : messages)
        heads << message.section(QLatin1Char('\n'), 0, 0);
    return heads;
}

inline void ClickImportButton(QWidget* window, const char* name)
{
    FindControl<QPushButton>(window, name)->click();
}

// A new import window counting its refreshes, opened on the file through the scripted file
// dialog; it deletes itself when an import completes.
template <typename Window>
QPointer<Window> OpenImportWindowOn(ScriptedUi& dialogs, const QString& path, int& refreshes)
{
    auto* window = new Window;
    window->setRefreshList([&refreshes] { ++refreshes; });
    window->show();
    dialogs.answer(path);
    ClickImportButton(window, "cmdBrowse");
    return window;
}

// Writes the lines of an exchange file with the line ends of one.
inline QString WriteExchangeLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
    return path;
}

// Opens a fresh database of the folder as another site's, which holds containers of generator
// G-1 ("One") under the numbers.
inline void OpenSiteHolding(const TestFolder& folder, const QString& name, const QStringList& numbers)
{
    OpenFreshDataDatabase(folder, name);
    const Value held = ContainerTest::addGenerator("G-1", "One");
    for (const QString& number : numbers)
        ContainerTest::addContainer(held, number);
}

// Imports the archive, which carries generator G-7 in full, through a new window of the kind
// into fresh databases of the folder, the box "Overwrite existing generators" ticked or not:
// a G-7 that the import adds takes every detail of the file; a G-7 that the database held
// keeps its own details unless the box is ticked.
template <typename Window>
void ExpectGeneratorDetailsOfTheFile(const TestFolder& folder, ScriptedUi& dialogs, const QString& archive, int& refreshes)
{
    const QStringList sent = ExchangeTest::GeneratorColumns(QStringLiteral("G-7"));
    ASSERT_FALSE(sent.isEmpty());
    objOptions->setCalcConcentration(false);
    const struct {
        bool held;
        bool ticked;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    int databases = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("G-7 held %1, box ticked %2").arg(c.held).arg(c.ticked).toStdString());
        OpenFreshDataDatabase(folder, QStringLiteral("fresh%1.mdb").arg(++databases));
        if (c.held)
            ContainerTest::insert(QStringLiteral("tblGenerators"), {"GenNumber", "GenName", "GenCity"}, {"G-7", "Generator 7", "Old town"});
        const QStringList heldBefore = ExchangeTest::GeneratorColumns(QStringLiteral("G-7"));
        dialogs.clear();
        QPointer<Window> window = OpenImportWindowOn<Window>(dialogs, archive, refreshes);
        FindControl<QCheckBox>(window, "chkOverwriteGenerators")->setChecked(c.ticked);
        ClickImportButton(window, "cmdImport");
        EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList({"Import completed"}));
        EXPECT_EQ(ExchangeTest::GeneratorColumns(QStringLiteral("G-7")), c.held && !c.ticked ? heldBefore : sent);
        delete window;
    }
}

// The progress window with Cancel, while one is open.
inline QProgressDialog* OpenProgressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("dlgCancellableWait") && widget->isVisible())
            return qobject_cast<QProgressDialog*>(widget);
    return nullptr;
}

// Watches the progress windows opened while it lives, as the user sees them between the steps of
// the work: their titles and messages, the furthest their bars reached, and a click on Cancel
// once a bar reaches `cancelAt` percent (never above 100).
class ProgressWatch
{
public:
    explicit ProgressWatch(int cancelAt = 101)
        : m_cancelAt(cancelAt)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(0);
    }

    QStringList seen;   // "title|message" of each window, once
    int furthest = -1;
    bool cancelled = false;

private:
    void look()
    {
        QProgressDialog* window = OpenProgressWindow();
        if (!window || cancelled)
            return;
        const QString shown = window->windowTitle() + u'|' + window->labelText();
        if (seen.isEmpty() || seen.last() != shown)
            seen.append(shown);
        const int value = window->findChild<QProgressBar*>()->value();
        furthest = std::max(furthest, value);
        if (value >= m_cancelAt) {
            cancelled = true;
            window->findChild<QPushButton*>()->click();
        }
    }

    int m_cancelAt;
    QTimer m_timer;
};

// The import window's listing and import of a file of `candidates` records, each shown in the
// progress window with Cancel, through the window's own buttons. A Cancel midway through the
// listing leaves no list and nothing to import; one midway through the import stores nothing
// and leaves the window open as it was; neither says more. The rows then ticked are imported
// alone. `stored` counts the records the import stores.
template <typename Window>
void ExpectProgressAndCancelOfListingAndImport(ScriptedUi& dialogs, const QString& path, const char* listName, int candidates,
                                               const std::function<int()>& stored, int& refreshes)
{
    objOptions->setCalcConcentration(false);
    const int storedBefore = stored();
    auto* window = new Window;
    window->setRefreshList([&refreshes] { ++refreshes; });
    window->show();
    const QString title = window->windowTitle();
    ListView* list = FindControl<ListView>(window, listName);
    const auto browse = [&] {
        dialogs.answer(path);
        ClickImportButton(window, "cmdBrowse");
    };

    {
        ProgressWatch listing(75);
        browse();
        EXPECT_TRUE(listing.cancelled);
        EXPECT_EQ(listing.seen, QStringList{title + "|Reading the file..."});
    }
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(FindControl<QPushButton>(window, "cmdImport")->isEnabled());
    EXPECT_EQ(OpenProgressWindow(), nullptr);

    {
        ProgressWatch listing;
        browse();
        EXPECT_EQ(listing.seen, QStringList{title + "|Reading the file..."});
        EXPECT_EQ(listing.furthest, 100);
    }
    ASSERT_EQ(list->topLevelItemCount(), candidates);
    ASSERT_TRUE(FindControl<QPushButton>(window, "cmdImport")->isEnabled());

    {
        ProgressWatch importing(50);
        ClickImportButton(window, "cmdImport");
        EXPECT_TRUE(importing.cancelled);
        EXPECT_EQ(importing.seen, QStringList{title + "|Loading data"});
    }
    EXPECT_EQ(stored(), storedBefore);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(list->topLevelItemCount(), candidates);
    EXPECT_EQ(OpenProgressWindow(), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" / ").toStdString();

    QPointer<Window> open(window);
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    {
        ProgressWatch importing;
        ClickImportButton(window, "cmdImport");
        EXPECT_GE(importing.furthest, 95);
    }
    EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList{"Import completed"});
    EXPECT_EQ(stored(), storedBefore + candidates - 1) << "the row unticked after the Cancel stays out";
    EXPECT_EQ(refreshes, 1);
    delete open;
}
