/*
 * Feeds the report one note at a time from a single query result held in memory. Initialising runs
 * the query and puts the position before the first row; a fetch then either moves on one row and
 * fills the group field and the two text controls, or signals the end. The group header reads that
 * same field to choose its caption.
 */
#include "controls/rptStickyNotes.h"

#include "core/Database.h"
#include "core/ValueText.h"
#include "platform/report/LayoutLoader.h"
#include "platform/ui/UserInterface.h"

namespace {

const QString kGroupField = QStringLiteral("grpNoteType");
// Must equal the literal the query selects as NoteType, or package groups would get the manifest
// caption.
const QString kPackageNoteType = QStringLiteral("Waste Packages");

// Duplicates are kept (UNION ALL); a note whose owner is gone drops out of the inner joins.
const QString kNotesQuery = QStringLiteral(
    "SELECT 'Waste Packages' AS NoteType, tblWastePackages.PackageNumber AS NoteNumber, tblPackageNotes.Note"
    " FROM tblWastePackages INNER JOIN tblPackageNotes ON tblWastePackages.PackageKey = tblPackageNotes.PackageKey"
    " UNION ALL"
    " SELECT 'Manifests', tblManifests.ManifestNumber, tblManifestNotes.Note"
    " FROM tblManifests INNER JOIN tblManifestNotes ON tblManifests.ManifestKey = tblManifestNotes.ManifestKey"
    " ORDER BY NoteType, NoteNumber");

}

rptStickyNotes::rptStickyNotes()
{
    LayoutLoader::loadFile(*this, QStringLiteral(":/reports/rptStickyNotes.json"));
    section(QStringLiteral("GroupHeader1")).onFormat([this] { GroupHeader1_Format(); });
}

void rptStickyNotes::dataInitialize()
{
    m_rows = QueryRows(kNotesQuery);
    m_row = -1;
    addField(kGroupField);
}

void rptStickyNotes::fetchData(bool& eof)
{
    // With two rows, m_row goes from -1 to 0 and then 1, and the third call sets eof.
    if (!m_rows.isDimensioned() || m_row + 1 >= m_rows.rowCount()) {
        eof = true;
        return;
    }
    ++m_row;
    field(kGroupField).value = m_rows(0, m_row);
    control(QStringLiteral("fldNoteNumber")).setText(CellText(m_rows(1, m_row)));
    control(QStringLiteral("fldNote")).setText(CellText(m_rows(2, m_row)));
    eof = false;
}

void rptStickyNotes::GroupHeader1_Format()
{
    const bool packages = CellText(field(kGroupField).value) == kPackageNoteType;
    control(QStringLiteral("fldNoteNumberHeader"))
        .setText(packages ? QStringLiteral("Package Number") : QStringLiteral("Manifest Number"));
}

void rptStickyNotes::noData()
{
    MsgBox(QStringLiteral("There is no data to report"));
}
