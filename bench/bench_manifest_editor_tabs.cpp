// Every change made in a window the manifest editor opened (a DOT description, a Form 542
// line) refreshes the editor: RefreshScreen of a manifest in EDIT with 1,000 DOT
// descriptions, auto-sorted, and 50 Form 542 lines must stay under 100 ms.
#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/cOptions.h"
#include "manifest_editor/windows/frmManifests.h"
#include "platform/ui/ScriptedUi.h"

#include "support/BenchDatabase.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kTabDescriptions = 1000;
constexpr int kForm542Lines = 50;

// A data database holding one manifest with its generated descriptions and lines; its key.
Value generateLargeManifest()
{
    static QTemporaryDir folder;
    static const Value manifestKey = [] {
        OpenNewDataDatabase(folder.filePath(QStringLiteral("VsData.mdb")));
        // The manifest types read the structure database of the program folder.
        AppPaths::setProgramFolder(QFileInfo(QStringLiteral(VS_STRUCTURE_DB)).absolutePath());
        std::mt19937 random(33);
        std::uniform_int_distribution<int> idNumber(0, 99999);
        BeginTransaction();
        const Value key = ExecuteInsert(QStringLiteral("INSERT INTO tblManifests (ManifestNumber, ManifestType) VALUES (?, ?)"),
                                        {QStringLiteral("BIG-1"), QStringLiteral("NRC")});
        for (int d = 0; d < kTabDescriptions; ++d)
            ExecuteInsert(QStringLiteral("INSERT INTO tblDOTDescriptions (ManifestKey, DotDescription, IdentificationNumber, "
                                         "SortOrder) VALUES (?, ?, ?, ?)"),
                          {key, QStringLiteral("Radioactive material, LSA-II %1").arg(d),
                           QStringLiteral("C-%1").arg(idNumber(random), 5, 10, QLatin1Char('0')), d + 1});
        for (int g = 0; g < kForm542Lines; ++g) {
            const Value genKey = ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName) VALUES (?, ?)"),
                                               {QStringLiteral("G-%1").arg(g), QStringLiteral("Generator %1").arg(g)});
            ExecuteInsert(QStringLiteral("INSERT INTO tbl542Generators (ManifestKey, GenKey, Weight) VALUES (?, ?, ?)"),
                          {key, genKey, 10.0 * g});
        }
        CommitTransaction();
        return key;
    }();
    return manifestKey;
}

void BM_RefreshLargeManifestInEdit(benchmark::State& state)
{
    const Value key = generateLargeManifest();
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    objOptions->setAutoSortDOT(true);
    objOptions->setAdminUser(true);
    frmManifests editor;
    editor.LoadManifest(qint32(key.longValue()));
    editor.show();
    editor.findChild<QPushButton*>(QStringLiteral("cmdEditSave"))->click();
    if (editor.DataMode() != QLatin1String("EDIT"))
        state.SkipWithError("the editor did not enter EDIT");
    for (auto _ : state)
        editor.RefreshScreen();
}
BENCHMARK(BM_RefreshLargeManifestInEdit)->Unit(benchmark::kMillisecond);

}
