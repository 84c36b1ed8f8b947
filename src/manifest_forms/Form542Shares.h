#pragma once

#include "platform/value/RowArray.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// Which part of its generator's waste each Form 542 line tabulates in items 4 (the waste
// codes) and 11A to 11D. The waste of a generator is told apart by its waste text, the
// description of a waste description's first descriptor code, by which Auto Fill groups the
// lines of the "Waste Description" choice. A generator whose lines name one waste text or none
// (one line, or lines repeated) has its whole waste on each line, counted once in the totals;
// a generator whose lines name several splits it: a line takes the waste of the text it names,
// a line that names none the waste whose text no other of its lines names. Texts compare as
// the database compares them, without regard to case.
class Form542Shares
{
public:
    Form542Shares() = default;
    // The lines' generator keys and waste descriptions, in two columns of their rows.
    Form542Shares(const RowArray& lines, int genKeyColumn, int descriptionColumn);

    // The key of the share a line tabulates, the same for the lines that tabulate one share; a
    // null text for a line without a generator, whose share holds nothing.
    QString ofLine(const Value& genKey, const Value& description) const;
    // The rows of a table of the manifest's waste (a generator key and a waste text in two
    // columns of each row) by the share they count in; rows without a generator count in none.
    QHash<QString, QList<int>> group(const RowArray& rows, int genKeyColumn, int textColumn) const;
    // The share waste of the generator and waste text counts in; a null text for waste without
    // a generator, which counts in none.
    QString ofWaste(const Value& genKey, const Value& wasteText) const;

private:

    QHash<qint64, QSet<QString>> m_lineTexts;   // the folded texts the lines of each generator name
};
