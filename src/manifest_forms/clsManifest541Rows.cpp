// Form 541's rows, pages and sections: the detail state machine that turns one container
// record into as many rows as its columns, waste descriptions and nuclide lines need, the
// page breaks, the "Shipment Totals" row and the blank rows that fill the last page.
#include "manifest_forms/clsManifest541.h"

#include "manifest_forms/Form541Support.h"
#include "manifest_forms/ManifestFormSections.h"
#include "platform/report/Report.h"

namespace {

using Form541::isBlank;
using Form541::kFormActivityFormat;
using Form541::textOf;

// Detail rows on page 1 and on every later page.
constexpr qint16 kForm541FirstPageRows = 6;
constexpr qint16 kForm541LaterPageRows = 9;

}

bool clsManifest541::showsConcentration() const
{
    return m_typeInfo.EnvirocareStyle || m_typeInfo.EnergySolutionsStyle || m_typeInfo.WCSStyle;
}

bool clsManifest541::weighsInTons() const
{
    return m_typeInfo.EnvirocareStyle || m_typeInfo.EnergySolutionsStyle;
}

bool clsManifest541::rowFits() const
{
    return intRowsOnPage <= (rptCurrent->pageNumber() == 1 ? kForm541FirstPageRows : kForm541LaterPageRows);
}

// Every row starts empty. The waste-description volume and weight fields keep the
// container's sums: the header totals read them from the container's first printed row.
void clsManifest541::clearRow()
{
    blnRowHasPkgNucs = false;
    blnRowHasWasteDesc = false;
    blnRowHasWdNucs = false;
    for (int line = 1; line <= 5; ++line) {
        lineLabel(LineColumn::Name, line).setCaption(QString());
        lineLabel(LineColumn::ActivityMBQ, line).setCaption(QString());
        if (m_typeInfo.SiteLayout)
            lineLabel(LineColumn::ActivityMCI, line).setCaption(QString());
        if (showsConcentration())
            lineLabel(LineColumn::Concentration, line).setCaption(QString());
        lineLabel(LineColumn::Weight, line).setCaption(QString());
    }
    control(QStringLiteral("txtWasteDesc")).setText(QString());
    control(QStringLiteral("txtWasteVolumeM3")).setText(QString());
    if (m_typeInfo.SiteLayout) {
        control(QStringLiteral("txtWasteVolumeFT3")).setText(QString());
        SetTotalLinesVisible(false);
    }
    for (const char* name : {"txtMedia", "txtChemDesc", "txtChelAgentPerc"})
        control(QLatin1String(name)).setText(QString());
}

void clsManifest541::DetailFormat()
{
    using Action = Report::LayoutAction;
    clearRow();
    const bool opensPage = intRowsOnPage == 0;
    ++intRowsOnPage;

    if (m_packagesDone && !blnTotalsRowPending) {
        // Blank rows to the end of the last page; the row that no longer fits ends the report.
        if (opensPage)
            rptCurrent->addTocEntry(QString());
        if (rowFits()) {
            SetPackageFieldsVisible(false);
            rptCurrent->setLayoutAction(Action::PrintAndStay);
        } else {
            rptCurrent->setLayoutAction(Action::SkipAndFetch);
        }
        return;
    }
    if (!rowFits()) {
        // The same record comes back with PageNum raised and is built on the new page.
        intRowsOnPage = 0;
        blnNewPagePending = true;
        rptCurrent->setLayoutAction(Action::SkipAndFetch);
        return;
    }
    if (blnTotalsRowPending) {
        ShowShipmentTotalsRow();
        rptCurrent->setLayoutAction(Action::PrintAndStay);
        return;
    }

    openContainerRow(opensPage);
    RowEnd end = RowEnd::Close;
    if (!m_containerClosed) {
        end = writePendingLines();
        if (end == RowEnd::Open)
            end = writeRowContent();
        m_containerClosed = end == RowEnd::Close;
    }
    if (end == RowEnd::Close && m_textCells->anyWaiting())
        end = RowEnd::Continue;
    if (end == RowEnd::Continue) {
        blnContinuationRow = true;
        rptCurrent->setLayoutAction(Action::PrintAndStay);
    }
}

// The container's first row lists it in the table of contents and decides whether its
// nuclides form one list beside its waste descriptions or one list per waste description. A
// further row that opens a page names the container it goes on with above its identification
// column.
void clsManifest541::openContainerRow(bool opensPage)
{
    if (blnContinuationRow) {
        SetPackageFieldsVisible(false);
        m_textCells->showWaiting(QStringLiteral("txtPkgId"),
                                 opensPage ? ContinuedRecordName(textOf(package(PkgNumber))) : QString());
        return;
    }
    m_textCells->clear();
    for (const char* name : {"txtPkgId", "txtContDesc"})
        m_textCells->show(QLatin1String(name), control(QLatin1String(name)).text());
    rptCurrent->addTocEntry(textOf(package(PkgNumber)));
    bool otherGenerator = false;
    for (int row = 0; row < aryPkgWasteDescs.rowCount() && !otherGenerator; ++row) {
        const Value& genKey = aryPkgWasteDescs.at(WdGenKey, row);
        otherGenerator = !isBlank(genKey) && genKey.longValue() != 0
            && (isBlank(package(PkgGenKey)) || genKey.longValue() != package(PkgGenKey).longValue());
    }
    const bool bothLevels = lngPkgNucCount > 0 && lngPkgWdNucCount > 0;
    const bool severalWithNuclides = lngWdCount > 1 && lngPkgWdNucCount > 0;
    blnSingleNuclideList = !(bothLevels || severalWithNuclides || otherGenerator);
    if (blnSingleNuclideList && lngPkgWdNucCount > 0)
        joinWasteDescriptionNuclides();
}

// Lines the previous row had no room for, on a fresh four-line layout.
clsManifest541::RowEnd clsManifest541::writePendingLines()
{
    if (!blnSubtotalPending && !blnTotalPending && !blnSnmPending && !blnSourcePending)
        return RowEnd::Open;
    intNucLines = 4;
    LayoutNuclideLabels();
    return placePendingLines();
}

// The pending closing lines in this row's free lines, in their order: a Subtotal, then the
// Total, then the SNM and Source lines.
clsManifest541::RowEnd clsManifest541::placePendingLines()
{
    RowEnd end = RowEnd::Open;
    if (blnSubtotalPending && (end = placeSubtotal()) != RowEnd::Open)
        return end;
    if (blnTotalPending && (end = placeTotal()) != RowEnd::Open)
        return end;
    if (blnSnmPending && (end = placeSnm()) != RowEnd::Open)
        return end;
    return blnSourcePending ? placeSource() : RowEnd::Open;
}

// Placing a closing line: on the first free nuclide line of this row, or, when there is
// none, kept pending for the next row of the container.
clsManifest541::RowEnd clsManifest541::placeSubtotal()
{
    const int line = FindFreeNuclideLine();
    if (line == 0) {
        blnSubtotalPending = true;
        return RowEnd::Continue;
    }
    ShowSubtotalLine(line);
    return blnSingleNuclideList ? RowEnd::Open : RowEnd::Continue;
}

clsManifest541::RowEnd clsManifest541::placeTotal()
{
    const int line = FindFreeNuclideLine();
    if (line == 0) {
        blnTotalPending = true;
        return RowEnd::Continue;
    }
    blnTotalPending = false;
    ShowTotalLine(line);
    return afterTotal();
}

clsManifest541::RowEnd clsManifest541::afterTotal() const
{
    return blnSnmPending || blnSourcePending ? RowEnd::Open : RowEnd::Close;
}

clsManifest541::RowEnd clsManifest541::placeSnm()
{
    const int line = FindFreeNuclideLine();
    if (line == 0)
        return RowEnd::Continue;
    blnSnmPending = false;
    ShowSnmLine(line);
    return blnSourcePending ? RowEnd::Open : RowEnd::Close;
}

clsManifest541::RowEnd clsManifest541::placeSource()
{
    const int line = FindFreeNuclideLine();
    if (line == 0)
        return RowEnd::Continue;
    blnSourcePending = false;
    ShowSourceLine(line);
    return RowEnd::Close;
}

clsManifest541::RowEnd clsManifest541::writeRowContent()
{
    const bool site = m_typeInfo.SiteLayout;
    if (lngPkgNucCount > 0) {
        blnRowHasPkgNucs = true;
        ShowNuclideLines(QStringLiteral("WP"));
        if (lngPkgNucCount == 0 && site) {
            blnSubtotalPending = true;
            blnTotalPending = blnTotalPending || lngWdCount == 0;
        }
    }
    if (lngWdNucCount > 0) {
        ShowNuclideLines(QStringLiteral("WD"));
        blnSubtotalPending = blnSubtotalPending || (lngWdNucCount == 0 && site);
        blnRowHasWdNucs = true;
    }
    // One list: the next waste description beside the container's lines.
    if (lngWdCount > 0 && blnSingleNuclideList && !blnRowHasWdNucs && rowFreeForWasteDescription()) {
        ShowWasteDescription();
        blnRowHasWasteDesc = true;
        if (lngWdCount == 0 && lngPkgNucCount == 0) {
            if (!blnRowHasPkgNucs)
                return RowEnd::Close;
            blnTotalPending = true;
            if (m_typeInfo.NRCLayout)
                return RowEnd::Continue;
        }
    }

    RowEnd end = placePendingLines();
    if (end != RowEnd::Open)
        return end;
    if (blnRowHasPkgNucs || blnRowHasWdNucs || blnRowHasWasteDesc)
        return RowEnd::Continue;
    // One list per waste description: the first row shows only the container's own columns.
    if (!blnSingleNuclideList && !blnContinuationRow)
        return RowEnd::Continue;

    // A waste description on a row of its own, with the first of its nuclide lines; its
    // nuclides wait with it while the texts before it go on.
    if (lngWdCount > 0) {
        if (!rowFreeForWasteDescription())
            return RowEnd::Continue;
        if (lngPkgWdNucCount > 0 && lngWdNucCount == 0)
            CollectWasteDescNuclides(wasteDesc(WdKey).longValue());
        ShowWasteDescription();
        blnRowHasWasteDesc = true;
        if (lngWdNucCount == 0)
            return RowEnd::Continue;
        ShowNuclideLines(QStringLiteral("WD"));
        blnRowHasWdNucs = true;
        blnSubtotalPending = blnSubtotalPending || (lngWdNucCount == 0 && site);
    }
    if (blnSubtotalPending && (end = placeSubtotal()) != RowEnd::Open)
        return end;
    if (blnRowHasWdNucs || blnRowHasWasteDesc)
        return RowEnd::Continue;

    // Everything is printed: the Total line closes the container.
    if (lngWdCount == 0 && lngWdNucCount == 0 && lngPkgNucCount == 0)
        blnTotalPending = true;
    end = placePendingLines();
    return end == RowEnd::Open ? RowEnd::Close : end;
}

// The row after the last container: the shipment's volumes, weights and activities, with
// its SNM and source weights. A control the layout lacks is passed over.
void clsManifest541::ShowShipmentTotalsRow()
{
    intNucLines = 4;
    LayoutNuclideLabels();
    blnTotalsRowPending = false;
    SetPackageFieldsVisible(false);

    const auto setBox = [this](const char* name, double value, const QString& format) {
        if (ReportControl* box = rptCurrent->findControl(QLatin1String(name))) {
            box->setVisible(true);
            box->setText(Format(value, format));
        }
    };
    if (ReportControl* id = rptCurrent->findControl(QStringLiteral("txtPkgId"))) {
        id->setVisible(true);
        id->setText(QStringLiteral("Shipment Totals"));
    }
    setBox("txtPkgVolumeM3", dblShipVolM3, m_volFormat);
    setBox("txtPkgVolumeFT3", dblShipVolFt3, m_volFormat);
    setBox("txtPkgWeightKG", dblShipWgtKg, m_wgtFormat);
    if (weighsInTons())
        setBox("txtPkgWeightTON", dblShipWgtTon, m_wgtFormat);
    else
        setBox("txtPkgWeightLB", dblShipWgtLb, m_wgtFormat);

    const auto setCaption = [this](const QString& name, const QString& caption) {
        if (ReportControl* label = rptCurrent->findControl(name))
            label->setCaption(caption);
    };
    setCaption(QStringLiteral("lblActivityMBQ1"), Format(dblShipActMBq, kFormActivityFormat));
    setCaption(QStringLiteral("lblActivityMCI1"), Format(dblShipActMCi, kFormActivityFormat));
    int line = 1;
    if (dblShipSnmG > 0) {
        setCaption(QStringLiteral("lblNucName1"), QStringLiteral("SNM"));
        setCaption(QStringLiteral("lblWeight1"),
                   QStringLiteral("[") + Format(dblShipGramWeight, kFormActivityFormat) + QStringLiteral(" g]"));
        line = 2;
    }
    if (dblShipSourceKg > 0) {
        setCaption(QStringLiteral("lblNucName%1").arg(line), QStringLiteral("Source"));
        setCaption(QStringLiteral("lblWeight%1").arg(line),
                   QStringLiteral("[") + Format(dblShipSourceKg, kFormActivityFormat) + QStringLiteral(" kg]"));
    }
}

void clsManifest541::ManifestKeyHeaderFormat()
{
    const bool firstPage = rptCurrent->pageNumber() == 1;
    if (firstPage && m_typeInfo.NRCLayout) {
        // Item 9's unit boxes, in the first-page and in the continuation header.
        for (const char* name : {"chkSurfRadMicro", "chkSurfRadMicro2"})
            control(QLatin1String(name)).setValue(!blnMilliSv);
        for (const char* name : {"chkSurfRadMilli", "chkSurfRadMilli2"})
            control(QLatin1String(name)).setValue(blnMilliSv);
    }
    ShowSectionOnItsPages(*rptCurrent, QStringLiteral("ManifestKeyHeader"), true);
    if (firstPage)
        control(QStringLiteral("lblNbrOfPkgs"))
            .setCaption(QString::number(m_packageRows.isDimensioned() ? m_packageRows.rowCount() : 0));
}

void clsManifest541::PageNumHeaderFormat()
{
    ShowSectionOnItsPages(*rptCurrent, QStringLiteral("PageNumHeader"), false);
}

void clsManifest541::PageNumFooterFormat()
{
    ShowSectionOnItsPages(*rptCurrent, QStringLiteral("PageNumFooter"), true);
}

void clsManifest541::ManifestKeyFooterFormat()
{
    ShowSectionOnItsPages(*rptCurrent, QStringLiteral("ManifestKeyFooter"), false);
}
