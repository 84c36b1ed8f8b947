#pragma once

#include "platform/report/ReportTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

class ReportControl;
class Section;

// Cells of a form's detail row whose data text may need more lines than the cell shows, as an
// identification number or a waste description of the longest codes: a row shows the lines
// that fit the cell (FormCellText), and the rest goes on in the same cell of the record's next
// rows, as the forms go on with a record's nuclides and received manifests. A text that fits is
// shown as it stands.
class ContinuedCells
{
public:
    // The cells of the section by their names.
    ContinuedCells(const Section& detail, const QStringList& names);

    // The cell shows the start of the text; the lines it has no room for wait.
    void show(const QString& name, const QString& text);
    // The record's first row: every cell shows the start of its control's text. Repeated on a
    // new page, a text that went on shows its next lines, or nothing once it is all shown, and a
    // text that fitted shows again.
    void showFirstRow(bool repeated);
    // A text that follows in the cell from the first further row on which the cell has no lines
    // waiting, as a model number follows the identification number.
    void queue(const QString& name, const QString& text);
    // On a further row of the record: each cell whose text waits shows its next lines, or the
    // text queued for it, and is made visible. A heading given for a cell (the record's name on
    // the row that carries it onto a new page) stands above whatever the cell shows on this row,
    // and the cell is shown even when nothing else of the record goes on in it.
    void showWaiting(const QString& headedCell = {}, const QString& heading = {});
    // Whether the cell is taken by a text given earlier: lines or a text of it wait, or this row
    // shows lines of it that went on. A new text in it would take their place.
    bool isTaken(const QString& name) const;
    bool anyWaiting() const;
    // Nothing waits: the next record starts.
    void clear();

private:
    struct Cell {
        ReportControl* control = nullptr;
        // The layout's font of the cell: its lines are measured in it, never in a smaller type
        // that fitting a heading left on the control from an earlier row (DataTextFitter).
        FontSpec font;
        QStringList waiting;
        QStringList queued;
        bool wentOn = false;   // its text did not fit one row
        bool continuedHere = false;   // this row shows lines of a text that went on
        QString heading;              // stands above what the cell shows on this row
    };
    Cell& cell(const QString& name);
    void show(Cell& cell, const QString& text);
    // The text under the cell's heading of this row, if any.
    static QString headed(const Cell& cell, const QString& text);
    // Shows under the cell's heading the first of the lines that fit, and takes them off.
    static void showLines(Cell& cell, QStringList& lines);
    QHash<QString, Cell> m_cells;
};

// What a row that carries a record onto a new page says of it: its name, said to go on; a record
// stored without a name is still said to go on.
QString ContinuedRecordName(const QString& name);
