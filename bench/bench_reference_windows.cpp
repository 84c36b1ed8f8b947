// The generator maintenance window answers a search keystroke and a header click: with
// 5,000 and with 50,000 generators each must take under 50 ms. A name of letters of the scripts
// Qt sets only with their OpenType tables is typed, listed and drawn within the hostile-input bound.
#include "controls/windows/ListView.h"
#include "core/Database.h"
#include "core/cOptions.h"
#include "reference/windows/frmMtnGenerators.h"

#include "platform/text/ScriptFonts.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/windows/WindowFonts.h"
#include "support/BenchDatabase.h"
#include "support/HostileInputBounds.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace {

// A data database holding that many generators in no order, open as the shared connection.
class GeneratorDatabase
{
public:
    explicit GeneratorDatabase(int generators)
    {
        const QString path = m_folder.filePath(QStringLiteral("VsData.mdb"));
        OpenNewDataDatabase(path);
        std::mt19937 random(11);
        std::uniform_int_distribution<int> number(0, 999999);
        BeginTransaction();
        for (int i = 0; i < generators; ++i)
            ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName, GenCity) VALUES (?, ?, 'City')"),
                       {Value(QString::number(number(random))), Value(QStringLiteral("Generator %1").arg(number(random)))});
        CommitTransaction();
    }
    ~GeneratorDatabase()
    {
        CloseDatabaseConnectionIfOpen();
        objOptions.reset();
    }

private:
    QTemporaryDir m_folder;
};

// Each keystroke alternates between a search that keeps every row and one that keeps about
// a tenth, so both the full rebuild and the filtered one are timed.
void BM_GeneratorSearchKeystroke(benchmark::State& state)
{
    GeneratorDatabase database(int(state.range(0)));
    frmMtnGenerators window;
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("txtSrchName"));
    bool narrow = false;
    for (auto _ : state) {
        search->setText(narrow ? QStringLiteral("Generator 1") : QStringLiteral("Generator"));
        narrow = !narrow;
    }
}
BENCHMARK(BM_GeneratorSearchKeystroke)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_GeneratorHeaderClick(benchmark::State& state)
{
    GeneratorDatabase database(int(state.range(0)));
    frmMtnGenerators window;
    auto* list = window.findChild<ListView*>(QStringLiteral("lvwGenerators"));
    int column = 0;
    for (auto _ : state) {
        column = 1 - column;
        emit list->ColumnClick(column);
    }
}
BENCHMARK(BM_GeneratorHeaderClick)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A generator named by as many letters of each script that Qt sets only with its OpenType tables,
// typed key by key, saved and listed in the window's fonts and in those of the program's other
// windows. Run with FONTCONFIG_FILE naming fonts-noto-extra's (tests/CMakeLists.txt) to see that
// the fonts installed do not decide its time: Qt once looked for a font for such a script by
// loading every installed font, for each font a window showed it in.
void BM_GeneratorNamedInLettersOfScripts(benchmark::State& state)
{
    GeneratorDatabase database(0);
    ScriptedUi dialogs;   // says the window starts a new generator
    const ScriptedUi::Install installed{dialogs};
    QString name;
    for (int s = 0; s < QChar::ScriptCount; ++s)
        if (ScriptFonts::needsOpenType(QChar::Script(s)))
            for (int i = 0; i < state.range(0); ++i)
                name += QString::fromUcs4(std::array{ScriptFonts::sampleOf(QChar::Script(s))}.data(), 1);
    MeasureHostileInput(state, name.toUtf8().size(), [&] {
        frmMtnGenerators window;
        window.show();
        window.findChild<QPushButton*>(QStringLiteral("cmdAddNew"))->click();
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("txtGenName"));
        box->setFocus();
        for (const QChar letter : name)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        window.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        auto* list = window.findChild<ListView*>(QStringLiteral("lvwGenerators"));
        for (const auto& [points, bold] : {std::pair{8.25, false}, {8.25, true}, {9.75, true}, {12.0, true}}) {
            list->setFont(ArialFont(points, bold));
            benchmark::DoNotOptimize(list->grab());
        }
    });
}
BENCHMARK(BM_GeneratorNamedInLettersOfScripts)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
