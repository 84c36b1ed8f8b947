// Decay result files: any bytes as the lines of a .vsd file, imported into a data database
// holding one container with a waste description, so blocks that name it reach the matching
// of its nuclides and the save of the decayed copy.
#include "support/FuzzDataDatabase.h"
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "inventory/DecayImport.h"
#include "platform/error/VsError.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/ScriptedUi.h"

#include <QRegularExpression>

namespace {

// Generator 1, container 1 "C-1" with waste description 1; Co-60 on the container and
// Cs-137 in the waste description.
void seedContainer()
{
    ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenKey, GenNumber, GenName) VALUES (1, 'G-1', 'Acme Power')"));
    ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageKey, GenKey, PackageNumber, AsOfDate)"
                              " VALUES (1, 1, 'C-1', '2026-01-15')"));
    ExecuteSql(QStringLiteral("INSERT INTO tblPackageWasteDescriptions (WasteDescKey, PackageKey, GenKey) VALUES (1, 1, 1)"));
    ExecuteSql(QStringLiteral("INSERT INTO tblPackageNuclides (PackageKey, NuclideName, ActivityCi) VALUES (1, 'Co-60', 1.0)"));
    ExecuteSql(QStringLiteral("INSERT INTO tblWasteDescriptionNuclides (WasteDescKey, NuclideName, ActivityCi)"
                              " VALUES (1, 'Cs-137', 2.0)"));
}

} // namespace

VS_FUZZ_TARGET(decay)
{
    const FuzzDataDatabase database(seedContainer);
    ScriptedUi dialogs;
    const ScriptedUi::Install installed(dialogs);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Read as lines are read from a file: a break at the end ends the last line, no more.
    QStringList lines = Cp1252::decode(FuzzSupport::bytesOf(data, size)).split(lineBreak);
    if (lines.last().isEmpty())
        lines.removeLast();
    SilentProgress progress;
    try {
        ImportDecayLines(lines, progress);
    } catch (const VsError&) {
    }
    return 0;
}
