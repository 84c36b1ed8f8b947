#pragma once

#include "core/cOptions.h"
#include "exchange/ExchangeTestData.h"
#include "platform/ui/ScriptedUi.h"

#include "support/DataDbFixture.h"
#include "support/FindControl.h"

#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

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
        EXPECT_EQ(dialogs.messages(), QStringList({"Import completed"}));
        EXPECT_EQ(ExchangeTest::GeneratorColumns(QStringLiteral("G-7")), c.held && !c.ticked ? heldBefore : sent);
        delete window;
    }
}
