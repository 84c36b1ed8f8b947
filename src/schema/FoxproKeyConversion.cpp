/*
 * Turns rows that refer to each other by old identifiers into rows linked by the keys of the new
 * tables, almost wholly in SQL on the session's database. The steps share no state but the tables,
 * so their order matters: bulked containers are merged first, then the keys are filled, rows left
 * without a needed key are deleted, and the nuclides are split between containers and waste
 * descriptions. Container totals are summed from that split and have to follow it. TextToRtf works
 * on a single value and touches no database.
 */
#include "schema/FoxproKeyConversion.h"

#include "core/Database.h"
#include "platform/rtf/RtfWriter.h"
#include "schema/FoxproTables.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSession.h"
#include "schema/SchemaSupport.h"

using namespace SchemaSupport;

namespace {

void run(const SchemaSession& session, const QString& sql, const QList<Value>& params = {})
{
    ExecuteOn(session.data(), sql, params);
}

// INSERT ... SELECT of the same-named columns of the source (alias s) into the target.
void copyRows(const SchemaSession& session, const QString& target, const QStringList& columns, const QString& from)
{
    // OR IGNORE passes over a row that breaks a unique, NOT NULL or CHECK rule of the target and
    // goes on with the rest.
    run(session, QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) SELECT %3 %4")
                     .arg(QuoteIdentifier(target), QuoteIdentifiers(columns), QuoteIdentifiers(columns, QStringLiteral("s.")), from));
}

const QStringList kBulkedContainerColumns{
    "PackageNumber", "Location", "PhysicalForm", "FormClass", "PackageWeight", "PackageVolume", "PackageTypeCode",
    "RadLevelAtSurface", "RadLevelAtOneMeter", "SurfaceContamination", "FissileClass", "Labels", "CreatedFromBulking",
    "AsOfDate", "PackageLastUpdated", "OriginalPackage", "DecayedPackage", "TotalActivity", "PercentOrActual",
    "UnitOfMeasureType", "BetaGamma", "PackageReceived", "Overpack", "HICInfo", "ReasonForBeingHeld", "Barnwell1ACode",
    "PackageSerialNumber", "EnvirocareCode", "GTS1ACode", "GTS2ACode"};
// Old code names of a bulked container; each becomes a code key of its own.
const QStringList kBulkedContainerCodes{"CONT_TYPE", "CODE_1A", "ENVC_CODE", "GTS_CODE1A", "GTS_CODE2A", "RCE_CODE1A",
                                        "ATG_CODE1A", "ATG_CODE2A", "RCE_CODE2A"};
// VOLUME is carried over because ConvertFoxproKeys works out WasteVolumeFt3 and WasteVolumeGtr85
// from it for merged descriptions too.
const QStringList kBulkedWasteDescriptionColumns{
    "WasteDesc1Code", "WasteDesc2Code", "WasteDesc3Code", "BarnwellCode2AG", "BarnwellCode2AH", "BarnwellCode2AI",
    "BarnwellCode2AJ", "BarnwellCode2AK", "BarnwellCode2AL", "WasteVolumeFt3", "WasteVolumeGtr85", "VOLUME",
    "WasteWeightLbs", "SorptionCode", "SolidificationCode", "SolidificationStabilizer", "ChemicalForm", "ChelatingAgent",
    "ChelatingAgentPercentage", "CTWasteStreamCode", "CTProcMethodCode", "MediaVendorAndBrandName"};
const QStringList kWasteDescriptionCodes{"DESC_CODE", "DESC_CODE2", "DESC_CODE3", "SOLID", "SORPTION"};
// Shared by the merge and by MoveTempNuclides, so a name added here must exist in both temporary
// tables and in both final nuclide tables.
const QStringList kNuclideColumns{"NuclideName", "ActivityCi", "ActivatedMetal", "Weight", "WeightUnit", "LowerLimitOfDetection",
                                  "Concentration_pCiGm"};

// A code key set from an old code name: the code of that name and type.
struct CodeKey {
    const char* table;
    const char* keyColumn;
    const char* codeColumn;
    const char* codeType;
};

// A row whose code name finds no code of the type is not updated and keeps what the key column
// held. For example, CONT_TYPE 'X1' puts into PackageTypeCode the CodeKey of the 'X1' of type
// 'CONTAINER CODES'; an 'X1' of type 'GTS1A' is not taken.
void convertCodeKeys(const SchemaSession& session, const QList<CodeKey>& keys)
{
    for (const CodeKey& key : keys)
        run(session,
            QStringLiteral("UPDATE OR IGNORE main.%1 SET %2 = c.CodeKey FROM main.tblCodes AS c WHERE c.CodeName = %1.%3 AND c.CodeType = ?")
                .arg(QLatin1String(key.table), QLatin1String(key.keyColumn), QLatin1String(key.codeColumn)),
            {QLatin1String(key.codeType)});
}

// The waste codes of a waste description: a code name that matches only codes of other types
// keeps the description from being converted at all.
QString wasteCodeKey(const char* codeColumn)
{
    return QStringLiteral("(SELECT c.CodeKey FROM main.tblCodes AS c WHERE c.CodeName = tblPackageWasteDescriptions.%1 "
                          "AND c.CodeType = 'WASTE CODES')").arg(QLatin1String(codeColumn));
}

// True for a name that no code bears, for NULL, which matches nothing, and for a name with a waste
// code among its matches. If 'X1' exists only among the 'SOLID CODES', both halves are false and
// the description is passed over.
QString isWasteCodeOrNone(const char* codeColumn)
{
    return QStringLiteral("(NOT EXISTS (SELECT 1 FROM main.tblCodes AS c WHERE c.CodeName = tblPackageWasteDescriptions.%1) "
                          "OR EXISTS (SELECT 1 FROM main.tblCodes AS c WHERE c.CodeName = tblPackageWasteDescriptions.%1 "
                          "AND c.CodeType = 'WASTE CODES'))").arg(QLatin1String(codeColumn));
}

// The column holds a key that the table of its rows lacks.
QString pointsAtNoRow(const char* column, const char* table, const char* key)
{
    // A NULL key refers to nothing and gives false. The key column of the other table must hold no
    // NULL: NOT IN over a list with a NULL is never true in SQL, so stray rows would go unnoticed.
    // DeleteOrphanRecords sees to that by first deleting rows with a NULL PackageKey, WasteDescKey
    // or DOTKey.
    return QStringLiteral("(%1 IS NOT NULL AND %1 NOT IN (SELECT %3 FROM main.%2))")
        .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key));
}

// A nuclide of the container itself rather than of one of its waste descriptions.
const QString kContainerNuclide = QStringLiteral("(WASTE_ID IS NULL OR trim(WASTE_ID) = '' OR WASTE_ID = 'A')");

} // namespace

// Containers go in first, because the copies of descriptions and nuclides take only rows whose
// SYS_ID is in tblWastePackages. A bulked container is merged only if it has a bulking record and
// the container named in TOSYS exists. With SYS_ID 'S1' and a record from 'S1' to 'S2', the row is
// added with TOSYS 'S2', from which ConvertFoxproKeys later finds BulkedIntoPackageKey.
void MergeBulkedContainers(SchemaSession& session)
{
    // The bulk container and its source come from the bulking record.
    QStringList sources;
    // Values are matched to the INSERT's columns by position, so this loop and the column list
    // below must join the same three lists in the same order.
    for (const QString& column : kBulkedContainerColumns + FoxproIdentifierFields() + kBulkedContainerCodes)
        sources << (column == QLatin1String("FROMSYS") || column == QLatin1String("TOSYS") ? QStringLiteral("k.") : QStringLiteral("s."))
                       + QuoteIdentifier(column);
    run(session, QStringLiteral("INSERT OR IGNORE INTO main.tblWastePackages (%1) SELECT %2 FROM main.tblBulkedPackages AS s "
                                "INNER JOIN main.tblBulking AS k ON s.SYS_ID = k.FROMSYS "
                                "INNER JOIN main.tblWastePackages AS w ON k.TOSYS = w.SYS_ID")
                     .arg(QuoteIdentifiers(kBulkedContainerColumns + FoxproIdentifierFields() + kBulkedContainerCodes),
                          sources.join(QStringLiteral(", "))));
    copyRows(session, QStringLiteral("tblPackageWasteDescriptions"),
             kBulkedWasteDescriptionColumns + FoxproIdentifierFields() + kWasteDescriptionCodes,
             QStringLiteral("FROM main.tblBulkedWasteDescriptions AS s INNER JOIN main.tblWastePackages AS w ON s.SYS_ID = w.SYS_ID"));
    copyRows(session, QStringLiteral("tblTempNuclides"), kNuclideColumns + FoxproIdentifierFields(),
             QStringLiteral("FROM main.tblTempBulkedNuclides AS s INNER JOIN main.tblWastePackages AS w ON s.SYS_ID = w.SYS_ID"));
}

// Each statement joins on old identifiers and reads keys the other table's rows already have, not
// keys set by an earlier statement here. A table joined in FROM is required: without a partner the
// row is not updated. A key looked up in a subquery only becomes NULL when not found. So a
// container with a known GEN_ID but an unknown MAN_ID gets its GenKey and is kept, while one with
// an unknown GEN_ID gets no link.
void ConvertFoxproKeys(SchemaSession& session)
{
    const QStringList linksAndMarks{
        "UPDATE OR IGNORE main.tbl542Generators SET GenKey = g.GenKey, ManifestKey = m.ManifestKey "
        "FROM main.tblGenerators AS g, main.tblManifests AS m "
        "WHERE g.GEN_ID = tbl542Generators.GEN_ID AND m.MAN_ID = tbl542Generators.MAN_ID",
        "UPDATE OR IGNORE main.tblCTMixedWaste SET CtKey = s.CtKey FROM main.tblConnecticutSurvey AS s "
        "WHERE s.ANN_ID = tblCTMixedWaste.ANN_ID",
        "UPDATE OR IGNORE main.tblCTSurveyWasteStreams SET CtKey = s.CtKey FROM main.tblConnecticutSurvey AS s "
        "WHERE s.ANN_ID = tblCTSurveyWasteStreams.ANN_ID",
        "UPDATE OR IGNORE main.tblCTRadionuclides SET CtWsKey = w.CtWsKey "
        "FROM main.tblConnecticutSurvey AS s, main.tblCTSurveyWasteStreams AS w "
        "WHERE s.ANN_ID = tblCTRadionuclides.ANN_ID AND w.WS_ID = tblCTRadionuclides.WS_ID AND w.ANN_ID = tblCTRadionuclides.ANN_ID",
        "UPDATE OR IGNORE main.tblCTWasteStreamPackages SET WasteDscKey = d.WasteDescKey, PackageKey = p.PackageKey, "
        "CtWsKey = (SELECT w.CtWsKey FROM main.tblCTSurveyWasteStreams AS w "
        "WHERE w.WS_ID = tblCTWasteStreamPackages.WS_ID AND w.ANN_ID = tblCTWasteStreamPackages.ANN_ID) "
        "FROM main.tblConnecticutSurvey AS s, main.tblPackageWasteDescriptions AS d, main.tblWastePackages AS p "
        "WHERE s.ANN_ID = tblCTWasteStreamPackages.ANN_ID AND d.SYS_ID = tblCTWasteStreamPackages.SYS_ID "
        "AND d.WASTE_ID = tblCTWasteStreamPackages.WASTE_ID AND p.SYS_ID = d.SYS_ID",
        "UPDATE OR IGNORE main.tblManifests SET ViewOnly = 1 WHERE substr(MAN_ID, 1, 2) = 'VW' COLLATE NOCASE",
        "UPDATE OR IGNORE main.tblManifests SET ManifestType = 'EnergySolutions TN' WHERE ManifestType = 'GTS Duratek'",
        "UPDATE OR IGNORE main.tblDOTDescriptions SET ManifestKey = m.ManifestKey FROM main.tblManifests AS m "
        "WHERE m.MAN_ID = tblDOTDescriptions.MAN_ID",
        "UPDATE OR IGNORE main.tblWastePackages SET ViewOnly = 1 WHERE substr(SYS_ID, 1, 2) = 'VW' COLLATE NOCASE",
        // Only a container whose generator exists is linked; the others are deleted as orphans.
        "UPDATE OR IGNORE main.tblWastePackages SET GenKey = g.GenKey, "
        "ManifestKey = (SELECT m.ManifestKey FROM main.tblManifests AS m WHERE m.MAN_ID = tblWastePackages.MAN_ID), "
        "DOTKey = (SELECT d.DOTKey FROM main.tblDOTDescriptions AS d "
        "WHERE d.MAN_ID = tblWastePackages.MAN_ID AND d.DOT_ID = tblWastePackages.DOT_ID), "
        "BulkedIntoPackageKey = (SELECT b.PackageKey FROM main.tblWastePackages AS b WHERE b.SYS_ID = tblWastePackages.TOSYS) "
        "FROM main.tblGenerators AS g WHERE g.GEN_ID = tblWastePackages.GEN_ID",
    };
    for (const QString& sql : linksAndMarks)
        run(session, sql);

    convertCodeKeys(session, {{"tblWastePackages", "PackageTypeCode", "CONT_TYPE", "CONTAINER CODES"},
                              {"tblWastePackages", "Barnwell1ACode", "CODE_1A", "BARNWELL1A CODES"},
                              {"tblWastePackages", "EnvirocareCode", "ENVC_CODE", "ENVIROCARE CODES"},
                              {"tblWastePackages", "GTS1ACode", "GTS_CODE1A", "GTS1A"},
                              {"tblWastePackages", "GTS2ACode", "GTS_CODE2A", "GTS2A"},
                              {"tblWastePackages", "ATG1ACode", "ATG_CODE1A", "ATG1A"},
                              {"tblWastePackages", "ATG2ACode", "ATG_CODE2A", "ATG2A"},
                              {"tblWastePackages", "RACE1ACode", "RCE_CODE1A", "RACE1A"},
                              {"tblWastePackages", "RACE2ACode", "RCE_CODE2A", "RACE2A"}});

    // The volume split and the three waste code keys share one statement, so a description held
    // back by one code gets none of them. A VOLUME of '>85%' gives WasteVolumeFt3 NULL and
    // WasteVolumeGtr85 1; '7.5' gives 7.5 and 0; a NULL volume gives NULL and 0.
    const QStringList containerLinks{
        "UPDATE OR IGNORE main.tblWastePackages SET OriginalPackage = o.PackageKey FROM main.tblWastePackages AS o "
        "WHERE o.SYS_ID = tblWastePackages.ORIGINAL",
        "UPDATE OR IGNORE main.tblWastePackages SET DecayedPackage = o.PackageKey FROM main.tblWastePackages AS o "
        "WHERE o.SYS_ID = tblWastePackages.DECAY",
        "UPDATE OR IGNORE main.tblPackageWasteDescriptions SET PackageKey = p.PackageKey, "
        "GenKey = (SELECT g.GenKey FROM main.tblGenerators AS g WHERE g.GEN_ID = tblPackageWasteDescriptions.GEN_ID) "
        "FROM main.tblWastePackages AS p WHERE p.SYS_ID = tblPackageWasteDescriptions.SYS_ID",
        QStringLiteral("UPDATE OR IGNORE main.tblPackageWasteDescriptions SET WasteDesc1Code = %1, WasteDesc2Code = %2, "
                       "WasteDesc3Code = %3, WasteVolumeFt3 = CASE WHEN trim(VOLUME) = '>85%' THEN NULL ELSE VOLUME END, "
                       "WasteVolumeGtr85 = CASE WHEN trim(VOLUME) = '>85%' THEN 1 ELSE 0 END WHERE %4 AND %5 AND %6")
            .arg(wasteCodeKey("DESC_CODE"), wasteCodeKey("DESC_CODE2"), wasteCodeKey("DESC_CODE3"), isWasteCodeOrNone("DESC_CODE"),
                 isWasteCodeOrNone("DESC_CODE2"), isWasteCodeOrNone("DESC_CODE3")),
    };
    for (const QString& sql : containerLinks)
        run(session, sql);

    convertCodeKeys(session, {{"tblPackageWasteDescriptions", "SorptionCode", "SORPTION", "SORPTION CODES"},
                              {"tblPackageWasteDescriptions", "SolidificationCode", "SOLID", "SOLID CODES"}});

    const QStringList nuclideAndUntreatedLinks{
        "UPDATE OR IGNORE main.tblTempNuclides SET PackageKey = p.PackageKey, "
        "WasteDescKey = (SELECT d.WasteDescKey FROM main.tblPackageWasteDescriptions AS d "
        "WHERE d.WASTE_ID = tblTempNuclides.WASTE_ID AND d.SYS_ID = tblTempNuclides.SYS_ID) "
        "FROM main.tblWastePackages AS p WHERE p.SYS_ID = tblTempNuclides.SYS_ID",
        "UPDATE OR IGNORE main.tblUntreatedWaste SET GenKey = g.GenKey FROM main.tblGenerators AS g "
        "WHERE g.GEN_ID = tblUntreatedWaste.GEN_ID",
        "UPDATE OR IGNORE main.tblUntreatedNuclides SET UntreatedKey = u.UntreatedKey FROM main.tblUntreatedWaste AS u "
        "WHERE u.UNTRT_ID = tblUntreatedNuclides.UNTRT_ID",
    };
    for (const QString& sql : nuclideAndUntreatedLinks)
        run(session, sql);
}

// Works in three rounds: rows whose own needed keys are NULL, then rows that point at deleted
// ones, then stray references in the remaining containers. The containers without a generator are
// read before the first delete, while their rows still exist.
QStringList DeleteOrphanRecords(SchemaSession& session)
{
    QStringList leftOut;
    const RowArray containers = SelectRows(session.data(),
        QStringLiteral("SELECT PackageNumber, SYS_ID, GEN_ID FROM main.tblWastePackages WHERE GenKey IS NULL ORDER BY PackageKey"));
    for (int row = 0; row < containers.rowCount(); ++row) {
        const QString generator = TextOf(containers.at(2, row));
        leftOut << QStringLiteral("Container %1 (%2) left out: %3")
                       .arg(TextOf(containers.at(0, row)), TextOf(containers.at(1, row)),
                            generator.isEmpty() ? QStringLiteral("no generator given")
                                                : QStringLiteral("generator %1 not found").arg(generator));
    }

    // tbl542Generators has to come before tbl542Manifests, whose test looks at the generators that
    // remain; the other statements test only columns of their own rows.
    const QStringList deletes{
        "DELETE FROM main.tbl542Generators WHERE ManifestKey IS NULL OR GenKey IS NULL",
        "DELETE FROM main.tbl542Manifests WHERE F542GenKey IS NULL OR ManifestId IS NULL "
        "OR F542GenKey NOT IN (SELECT F542GenKey FROM main.tbl542Generators)",
        "DELETE FROM main.tblConnecticutSurvey WHERE CtKey IS NULL",
        "DELETE FROM main.tblCTMixedWaste WHERE CtKey IS NULL OR GeneratedOrStored IS NULL OR MixedWasteType IS NULL",
        "DELETE FROM main.tblCTRadionuclides WHERE CtWsKey IS NULL OR NuclideName IS NULL",
        "DELETE FROM main.tblCTSurveyWasteStreams WHERE CtWsKey IS NULL",
        "DELETE FROM main.tblCTWasteStreamPackages WHERE CtWsKey IS NULL",
        "DELETE FROM main.tblDOTDescriptions WHERE ManifestKey IS NULL OR DOTKey IS NULL",
        "DELETE FROM main.tblGenerators WHERE GenKey IS NULL",
        "DELETE FROM main.tblManifests WHERE ManifestKey IS NULL",
        "DELETE FROM main.tblPackageWasteDescriptions WHERE PackageKey IS NULL OR WasteDescKey IS NULL",
        "DELETE FROM main.tblTempNuclides WHERE PackageKey IS NULL OR NuclideName IS NULL",
        "DELETE FROM main.tblUntreatedNuclides WHERE UntreatedKey IS NULL",
        "DELETE FROM main.tblUntreatedWaste WHERE UntreatedKey IS NULL",
        "DELETE FROM main.tblWastePackages WHERE PackageKey IS NULL OR GenKey IS NULL",
    };
    for (const QString& sql : deletes)
        run(session, sql);

    // No row may point at a row deleted above: what belongs to it goes with it ...
    const QString noContainer = pointsAtNoRow("PackageKey", "tblWastePackages", "PackageKey");
    // Descriptions go first, so that the tests on WasteDescKey below see which of them are left. A
    // NULL WasteDescKey does not count as stray, which keeps the nuclides of the container itself.
    const QStringList cleanUp{
        QStringLiteral("DELETE FROM main.tblPackageWasteDescriptions WHERE ") + noContainer,
        QStringLiteral("DELETE FROM main.tblTempNuclides WHERE %1 OR %2")
            .arg(noContainer, pointsAtNoRow("WasteDescKey", "tblPackageWasteDescriptions", "WasteDescKey")),
        QStringLiteral("DELETE FROM main.tblCTWasteStreamPackages WHERE %1 OR %2")
            .arg(noContainer, pointsAtNoRow("WasteDscKey", "tblPackageWasteDescriptions", "WasteDescKey")),
    };
    for (const QString& sql : cleanUp)
        run(session, sql);
    // ... and a key that only refers to it is cleared.
    for (const auto& [column, table, key] : {std::tuple{"DOTKey", "tblDOTDescriptions", "DOTKey"},
                                             std::tuple{"BulkedIntoPackageKey", "tblWastePackages", "PackageKey"},
                                             std::tuple{"OriginalPackage", "tblWastePackages", "PackageKey"},
                                             std::tuple{"DecayedPackage", "tblWastePackages", "PackageKey"}})
        run(session, QStringLiteral("UPDATE main.tblWastePackages SET %1 = NULL WHERE %2")
                         .arg(QLatin1String(column), pointsAtNoRow(column, table, key)));
    return leftOut;
}

// The condition cannot come out NULL, because its first part settles a NULL WASTE_ID, so it and
// its NOT divide the rows without gap or overlap. A WASTE_ID that is NULL, blank or 'A' goes to
// tblPackageNuclides, 'B' to tblWasteDescriptionNuclides.
void MoveTempNuclides(SchemaSession& session)
{
    const QString columns = QuoteIdentifiers(kNuclideColumns);
    run(session, QStringLiteral("INSERT OR IGNORE INTO main.tblPackageNuclides (PackageKey, %1) "
                                "SELECT PackageKey, %1 FROM main.tblTempNuclides WHERE %2")
                     .arg(columns, kContainerNuclide));
    run(session, QStringLiteral("INSERT OR IGNORE INTO main.tblWasteDescriptionNuclides (WasteDescKey, %1) "
                                "SELECT WasteDescKey, %1 FROM main.tblTempNuclides WHERE NOT %2")
                     .arg(columns, kContainerNuclide));
}

// UNION ALL keeps equal activities apart, which UNION would merge into one. total() passes over
// NULLs and gives 0 for a container without nuclides. With activities 0.5, NULL and 0.25, count(*)
// is 3 and count(a.ActivityCi) is 2: a container with an OriginalPackage gets NULL, another one
// 0.75. A container whose method starts with a capital 'P' and that has no OriginalPackage keeps
// its loaded total. Stray OriginalPackage keys must be cleared before, since the key decides both
// questions.
void SumContainerTotals(SchemaSession& session)
{
    // The entry method is read as the container reads it, cut to its one-character column.
    run(session, QStringLiteral(
        "UPDATE main.tblWastePackages SET TotalActivity = (SELECT CASE WHEN tblWastePackages.OriginalPackage IS NOT NULL "
        "AND count(*) > count(a.ActivityCi) THEN NULL ELSE total(a.ActivityCi) END "
        "FROM (SELECT n.ActivityCi FROM main.tblPackageNuclides AS n WHERE n.PackageKey = tblWastePackages.PackageKey "
        "UNION ALL SELECT d.ActivityCi FROM main.tblWasteDescriptionNuclides AS d "
        "INNER JOIN main.tblPackageWasteDescriptions AS w ON w.WasteDescKey = d.WasteDescKey "
        "WHERE w.PackageKey = tblWastePackages.PackageKey) AS a) "
        "WHERE OriginalPackage IS NOT NULL OR COALESCE(substr(PercentOrActual, 1, 1), '') <> 'P' COLLATE BINARY"));
}

void ConvertFooterTextToRtf(SchemaSession& session)
{
    // The footers are all read before the first update, and rowid ties each text back to its row.
    const RowArray footers = SelectRows(session.data(),
        QStringLiteral("SELECT rowid, TextOf540Footer FROM main.tblGenericManifests WHERE TextOf540Footer IS NOT NULL"));
    for (int row = 0; row < footers.rowCount(); ++row)
        run(session, QStringLiteral("UPDATE main.tblGenericManifests SET RTF540Footer = ? WHERE rowid = ?"),
            {TextToRtf(footers.at(1, row)), footers.at(0, row)});
}

// Values that differ only in ASCII case or in spaces at the ends make one code. min() compares by
// byte and so prefers capitals: 'Dock', ' DOCK' and 'dock ' give one row, 'DOCK'. NULL drops out
// with the blanks, since its comparison with '' is not true.
void AddCodesFromContainers(SchemaSession& session)
{
    for (const auto& [codeType, column] : {std::pair{"HOLD REASON", "ReasonForBeingHeld"}, std::pair{"LOCATION", "Location"}})
        run(session,
            QStringLiteral("INSERT OR IGNORE INTO main.tblCodes (CodeType, CodeDescription) "
                           "SELECT ?, min(trim(w.%1)) FROM main.tblWastePackages AS w WHERE trim(w.%1) <> '' "
                           "AND NOT EXISTS (SELECT 1 FROM main.tblCodes AS c "
                           "WHERE c.CodeType = ? AND trim(c.CodeDescription) = trim(w.%1) COLLATE NOCASE) "
                           "GROUP BY trim(w.%1) COLLATE NOCASE ORDER BY 2")
                .arg(QLatin1String(column)),
            {QLatin1String(codeType), QLatin1String(codeType)});
}

// SQLite can store a value of another type than the column declares, such as text in a number
// column. Clearing goes column by column, so a misfit costs its field and not the row.
void ClearMisfitValues(SchemaSession& session, const QString& table)
{
    for (const SchemaSession::Column& column : session.Columns(table)) {
        if (IsTextType(column.declaredType))
            continue;
        run(session, QStringLiteral("UPDATE main.%1 SET %2 = NULL WHERE %2 IS NOT NULL AND %3")
                         .arg(QuoteIdentifier(table), QuoteIdentifier(column.name), MisfitCondition(column.name, column.declaredType)));
    }
}

// A value that is not a string leaves the body empty, and the result is still a complete document.
// 'A', CR LF, 'B' gives the body 'A\par B'.
QString TextToRtf(const Value& text)
{
    QString body;
    if (text.isString()) {
        const QStringList lines = text.stringValue().split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                body += QStringLiteral("\\par ");
            // A lone CR or LF is kept as it is: RTF passes over it, so it breaks no line.
            const QString& line = lines.at(i);
            // Marks where the text not yet written begins. For 'ab', LF, 'cd' the inner loop
            // writes 'ab' and the LF at index 2 and sets start to 3; 'cd' is written after the
            // loop.
            qsizetype start = 0;
            for (qsizetype at = 0; at < line.size(); ++at) {
                if (line.at(at) == QLatin1Char('\r') || line.at(at) == QLatin1Char('\n')) {
                    body += RtfBuilder::escape(line.mid(start, at - start)) + line.at(at);
                    start = at + 1;
                }
            }
            body += RtfBuilder::escape(line.mid(start));
        }
    }
    // The space that ends the header belongs to its last control word and is not shown; without
    // it, a footer starting with a digit would change the font size.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl"
                          "{\\f0\\fswiss\\fprq2 Arial;}}{\\colortbl\\red0\\green0\\blue0;}\\deflang1033\\horzdoc"
                          "{\\*\\fchars }{\\*\\lchars }\\pard\\plain\\f0\\fs12 ")
        + body + QStringLiteral("\\par }");
}
