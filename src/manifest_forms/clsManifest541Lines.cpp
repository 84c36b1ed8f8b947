// Form 541's row builders: the waste-description block (items 11 to 14), the nuclide lines
// (item 15) with their Subtotal, Total, SNM and Source lines and rule lines, and the
// formatting of the first-page header's total boxes.
#include "manifest_forms/clsManifest541.h"

#include "core/UnitConversion.h"
#include "manifest_forms/Form541Support.h"
#include "platform/report/Report.h"
#include "platform/text/NumberText.h"

namespace {

using Form541::flagSet;
using Form541::isBlank;
using Form541::kCrLf;
using Form541::kFormActivityFormat;
using Form541::printedCuries;
using Form541::textOf;

const QString kConcentrationFormat = QStringLiteral("0.00000E+00");
// The Total line's second rule sits this far above the first.
constexpr int kDoubleRuleGap = 20;

// A code name in a range by its numeric value; a name that reads as no number reads 0.
bool nameInRange(const QString& name, double low, double high)
{
    // Both callers pass ranges that start well above 0 (60 to 77 and 90 to 94), so a name that
    // reads 0 falls outside them. Both ends count as inside.
    const double value = Val(name);
    return value >= low && value <= high;
}

// Parentheses mark an activity below the lower limit of detection, in the nuclide lines and in the
// header boxes alike.
QString enclosed(const QString& text)
{
    return QStringLiteral("(") + text + QStringLiteral(")");
}

// A header box's total as summed, never as its format prints it: a total below the format's
// last digit is no zero.
double totalOf(const ReportControl& box)
{
    // A box that holds no number counts as 0, which the header code takes to mean that there is
    // nothing to report.
    const Value total = box.value();
    return total.isNumber() ? total.toDouble() : 0;
}

void setPointSize(ReportControl& box, double points)
{
    // Only the size changes; the rest of the font is carried over from the one the box has now.
    FontSpec font = box.font();
    font.pointSize = points;
    box.setFont(font);
}

}

// Reads the current waste description, the row at lngWdIndex. ShowWasteDescription moves that
// index on as its last step, so a read after it gives the next description.
const Value& clsManifest541::wasteDesc(int column) const
{
    return aryPkgWasteDescs.at(column, lngWdIndex);
}

ReportControl& clsManifest541::lineLabel(LineColumn column, int line) const
{
    // The prefix is picked by the numeric value of LineColumn, so this array has to keep the order
    // of that enum.
    static const char* const prefixes[] = {"lblNucName", "lblActivityMBQ", "lblActivityMCI", "lblConcentration",
                                           "lblWeight"};
    // A reference into the cache, so the lookup by name, "lblActivityMBQ3" for example, happens
    // once for each label. Lines count from 1, the cache from 0.
    ReportControl*& found = m_lineLabels.at(size_t(column)).at(size_t(line - 1));
    if (!found)
        found = &rptCurrent->control(QLatin1String(prefixes[size_t(column)]) + QString::number(line));
    return *found;
}

// A waste description needs all four text cells at once. While one of them is taken,
// writeRowContent leaves the description waiting and asks for a further row.
bool clsManifest541::rowFreeForWasteDescription() const
{
    for (const char* name : {"txtPkgId", "txtWasteDesc", "txtMedia", "txtChemDesc"})
        if (m_textCells->isTaken(QLatin1String(name)))
            return false;
    return true;
}

// Fills the waste columns from the current description and then steps to the next one. Whatever
// needs the current description, such as collecting its nuclides by key, has to run before this
// call.
void clsManifest541::ShowWasteDescription()
{
    if (blnContinuationRow) {
        // A continuation row names the waste description's generator in the identification column.
        const Value& ownGenerator = wasteDesc(WdGenKey);
        // The description's own generator wins over the container's; with neither given, the text
        // is looked up for key 0.
        const Value& genKey = isBlank(ownGenerator) ? package(PkgGenKey) : ownGenerator;
        m_textCells->show(QStringLiteral("txtPkgId"),
                          QStringLiteral("     /") + GetGeneratorIdText(isBlank(genKey) ? 0 : genKey.longValue()));
        // openContainerRow has called SetPackageFieldsVisible(false) for a continuation row, so
        // this box has to be shown again to carry the generator.
        control(QStringLiteral("txtPkgId")).setVisible(true);
    }
    m_textCells->show(QStringLiteral("txtWasteDesc"), BuildWasteDescriptorText());

    const Value& volume = wasteDesc(WdVolumeFt3);
    // The volume is held in cubic feet: the M3 box converts it and the FT3 box prints it as held.
    // With no volume both stay empty, as clearRow left them.
    if (!volume.isMissing()) {
        control(QStringLiteral("txtWasteVolumeM3"))
            .setText(Format(ConvertUnits(QStringLiteral("FT3"), QStringLiteral("M3"), volume), m_volFormat));
        if (m_typeInfo.SiteLayout)
            control(QStringLiteral("txtWasteVolumeFT3")).setText(Format(volume, m_volFormat));
    }
    m_textCells->show(QStringLiteral("txtMedia"), BuildMediaText());

    // With neither value given, the cell reads "NONE/NP".
    const Value& chemicalForm = wasteDesc(WdChemicalForm);
    const Value& agent = wasteDesc(WdChelatingAgent);
    m_textCells->show(QStringLiteral("txtChemDesc"), (isBlank(chemicalForm) ? QStringLiteral("NONE") : textOf(chemicalForm))
                                                         + QStringLiteral("/") + (isBlank(agent) ? QStringLiteral("NP") : textOf(agent)));
    const Value& percentage = wasteDesc(WdChelatingPercent);
    QString percentText = textOf(percentage);
    // A blank percentage prints "NP" only when the description has a volume; without one the box
    // stays empty.
    if (isBlank(percentage))
        percentText = volume.isMissing() ? QString() : QStringLiteral("NP");
    control(QStringLiteral("txtChelAgentPerc")).setText(percentText);

    // lngWdCount is what is left to print. When it reaches 0, writeRowContent can go on to the
    // Total line or close the container.
    ++lngWdIndex;
    --lngWdCount;
}

// Codes 20 to 43, both included, print as they stand. Any other code, numeric or not, prints as
// "59-" and its description: "35" stays "35", while "50" described as "Glass" gives "59-Glass". A
// blank code gives an empty text, which the caller leaves out.
QString clsManifest541::FormatWasteDescriptorCode(const Value& codeName, const Value& description)
{
    if (isBlank(codeName))
        return QString();
    if (IsNumeric(codeName)) {
        const double value = CDbl(codeName);
        if (value >= 20 && value <= 43)
            return textOf(codeName);
    }
    return QStringLiteral("59-") + textOf(description);
}

QString clsManifest541::BuildWasteDescriptorText() const
{
    const QString first = FormatWasteDescriptorCode(wasteDesc(WdCode1Name), wasteDesc(WdCode1Description));
    QStringList further{FormatWasteDescriptorCode(wasteDesc(WdCode2Name), wasteDesc(WdCode2Description)),
                        FormatWasteDescriptorCode(wasteDesc(WdCode3Name), wasteDesc(WdCode3Description))};
    const QString otherKind = QStringLiteral("59-");
    // When the first code already carries "59-", the later ones drop it: "59-Glass" and "59-Wood"
    // become "59-Glass,Wood". After a first code such as "35" they keep it, giving "35,59-Wood".
    if (first.startsWith(otherKind))
        for (QString& code : further)
            if (code.startsWith(otherKind))
                code.remove(0, otherKind.size());

    QString text = first;
    for (const QString& code : further) {
        // Empty codes are passed over and the comma is added only after existing text, so a gap
        // among the three codes leaves no stray comma.
        if (code.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += code;
    }

    QString letters;
    const QList<std::pair<int, char>> letterFlags{{WdLetterG, 'G'}, {WdLetterH, 'H'}, {WdLetterI, 'I'},
                                                  {WdLetterJ, 'J'}, {WdLetterK, 'K'}, {WdLetterL, 'L'}};
    // The letters follow the order of this list, whatever the codes are: flags G and J give "GJ",
    // printed below as "-GJ" in the layouts that use the letters.
    for (const auto& [column, letter] : letterFlags)
        if (flagSet(wasteDesc(column)))
            letters += QLatin1Char(letter);
    if (!letters.isEmpty() && (m_typeInfo.SiteWasteCodes || m_typeInfo.EnergySolutionsStyle))
        text += QLatin1Char('-') + letters;
    return text;
}

// Item 13: sorbent, solidification media and vendor, one a line; "NA" when there is none.
QString clsManifest541::BuildMediaText() const
{
    QString text;
    if (!wasteDesc(WdSorptionCode).isMissing()) {
        const QString name = textOf(wasteDesc(WdSorptionName));
        // The name prints alone for 100 and for 60 to 77; any other sorbent prints as "89 - " and
        // its description.
        text = Val(name) == 100 || nameInRange(name, 60, 77)
            ? name
            : QStringLiteral("89 - ") + textOf(wasteDesc(WdSorptionDescription));
    }
    if (!wasteDesc(WdSolidificationCode).isMissing()) {
        const QString name = textOf(wasteDesc(WdSolidificationName));
        const bool stabilized = flagSet(wasteDesc(WdStabilizer));
        text += kCrLf;
        // The stabilizer flag adds "-S" in both forms: name "92" prints as "92-S", and a name
        // outside the listed codes prints as "99-S - " and its description.
        if (name == QLatin1String("100") || nameInRange(name, 90, 94))
            text += name + (stabilized ? QStringLiteral("-S") : QString());
        else
            text += QStringLiteral("99") + (stabilized ? QStringLiteral("-S - ") : QStringLiteral(" - "))
                + textOf(wasteDesc(WdSolidificationDescription));
    }
    const Value& vendor = wasteDesc(WdMediaVendor);
    // "NA" needs all three parts to be absent. A vendor on its own prints without a line break
    // before it.
    if (isBlank(vendor))
        return text.isEmpty() ? QStringLiteral("NA") : text;
    return text.isEmpty() ? textOf(vendor) : text + kCrLf + textOf(vendor);
}

// Replaces the current list with the nuclides of one waste description. The index has to go back
// to 0 because ShowNuclideLines leaves it at -1 when it finishes a list. writeRowContent calls
// this only when lngWdNucCount is 0, so no unprinted lines are dropped.
void clsManifest541::CollectWasteDescNuclides(qint64 wasteDescKey)
{
    varWdNuclides = RowArray();
    lngWdNucCount = Form541::appendRowsOfKey(aryPkgWdNuclides, NuclideWasteDescKey, wasteDescKey, varWdNuclides);
    lngWdNucIndex = 0;
}

// The next four or five lines of the container list ("WP") or of the current waste
// description ("WD").
void clsManifest541::ShowNuclideLines(const QString& list)
{
    const bool containerList = list == QLatin1String("WP");
    if (!containerList && list != QLatin1String("WD"))
        return;
    const RowArray& rows = containerList ? aryPkgNuclides : varWdNuclides;
    // References to the members themselves: counting down here is what tells writeRowContent that
    // a list is finished, and the index lets the next row go on where this one stops.
    qint32& remaining = containerList ? lngPkgNucCount : lngWdNucCount;
    qint32& next = containerList ? lngPkgNucIndex : lngWdNucIndex;
    if (remaining <= 0)
        return;
    const bool site = m_typeInfo.SiteLayout;
    intNucLines = site && remaining - next < 5 ? 4 : 5;
    // intNucLines has to be set first, since the label positions come from it. FindFreeNuclideLine
    // later searches the same number of lines for room for the closing lines.
    LayoutNuclideLabels();
    for (int row = next; row < next + intNucLines; ++row) {
        // An index of -1, or a count larger than the rows held, ends the list here; otherwise the
        // container would keep asking for rows to print lines that do not exist.
        if (row < 0 || row >= rows.rowCount()) {
            remaining = 0;
            break;
        }
        writeNuclideLine(rows, row, row - next + 1);
        if (--remaining == 0)
            break;
    }
    // Lines still remaining mean that all intNucLines lines were used, so the index moves by that
    // number. Seven nuclides on a five-line row print rows 0 to 4 and leave next at 5 and
    // remaining at 2.
    if (remaining > 0) {
        next += intNucLines;
    } else {
        next = -1;
        // In the site layout each finished list owes a Subtotal. It is only marked here;
        // placePendingLines finds a free line for it, on this row or the next.
        blnSubtotalPending = blnSubtotalPending || site;
    }
}

// One nuclide line. The totals add the activities as printed, rounded by their format;
// a line below the lower limit of detection prints in parentheses and adds to no total.
void clsManifest541::writeNuclideLine(const RowArray& rows, int row, int line)
{
    const QString name = textOf(rows.at(NuclideNameColumn, row));
    lineLabel(LineColumn::Name, line).setCaption(name);

    // Both units are converted from this one printed figure, so they agree with each other: 0.002
    // Ci gives 74 MBq and 2 mCi.
    const QString curies = printedCuries(rows.at(NuclideActivityCi, row));
    QString mbq = CStr(ConvertUnits(QStringLiteral("CI"), QStringLiteral("MBQ"), curies, 4));
    const bool site = m_typeInfo.SiteLayout;
    QString mci = site ? CStr(ConvertUnits(QStringLiteral("CI"), QStringLiteral("MCI"), curies, 4)) : QString();
    if (showsConcentration())
        lineLabel(LineColumn::Concentration, line).setCaption(Format(rows.at(NuclideConcentration, row), kConcentrationFormat));
    if (flagSet(rows.at(NuclideLowerLimit, row))) {
        mbq = enclosed(mbq);
        mci = enclosed(mci);
    } else {
        // Two sums run side by side: ShowSubtotalLine prints and clears the dblSub pair after each
        // list, while the dblPkg pair runs on to the container's Total line.
        dblPkgActMBq += CDbl(mbq);
        dblSubActMBq += CDbl(mbq);
        if (site) {
            dblPkgActMCi += CDbl(mci);
            dblSubActMCi += CDbl(mci);
        }
    }
    lineLabel(LineColumn::ActivityMBQ, line).setCaption(mbq);
    // Outside the site layout mci holds no figure, so it must not reach a label.
    if (site)
        lineLabel(LineColumn::ActivityMCI, line).setCaption(mci);

    const Value& weight = rows.at(NuclideWeight, row);
    // Two characters are enough to pick out uranium, thorium and plutonium. The hyphen belongs to
    // the uranium test: "U-235" gives "U-".
    const QString element = name.left(2);
    if (!weight.isMissing()
        && (element == QLatin1String("U-") || element == QLatin1String("Th") || element == QLatin1String("Pu"))) {
        const QString unit = textOf(rows.at(NuclideWeightUnit, row));
        // Only "gms" and "kgs" have a printed short form; for any other unit the weight prints
        // without one.
        const QString shownUnit = unit == QLatin1String("gms")   ? QStringLiteral("g")
                                  : unit == QLatin1String("kgs") ? QStringLiteral("kg")
                                                                 : QString();
        lineLabel(LineColumn::Weight, line)
            .setCaption(QStringLiteral("[") + Format(weight, kFormActivityFormat) + QLatin1Char(' ') + shownUnit
                        + QStringLiteral("]"));
    }
}

// Spreads the row's lines evenly down the detail band and hides the lines it does not use.
void clsManifest541::LayoutNuclideLabels()
{
    // A count of 0 means that no layout has been chosen yet, and five lines are assumed.
    const int lines = intNucLines == 0 ? 5 : intNucLines;
    const int height = rptCurrent->section(QStringLiteral("Detail")).height();
    // Concentration and mCi labels join under the same conditions as in clearRow and
    // writeNuclideLine, so a layout is not asked for labels it does not use.
    QList<LineColumn> kinds{LineColumn::Name, LineColumn::ActivityMBQ, LineColumn::Weight};
    if (showsConcentration())
        kinds << LineColumn::Concentration;
    if (m_typeInfo.SiteLayout)
        kinds << LineColumn::ActivityMCI;
    for (int line = 1; line <= 5; ++line) {
        // Multiplying before dividing keeps the integer rounding from adding up down the band.
        // With a height of 1010, four lines stand at 0, 250, 500 and 750, and five lines stand 200
        // apart.
        const int top = (line - 1) * (height - 10) / lines;
        for (const LineColumn kind : kinds) {
            ReportControl& label = lineLabel(kind, line);
            QRect rect = label.rect();
            rect.moveTop(top);
            label.setRect(rect);
            label.setVisible(line <= lines);
        }
    }
}

// A line is free while its name caption is empty. This relies on clearRow emptying the captions at
// the start of each row and on every line writer setting a name. The result counts from 1; 0 means
// the row is full, and the callers then keep their line pending.
int clsManifest541::FindFreeNuclideLine()
{
    // The row has had no nuclide layout, so five lines are searched, and the number is kept for
    // later calls on the same row.
    if (intNucLines == 0)
        intNucLines = 5;
    for (int line = 1; line <= intNucLines; ++line)
        if (lineLabel(LineColumn::Name, line).caption().isEmpty())
            return line;
    return 0;
}

void clsManifest541::ShowSubtotalLine(int line)
{
    lineLabel(LineColumn::Name, line).setCaption(QStringLiteral("Subtotal"));
    // ShowNuclideLines and writeRowContent make a Subtotal pending in the site layout alone, so
    // the mCi label is written without a test.
    lineLabel(LineColumn::ActivityMCI, line).setCaption(Format(dblSubActMCi, kFormActivityFormat));
    lineLabel(LineColumn::ActivityMBQ, line).setCaption(Format(dblSubActMBq, kFormActivityFormat));
    if (line > 1)
        PlaceSubtotalLines(lineLabel(LineColumn::Name, line).rect().top());
    // The next list starts its own sum from zero. The container's sums are left alone, as the
    // Total line still needs them.
    dblSubActMBq = 0;
    dblSubActMCi = 0;
    blnSubtotalPending = false;
}

void clsManifest541::ShowTotalLine(int line)
{
    lineLabel(LineColumn::Name, line).setCaption(QStringLiteral("Total"));
    // The other layouts show MBq alone, with the unit in the text, and return before SNM and
    // Source lines can become pending.
    if (!m_typeInfo.SiteLayout) {
        lineLabel(LineColumn::ActivityMBQ, line).setCaption(Format(dblPkgActMBq, kFormActivityFormat) + QStringLiteral(" MBq"));
        return;
    }
    if (line > 1)
        PlaceTotalLines(lineLabel(LineColumn::Name, line).rect().top());
    lineLabel(LineColumn::ActivityMCI, line).setCaption(Format(dblPkgActMCi, kFormActivityFormat));
    lineLabel(LineColumn::ActivityMBQ, line).setCaption(Format(dblPkgActMBq, kFormActivityFormat));
    // These two lines become pending only once the Total is written, which puts them after it.
    // placeTotal reads both flags straight afterwards to decide whether the container stays open.
    blnSnmPending = blnSnmPending || dblPkgGramWeight > 0;
    blnSourcePending = blnSourcePending || dblPkgSourceKg > 0;
}

// Writes the container's gram weight in the weight column and leaves the activity columns of the
// line empty.
void clsManifest541::ShowSnmLine(int line)
{
    lineLabel(LineColumn::Name, line).setCaption(QStringLiteral("SNM"));
    lineLabel(LineColumn::Weight, line)
        .setCaption(QStringLiteral("[") + Format(dblPkgGramWeight, kFormActivityFormat) + QStringLiteral(" g]"));
}

void clsManifest541::ShowSourceLine(int line)
{
    lineLabel(LineColumn::Name, line).setCaption(QStringLiteral("Source"));
    lineLabel(LineColumn::Weight, line)
        .setCaption(QStringLiteral("[") + Format(dblPkgSourceKg, kFormActivityFormat) + QStringLiteral(" kg]"));
}

// Covers nine rules: three for the Subtotal and three pairs for the Total. clearRow hides them for
// every site-layout row, and placeRule shows again those the row needs.
void clsManifest541::SetTotalLinesVisible(bool visible)
{
    for (int i = 1; i <= 3; ++i)
        for (const QString& name : {QStringLiteral("lineSub%1"), QStringLiteral("lineTtl%1a"), QStringLiteral("lineTtl%1b")})
            control(name.arg(i)).setVisible(visible);
}

namespace {

// Moves a rule to one height and keeps its left and right ends. Showing it here undoes the hiding
// by clearRow.
void placeRule(ReportControl& rule, int y)
{
    const QLine line = rule.line();
    rule.setLine(QLine(line.x1(), y, line.x2(), y));
    rule.setVisible(true);
}

}

void clsManifest541::PlaceSubtotalLines(int y)
{
    for (int i = 1; i <= 3; ++i)
        placeRule(control(QStringLiteral("lineSub%1").arg(i)), y);
}

// Draws a double rule: for a Total label whose top is at 500, the "a" rules lie at 500 and the "b"
// rules at 480.
void clsManifest541::PlaceTotalLines(int y)
{
    for (int i = 1; i <= 3; ++i) {
        placeRule(control(QStringLiteral("lineTtl%1a").arg(i)), y);
        placeRule(control(QStringLiteral("lineTtl%1b").arg(i)), y - kDoubleRuleGap);
    }
}

void clsManifest541::ManifestKeyHeaderBeforePrint()
{
    const Section& header = rptCurrent->section(QStringLiteral("ManifestKeyHeader"));
    for (const char* stem : {"U233", "U235", "Pu"})
        FormatHeaderSnmTotal(QLatin1String(stem));
    ReportControl& snm = header.control(QStringLiteral("txtSNM"));
    // The test uses the summed value, so a small total that its format rounds to zero keeps its
    // figure and only a true zero reads "NP".
    if (totalOf(snm) == 0)
        snm.setText(QStringLiteral("NP"));
    for (const char* stem : {"H3", "C14", "Tc99", "I129"})
        FormatHeaderNuclideTotal(QLatin1String(stem));
    ReportControl& source = header.control(QStringLiteral("txtSourceKG"));
    // With no source material, "NA" goes in the kilogram box and in the second unit's box, which
    // is tons or pounds depending on the layout; a layout with neither has only the first to fill.
    if (totalOf(source) == 0) {
        source.setText(QStringLiteral("NA"));
        if (weighsInTons())
            header.control(QStringLiteral("txtSourceTON")).setText(QStringLiteral("NA"));
        else if (m_typeInfo.SiteLayout)
            header.control(QStringLiteral("txtSourceLB")).setText(QStringLiteral("NA"));
    }
}

// A nuclide's activity and lower-limit boxes share a place: shown together, the activity
// sits at the left and the lower limit, in parentheses, centred; shown alone, right-aligned.
// The MBq values decide for the mCi boxes too.
void clsManifest541::FormatHeaderNuclideTotal(const QString& stem)
{
    const Section& header = rptCurrent->section(QStringLiteral("ManifestKeyHeader"));
    const auto box = [&header, &stem](const char* kind, const QString& unit) -> ReportControl& {
        return header.control(QStringLiteral("txt") + stem + QLatin1String(kind) + unit);
    };
    // Both flags are read before the loop below replaces any text, and they hold for each unit in
    // it.
    const bool hasActivity = totalOf(box("Act", QStringLiteral("MBQ"))) != 0;
    const bool hasLowerLimit = totalOf(box("LLD", QStringLiteral("MBQ"))) != 0;
    QStringList units{QStringLiteral("MBQ")};
    if (m_typeInfo.SiteLayout)
        units << QStringLiteral("MCI");
    for (const QString& unit : units) {
        ReportControl& activity = box("Act", unit);
        ReportControl& lowerLimit = box("LLD", unit);
        if (hasActivity && hasLowerLimit) {
            lowerLimit.setAlignment(TextAlign::Center);
            activity.setAlignment(TextAlign::Left);
            lowerLimit.setText(enclosed(lowerLimit.text()));
            // The smaller size goes with two figures sharing one place; a figure that stands alone
            // gets size 8.
            setPointSize(activity, 6);
            setPointSize(lowerLimit, 6);
        } else if (hasLowerLimit) {
            // The activity box is emptied because its zero would otherwise print in the place the
            // lower limit now takes.
            activity.setText(QString());
            lowerLimit.setAlignment(TextAlign::Right);
            lowerLimit.setText(enclosed(lowerLimit.text()));
            setPointSize(lowerLimit, 8);
        } else {
            lowerLimit.setText(QString());
            // Neither figure is present, so the activity box carries "NP" for the pair.
            if (!hasActivity)
                activity.setText(QStringLiteral("NP"));
            activity.setAlignment(TextAlign::Right);
            setPointSize(activity, 8);
        }
    }
}

// A weight shown with its container count below it sits at the left, the count centred.
void clsManifest541::FormatHeaderSnmTotal(const QString& stem)
{
    const Section& header = rptCurrent->section(QStringLiteral("ManifestKeyHeader"));
    ReportControl& weight = header.control(QStringLiteral("txt") + stem + QStringLiteral("Weight"));
    ReportControl& count = header.control(QStringLiteral("txt") + stem + QStringLiteral("Count"));
    // Taken before the word is added to the box's text below, and used for both the zero test and
    // the plural.
    const double containers = totalOf(count);
    // Either figure is enough to show both. A count of 1 reads "1 Container" and a count of 3
    // reads "3 Containers".
    if (totalOf(weight) != 0 || containers != 0) {
        count.setAlignment(TextAlign::Center);
        weight.setAlignment(TextAlign::Left);
        count.setText(count.text() + QStringLiteral(" Container") + (containers == 1 ? QString() : QStringLiteral("s")));
    } else {
        // "NP" stands under the middle of its heading, as the total beside it does.
        count.setText(QString());
        weight.setText(QStringLiteral("NP"));
        weight.setAlignment(TextAlign::Center);
    }
}
