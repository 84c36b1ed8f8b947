#include "manifest_forms/clsManifest540.h"

#include "core/Database.h"
#include "core/QueriedRows.h"
#include "core/NameFormatting.h"
#include "core/UnitConversion.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "manifest_forms/FormCellText.h"
#include "manifest_forms/FormRichText.h"
#include "manifest_forms/ManifestFormFamily.h"
#include "manifest_forms/ManifestFormMargins.h"
#include "manifest_forms/ManifestFormSections.h"
#include "manifest_forms/ManifestFormSettings.h"
#include "manifest_forms/ManifestPackages.h"
#include "platform/report/Report.h"
#include "platform/report/RichTextLayoutCache.h"
#include "platform/rtf/RichTextLayout.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/WholeCharacters.h"
#include "platform/value/ValueConvert.h"

namespace {

// Columns of the DOT rows, in query order.
enum DotColumn {
    DotKey, DotDescriptionText, DotLabel, DotTransportationIndex, DotPhysicalForm, DotChemicalForm, DotLsaScoClass,
    DotWeightAndVolume, DotIdentificationNumber, DotWasteDescription, DotModelNumber, DotDescriptionRtf
};
// Columns of the nuclide rows.
enum NuclideColumn { NucDotKey, NucName, NucTotalActivity };

const QStringList kManifestColumns{
    "ManifestKey", "GenEmergencyContactPhone", "GenEmergencyContact", "ExclusiveUse", "EPAManifest",
    "EPAManifestNumber", "GenName", "GenAddressLine1", "GenAddressLine2", "GenCity", "GenState", "GenZipCode",
    "GenNumber", "GenType", "PermitNumber", "ShipmentNumber", "GenContact", "GenContactPhone", "CarrierName",
    "CarrierAddressLine1", "CarrierAddressLine2", "CarrierCity", "CarrierState", "CarrierZipCode", "CarrierEPAId",
    "ShippingDate", "CarrierContactName", "CarrierPhone", "ManifestNumber", "ConsigneeName", "ConsigneeAddressLine1",
    "ConsigneeAddressLine2", "ConsigneeCity", "ConsigneeState", "ConsigneeZipCode", "ConsigneeContactName",
    "ConsigneePhone", "ShipperShipmentIdNumber", "TruckNumber", "TrailerNumber", "EnvirocareHazardCheck",
    "Block10Name", "Block10Title", "Block10Date", "SignOrigName", "SignOrigAddressLine1", "SignOrigAddressLine2",
    "SignOrigCity", "SignOrigState", "SignOrigZipCode", "SignOrigPhone"};

const QString kDotRowsSql = QStringLiteral(
    "SELECT DOTKey, DotDescription, Label, TransportationIndex, PhysicalForm, ChemicalForm, LSA_SCO_Class,"
    " WeightAndVolume, IdentificationNumber, WasteDescription, ModelNumber, DotDescriptionRTF"
    " FROM tblDOTDescriptions WHERE ManifestKey = ? ORDER BY SortOrder, IdentificationNumber");

// The nuclides of the manifest's containers that stand on a DOT line, at container and at
// waste-description level, duplicates kept; a container superseded by a decayed copy is left out.
const QString kNuclideRowsSql = QStringLiteral(
    "SELECT p.DOTKey, n.NuclideName, n.ActivityCi AS TotalActivity"
    " FROM (tblWastePackages p INNER JOIN tblDOTDescriptions d ON d.DOTKey = p.DOTKey)"
    " INNER JOIN tblPackageNuclides n ON n.PackageKey = p.PackageKey"
    " WHERE p.ManifestKey = ? AND p.DecayedPackage IS NULL"
    " UNION ALL"
    " SELECT p.DOTKey, n.NuclideName, n.ActivityCi"
    " FROM ((tblWastePackages p INNER JOIN tblDOTDescriptions d ON d.DOTKey = p.DOTKey)"
    " INNER JOIN tblPackageWasteDescriptions w ON w.PackageKey = p.PackageKey)"
    " INNER JOIN tblWasteDescriptionNuclides n ON n.WasteDescKey = w.WasteDescKey"
    " WHERE p.ManifestKey = ? AND p.DecayedPackage IS NULL"
    " ORDER BY NuclideName");

// The start of every description cell: Arial 7.5 point, bold.
const QString kDescriptionHeader = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}}\\viewkind4"
    "\\uc1\\pard\\lang1033\\f0\\fs15\\b ");

const QString kBlock20GoesOn = QStringLiteral("(Continued on the page headed \"%1\")").arg(clsManifest540::kBlock20ContinuedHeading);

const QString kActivityFormat = QStringLiteral("0.0000E+00");

// The text cells of a line that go on in the next rows when their text is too long for a
// row's cell; item 19 goes on with the model number after the identification number.
const QString kIdentificationCell = QStringLiteral("txtIdentificationNumber");
const QStringList kLineTextCells{"txtLabel", "txtTransportationIndex", "txtPhysicalAndChemicalForm", "txtLSA_SCO_Class",
                                  "txtWeightAndVolume", kIdentificationCell};

// The most characters of a description text that the rows of a line go on with: sixteen times
// the plain description a DOT description line holds. The rich text of a description is not
// held to a length, and each row's cell carries the whole of it, which a page lays out and
// carries no more than its ceiling of (TextCeiling): a longer text goes on in plain text to
// there, and the cut is marked.
constexpr qsizetype kMostDescriptionCharacters = 16 * 256;
// A plain description or waste description is read no further than this many characters that
// take room: far more than the rows go on with, each of which reads as at most one character and
// a line end as one of two, so the part printed and its mark are those of the whole text.
constexpr qsizetype kMostDescriptionCharactersRead = 4 * kMostDescriptionCharacters;

// Rows a page: page 1 and every later page, NRC-style layouts and site layouts.
constexpr int kNrcFirstPageRows = 8;
constexpr int kNrcLaterPageRows = 17;
constexpr int kSiteFirstPageRows = 6;
constexpr int kSiteLaterPageRows = 13;

const Value& manifestColumn(const RowArray& manifest, const char* name)
{
    return manifest.at(int(kManifestColumns.indexOf(QLatin1String(name))), 0);
}

// A Yes/No column; Null reads as No.
bool yes(const Value& value)
{
    if (value.isBoolean())
        return value.boolValue();
    return value.isNumber() && value.toDouble() != 0;
}

QString textOr(const Value& value, const QString& whenMissing = QString())
{
    return CStr(NzValue(value, whenMissing));
}

// A description text escaped, no longer than the rows may go on with (kMostDescriptionCharactersRead).
QString escapedDescription(const Value& value)
{
    if (value.isMissing())
        return {};
    const QString text = CStr(value);
    return RtfBuilder::escape(text.size() > kMostDescriptionCharactersRead
                                  ? FormCellText::HeldStart(text, kMostDescriptionCharactersRead)
                                  : text);
}

// One nuclide row's activity converted to the unit and rounded by its format, as it is summed.
double roundedActivity(const Value& activityCi, const QString& unit)
{
    const Value converted = ConvertUnits(QStringLiteral("CI"), unit, NzValue(activityCi, 0.0));
    return CDbl(Format(converted, kActivityFormat));
}

bool curieParenthesis()
{
    return objOptions && objOptions->CurieParenthesis540();
}

}

void clsManifest540::Configure(const ManifestFormSettings& settings, const ManifestFormFamily& family, Report& layout)
{
    blnShowProgress = family.showProgress;
    blnUseDflt = family.consignee == ManifestFormFamily::Consignee::SiteDefaultChoice && settings.blnUseDefaultConsignee;
    lngManifestKey = settings.lngManifestKey;
    int541Pages = settings.int541Pages;
    int542Pages = settings.int542Pages;
    intAdditionalPages = settings.intAddPages;
    intUseFacility = settings.intUseFacility;
    rptCurrent = &layout;
    strManType = ManTypeOf(settings, family);
}

ReportControl& clsManifest540::control(const QString& name) const
{
    return rptCurrent->control(name);
}

ReportControl& clsManifest540::detailControl(const QString& name) const
{
    return rptCurrent->section(QStringLiteral("Detail")).control(name);
}

void clsManifest540::setText(const QString& controlName, const QString& text)
{
    control(controlName).setText(text);
}

void clsManifest540::setField(const QString& fieldName, const Value& value)
{
    rptCurrent->field(fieldName).value = value;
}

const Value& clsManifest540::dot(int column) const
{
    return m_dotRows.at(column, m_dotIndex);
}

void clsManifest540::DataInitialize()
{
    if (!rptCurrent || lngManifestKey == 0) {
        // Nothing is read and no control changes, but the blank rows still need the cells
        // of the layout's family.
        readTypeInfo(false);
        return;
    }
    for (const char* name : {"datManifestKey", "PageNum", "tmpLSA_SCO_Class", "DotDescription", "Label",
                             "TransportationIndex", "WeightAndVolume", "IdentificationNumber"})
        rptCurrent->addField(QString::fromLatin1(name));

    const RowArray manifest = QueryRows(
        QStringLiteral("SELECT %1 FROM tblManifests WHERE ManifestKey = ?").arg(kManifestColumns.join(QLatin1Char(','))),
        {lngManifestKey});
    if (!manifest.isDimensioned())
        RaiseNoCurrentRecord();
    setField(QStringLiteral("datManifestKey"), lngManifestKey);
    fillHeader(manifest);

    m_textCells.emplace(rptCurrent->section(QStringLiteral("Detail")), kLineTextCells);
    m_dotRows = QueryRows(kDotRowsSql, {lngManifestKey});
    m_dotIndex = -1;
    // A shipment's nuclide rows run to hundreds of thousands: each is added to its line as it is
    // read, none kept.
    m_nuclidesByDot.clear();
    ForEachQueriedRow(kNuclideRowsSql, {lngManifestKey, lngManifestKey}, [this](const RowArray& row) {
        const Value& dotKey = row.at(NucDotKey, 0);
        if (dotKey.isMissing())
            return;
        LineNuclides& line = m_nuclidesByDot[dotKey.longValue()];
        line.any = true;
        const QString name = textOr(row.at(NucName, 0));
        if (!line.names.contains(name, Qt::CaseSensitive))
            line.names.append(name);
        line.totalMBq += roundedActivity(row.at(NucTotalActivity, 0), QStringLiteral("MBQ"));
        line.totalMCi += roundedActivity(row.at(NucTotalActivity, 0), QStringLiteral("MCI"));
    });

    setField(QStringLiteral("PageNum"), 1);
    m_newPagePending = false;
    m_dotLinesDone = false;
    m_rowsOnPage = 0;
}

void clsManifest540::fillHeader(const RowArray& manifest)
{
    const auto column = [&manifest](const char* name) -> const Value& { return manifestColumn(manifest, name); };
    for (const auto& [box, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"txtGenEmergencyContactPhone", "GenEmergencyContactPhone"}, {"txtGenEmergencyContact", "GenEmergencyContact"},
             {"txtEPAManifestNumber", "EPAManifestNumber"}, {"txtShipmentNumber", "ShipmentNumber"},
             {"txtGenContact", "GenContact"}, {"txtCarrierContactName", "CarrierContactName"}, {"txtGenType", "GenType"},
             {"txtGenContactPhone", "GenContactPhone"}, {"txtCarrierEPAId", "CarrierEPAId"},
             {"txtCarrierPhone", "CarrierPhone"}, {"txtManifestNumber", "ManifestNumber"},
             {"txtManifestNumber2", "ManifestNumber"}})
        setText(QLatin1String(box), textOr(column(name)));
    const QString na = QStringLiteral("NA");
    setText(QStringLiteral("txtPermitNumber"), textOr(column("PermitNumber"), na));
    setText(QStringLiteral("txtShipperShipmentIdNumber"), textOr(column("ShipperShipmentIdNumber"), na));
    setText(QStringLiteral("txtShippingDate"), Format(column("ShippingDate"), QStringLiteral("MM/DD/YYYY")));
    const bool exclusiveUse = yes(column("ExclusiveUse"));
    control(QStringLiteral("chkExclUseYes")).setValue(exclusiveUse);
    control(QStringLiteral("chkExclUseNo")).setValue(!exclusiveUse);

    readTypeInfo(yes(column("EnvirocareHazardCheck")));

    // Block 10 carries a signature only on the layouts of these two styles.
    if (m_typeInfo.EnvirocareStyle || m_typeInfo.EnergySolutionsStyle) {
        const bool signedBy = !column("Block10Name").isNull();
        if (signedBy) {
            setText(QStringLiteral("txtBlock10Name"),
                    CStr(column("Block10Name")) + QStringLiteral("\r\nSee consignee block below"));
            setText(QStringLiteral("txtBlock10Title"), textOr(column("Block10Title")));
            setText(QStringLiteral("txtBlock10Date"), textOr(column("Block10Date")));
            setText(QStringLiteral("txtAuthSigFooter"),
                    FormatAddressBlock(column("SignOrigName"), column("SignOrigAddressLine1"), column("SignOrigAddressLine2"),
                                       column("SignOrigCity"), column("SignOrigState"), column("SignOrigZipCode"))
                        + QStringLiteral("\r\n") + textOr(column("SignOrigPhone")));
        }
        control(QStringLiteral("lblSigned")).setVisible(signedBy);
    }
    if (m_typeInfo.ATGStyle || m_typeInfo.GTSStyle || m_typeInfo.RACEStyle) {
        setText(QStringLiteral("txtTruckNumber"), textOr(column("TruckNumber")));
        setText(QStringLiteral("txtTrailerNumber"), textOr(column("TrailerNumber")));
    }

    // Item 3 counts the packages, the containers Form 541 lists, however many DOT lines
    // describe them.
    setText(QStringLiteral("txtTotalPkgs"), QString::number(ManifestPackages::Count(lngManifestKey)));

    const bool epaManifest = yes(column("EPAManifest"));
    control(QStringLiteral("chkEPAManifestYes")).setValue(epaManifest);
    control(QStringLiteral("chkEPAManifestNo")).setValue(!epaManifest);
    setText(QStringLiteral("txtShipperNameAndFacility"),
            FormatAddressBlock(column("GenName"), column("GenAddressLine1"), column("GenAddressLine2"), column("GenCity"),
                               column("GenState"), column("GenZipCode")));

    const QString genType = textOr(column("GenType"));
    const bool otherType = genType != QLatin1String("C") && genType != QLatin1String("P");
    control(QStringLiteral("chkCollector")).setValue(genType == QLatin1String("C"));
    control(QStringLiteral("chkProcessor")).setValue(genType == QLatin1String("P"));
    control(QStringLiteral("chkGenType")).setValue(otherType);
    control(QStringLiteral("txtGenType")).setVisible(otherType);

    setText(QStringLiteral("txtCarrierNameAndAddress"),
            FormatAddressBlock(column("CarrierName"), column("CarrierAddressLine1"), column("CarrierAddressLine2"),
                               column("CarrierCity"), column("CarrierState"), column("CarrierZipCode")));
    const auto pagesText = [](int pages) { return pages < 1 ? QStringLiteral("None") : QString::number(pages); };
    setText(QStringLiteral("txt541Pages"), pagesText(int541Pages));
    setText(QStringLiteral("txt542Pages"), pagesText(int542Pages));
    setText(QStringLiteral("txtAddPages"), pagesText(intAdditionalPages));

    fillConsignee(manifest);

    control(QStringLiteral("lblPermitTitle")).setCaption(m_typeInfo.PermitTitle);
    control(QStringLiteral("lblManifestTitle1")).setCaption(m_typeInfo.ManifestTitle);
    control(QStringLiteral("lblManifestTitle2")).setCaption(m_typeInfo.ManifestTitle);
    if (strManType != QLatin1String("NRC") && !m_typeInfo.CertificationRtf.isEmpty())
        fillBlock20(m_typeInfo.CertificationRtf);
}

// Item 20 shows the type's text in smaller type where it needs more room than the box has, and
// says where the rest of a text too long even for the smallest type goes on.
void clsManifest540::fillBlock20(const QString& text)
{
    ReportControl& box = control(QStringLiteral("rtfBlock20Text"));
    const FormRichText::Fitted fitted = FormRichText::Fit(text, box.rect().size(), box.twipFont(), kBlock20GoesOn);
    box.setText(fitted.shown);
    m_block20Rest = fitted.rest;
}

void clsManifest540::fillConsignee(const RowArray& manifest)
{
    const auto column = [&manifest](const char* name) -> const Value& { return manifestColumn(manifest, name); };
    if (!m_typeInfo.Facility1NameAndAddress.isEmpty() && blnUseDflt) {
        const ManifestTypeInfo& t = m_typeInfo;
        const auto [address, contact, phone] = intUseFacility == 2
            ? std::tie(t.Facility2NameAndAddress, t.Facility2Contact, t.Facility2Phone)
            : intUseFacility == 3 ? std::tie(t.Facility3NameAndAddress, t.Facility3Contact, t.Facility3Phone)
                                  : std::tie(t.Facility1NameAndAddress, t.Facility1Contact, t.Facility1Phone);
        setText(QStringLiteral("txtConsigneeNameAndAddress"), address);
        setText(QStringLiteral("txtConsigneeContactName"), contact);
        setText(QStringLiteral("txtConsigneePhone"), phone);
        return;
    }
    setText(QStringLiteral("txtConsigneeNameAndAddress"),
            FormatAddressBlock(column("ConsigneeName"), column("ConsigneeAddressLine1"), column("ConsigneeAddressLine2"),
                               column("ConsigneeCity"), column("ConsigneeState"), column("ConsigneeZipCode")));
    setText(QStringLiteral("txtConsigneeContactName"), textOr(column("ConsigneeContactName")));
    setText(QStringLiteral("txtConsigneePhone"), textOr(column("ConsigneePhone")));
}

void clsManifest540::readTypeInfo(bool hazardCheck)
{
    m_typeInfo = GetManifestTypeInfo(strManType, hazardCheck);
    m_nucsPerRow = m_typeInfo.SiteLayout ? 8 : 12;
}

int clsManifest540::CollectDotNuclides(qint64 dotKey)
{
    m_lineNuclides = m_nuclidesByDot.value(dotKey);
    return m_lineNuclides.any ? int(m_lineNuclides.names.size()) : 0;
}

void clsManifest540::ReportStart()
{
    if (blnShowProgress)
        m_progBar = std::make_unique<clsProgBar>();
    SetManifestFormMargins(*rptCurrent);
}

void clsManifest540::ReportEnd()
{
    m_progBar.reset();
}

void clsManifest540::PageStart()
{
    rptCurrent->setOrientation(Orientation::Landscape);
}

void clsManifest540::FetchData(bool& eof)
{
    eof = false;
    m_continuationRow = false;
    if (m_newPagePending) {
        // The same line again, as the main row of the next page. A description that fits its
        // rows starts again; one cut into several rows goes on where the page ended, as the
        // other texts that went on do.
        if (!m_descriptionSliced) {
            m_descriptionStarted = false;
            m_descriptionDone = false;
        }
        ReportField& pageNum = rptCurrent->field(QStringLiteral("PageNum"));
        pageNum.value = pageNum.value.longValue() + 1;
        m_newPagePending = false;
        return;
    }
    m_descriptionStarted = false;
    m_descriptionDone = false;
    m_descriptionSliced = false;
    m_linePrinted = false;
    m_textCells->clear();
    if (m_dotLinesDone) {
        eof = true;
        return;
    }
    if (m_dotRows.isDimensioned() && ++m_dotIndex < m_dotRows.rowCount()) {
        const QString na = QStringLiteral("NA");
        setField(QStringLiteral("tmpLSA_SCO_Class"), textOr(dot(DotLsaScoClass), na));
        setField(QStringLiteral("Label"), textOr(dot(DotLabel), na));
        setField(QStringLiteral("TransportationIndex"), textOr(dot(DotTransportationIndex), na));
        setField(QStringLiteral("WeightAndVolume"), dot(DotWeightAndVolume));
        setField(QStringLiteral("IdentificationNumber"), dot(DotIdentificationNumber));
        m_nucsLeft = CollectDotNuclides(dot(DotKey).longValue());
        m_nucStart = m_nucsLeft > 0 ? 0 : -1;
        if (blnShowProgress && m_progBar) {
            m_progBar->setUpdateBar(double(m_dotIndex + 1) / m_dotRows.rowCount() * 100);
            m_progBar->setUpdateMsg(QStringLiteral("Preparing form 540"));
        }
        return;
    }
    // The closing record: blank rows to the end of the last page.
    m_dotLinesDone = true;
}

int clsManifest540::rowLimit() const
{
    const bool firstPage = rptCurrent->pageNumber() == 1;
    if (m_typeInfo.NRCLayout)
        return firstPage ? kNrcFirstPageRows : kNrcLaterPageRows;
    return firstPage ? kSiteFirstPageRows : kSiteLaterPageRows;
}

void clsManifest540::DetailFormat()
{
    using Action = Report::LayoutAction;
    detailControl(QStringLiteral("txtPhysicalAndChemicalForm")).setText(QString());
    for (int n = 1; n <= m_nucsPerRow; ++n)
        detailControl(QStringLiteral("lblNuc%1").arg(n)).setCaption(QString());
    ++m_rowsOnPage;

    if (m_dotLinesDone) {
        if (m_rowsOnPage == 1)
            rptCurrent->addTocEntry(QString());
        if (m_rowsOnPage <= rowLimit()) {
            DetailVisible(false);
            rptCurrent->setLayoutAction(Action::PrintAndStay);
        } else {
            rptCurrent->setLayoutAction(Action::SkipAndFetch);
        }
        return;
    }
    if (m_rowsOnPage > rowLimit()) {
        m_rowsOnPage = 0;
        m_newPagePending = true;
        rptCurrent->setLayoutAction(Action::SkipAndFetch);
        return;
    }

    fillDescriptionCell();

    if (m_continuationRow) {
        DetailVisible(false);
        m_textCells->showWaiting();
    } else {
        DetailVisible(true);
        showTextCells();
        rptCurrent->addTocEntry(textOr(dot(DotIdentificationNumber)));
        fillLineTotals();
    }

    bool stay = false;
    if (m_nucsLeft > 0) {
        fillNuclideNames();
        if (m_nucsLeft > 0) {
            m_nucStart += m_nucsPerRow;
            stay = true;
        } else {
            m_nucStart = -1;
        }
    }
    stay = stay || !m_descriptionDone || m_textCells->anyWaiting();
    if (stay) {
        rptCurrent->setLayoutAction(Action::PrintAndStay);
        m_continuationRow = true;
    }
}

// Item 11 of the line's rows on a page: the DOT description with the waste description on
// the first row, or, when both do not fit, the DOT description alone and the waste description
// from the row after it. A text taller than the cell goes on in the cell of the next rows, cut
// at its lines.
void clsManifest540::fillDescriptionCell()
{
    ReportControl& cell = detailControl(QStringLiteral("rtfDotDescription"));
    cell.setText(QString());
    cell.clearShownSlice();
    if (!m_descriptionStarted) {
        m_descriptionStarted = true;
        DescriptionParts parts = descriptionParts();
        m_descriptionParts = std::move(parts.texts);
        m_descriptionFitsWhole = parts.fitsWhole;
        m_descriptionPart = 0;
        m_descriptionTop = 0;
    }
    if (m_descriptionFitsWhole && m_descriptionPart == 0) {
        // Measured to fit while the parts were chosen: shown whole on this row, not laid out again.
        cell.setText(m_descriptionParts.constFirst());
        m_descriptionPart = 1;
    } else if (m_descriptionPart < m_descriptionParts.size()) {
        const QString& part = m_descriptionParts.at(m_descriptionPart);
        cell.setText(part);
        // A part is laid out once, on its first row, for all the rows that show it.
        if (m_descriptionTop == 0)
            m_descriptionLayout = RichTextLayoutCache::wholeLayoutOf(part, cell.rect().width(), cell.twipFont());
        const RichTextLayout& layout = *m_descriptionLayout;
        const int height = layout.heightTwips();
        if (m_descriptionTop > 0 || height > cell.rect().height()) {
            const int shown = layout.sliceHeight(m_descriptionTop, cell.rect().height(), true);
            cell.setShownSlice(m_descriptionTop, shown);
            m_descriptionTop += shown;
            m_descriptionSliced = true;
        }
        if (m_descriptionTop == 0 || m_descriptionTop >= height) {
            ++m_descriptionPart;
            m_descriptionTop = 0;
        }
    }
    m_descriptionDone = m_descriptionPart >= m_descriptionParts.size();
}

// The texts of the description cell, each to start on a row of its own. Texts from the record
// are escaped, so a brace or backslash in them prints as itself.
clsManifest540::DescriptionParts clsManifest540::descriptionParts() const
{
    const Value& description = dot(DotDescriptionText);
    const Value& waste = dot(DotWasteDescription);
    if (description.isNull() && waste.isNull())
        return {{QStringLiteral("NA")}};
    // A stored description that is not RTF reads as plain text, built as when none is stored.
    const Value& storedValue = dot(DotDescriptionRtf);
    const QString stored = storedValue.isMissing() ? QString() : CStr(storedValue);
    const bool hasStored = RtfReader::isRtf(stored);
    QString content;
    if (hasStored) {
        // The waste description goes before the closing paragraph mark, or before the
        // document's last closing brace when another writer left no paragraph mark.
        qsizetype end = stored.lastIndexOf(QLatin1String("\\par }"));
        if (end < 0)
            end = stored.lastIndexOf(QLatin1Char('}'));
        content = (end < 0 ? stored : stored.left(end)) + QLatin1Char(' ') + escapedDescription(waste) + QLatin1Char('}');
    } else {
        content = kDescriptionHeader + escapedDescription(description);
        if (!waste.isNull())
            content += QLatin1Char(' ') + escapedDescription(waste);
        content += QStringLiteral("\\b0 }");
    }
    const ReportControl& cell = detailControl(QStringLiteral("rtfDotDescription"));
    if (FormRichText::Fits(content, cell.rect().size(), cell.twipFont()))
        return {{content}, true};
    // The stored document prints as it stands.
    QStringList parts{hasStored ? stored : kDescriptionHeader + escapedDescription(description) + QStringLiteral("\\b0}")};
    if (!waste.isNull())
        parts << kDescriptionHeader + escapedDescription(waste) + QStringLiteral("\\b}");
    for (QString& part : parts) {
        if (part.size() <= kMostDescriptionCharacters)
            continue;
        // Read whole, laid out no further than its first lines: the cut comes before the layout.
        const QString plain = RichTextLayout::linesDownTo(part, cell.rect().width(), cell.twipFont(), 0).plainText();
        if (plain.size() > kMostDescriptionCharacters)
            part = kDescriptionHeader + RtfBuilder::escape(WholeCharacters::leftClusters(plain, kMostDescriptionCharacters)) + QStringLiteral("\\u8230?\\b0}");
    }
    return {parts};
}

// The line's first row shows its text cells from their starts; what a cell has no room for goes
// on in the next rows, and the model number follows in item 19 under the identification number.
// Repeated on a new page, the row goes on with the texts that went on.
void clsManifest540::showTextCells()
{
    QString form;
    if (!dot(DotPhysicalForm).isNull())
        form = CStr(dot(DotPhysicalForm)) + QLatin1Char(' ');
    if (!dot(DotChemicalForm).isNull())
        form += (m_typeInfo.EnvirocareStyle ? QStringLiteral("/ ") : QString()) + CStr(dot(DotChemicalForm));
    detailControl(QStringLiteral("txtPhysicalAndChemicalForm")).setText(form);
    m_textCells->showFirstRow(m_linePrinted);
    if (!m_linePrinted && !dot(DotModelNumber).isNull())
        m_textCells->queue(kIdentificationCell, CStr(dot(DotModelNumber)));
    m_linePrinted = true;
}

void clsManifest540::fillNuclideNames()
{
    for (int i = m_nucStart; i < m_nucStart + m_nucsPerRow; ++i) {
        if (i >= m_lineNuclides.names.size()) {
            m_nucsLeft = 0;
            return;
        }
        detailControl(QStringLiteral("lblNuc%1").arg(i - m_nucStart + 1)).setCaption(m_lineNuclides.names.at(i));
        if (--m_nucsLeft == 0)
            return;
    }
}

// Item 16: each nuclide row converted and rounded by its format before it is summed.
void clsManifest540::fillLineTotals()
{
    const bool siteLayout = m_typeInfo.SiteLayout;
    if (!m_lineNuclides.any) {
        if (siteLayout) {
            detailControl(QStringLiteral("txtTotalActivityMBQ")).setText(QString());
            detailControl(QStringLiteral("txtTotalActivityMCI")).setText(QString());
        } else {
            detailControl(QStringLiteral("txtTotalActivity")).setText(QString());
        }
        return;
    }
    const double totalMBq = m_lineNuclides.totalMBq;
    const double totalMCi = m_lineNuclides.totalMCi;
    const QString mbq = Format(totalMBq, kActivityFormat);
    if (siteLayout) {
        const QString mci = Format(totalMCi, kActivityFormat);
        detailControl(QStringLiteral("txtTotalActivityMBQ")).setText(mbq);
        detailControl(QStringLiteral("txtTotalActivityMCI")).setText(curieParenthesis() ? QStringLiteral("(%1)").arg(mci) : mci);
    } else if (curieParenthesis()) {
        const Value curies = ConvertUnits(QStringLiteral("MCI"), QStringLiteral("CI"), totalMCi);
        detailControl(QStringLiteral("txtTotalActivity"))
            .setText(mbq + QStringLiteral("\r\n(") + Format(curies, QStringLiteral("0.000E+00")) + QStringLiteral(" Ci)"));
    } else {
        detailControl(QStringLiteral("txtTotalActivity")).setText(mbq);
    }
}

void clsManifest540::DetailVisible(bool visible)
{
    ReportControl& description = detailControl(QStringLiteral("rtfDotDescription"));
    description.setVisible(!description.text().isEmpty() || visible);
    for (const char* name : {"txtLabel", "txtTransportationIndex", "txtPhysicalAndChemicalForm", "txtLSA_SCO_Class",
                             "txtWeightAndVolume", "txtIdentificationNumber"})
        detailControl(QLatin1String(name)).setVisible(visible);
    if (m_typeInfo.SiteLayout) {
        detailControl(QStringLiteral("txtTotalActivityMBQ")).setVisible(visible);
        detailControl(QStringLiteral("txtTotalActivityMCI")).setVisible(visible);
    } else {
        detailControl(QStringLiteral("txtTotalActivity")).setVisible(visible);
    }
}

void clsManifest540::ManifestKeyHeaderFormat()
{
    ShowSectionOnItsPages(*rptCurrent, QStringLiteral("ManifestKeyHeader"), true);
}

void clsManifest540::PageNumHeaderFormat()
{
    ShowSectionOnItsPages(*rptCurrent, QStringLiteral("PageNumHeader"), false);
}

void clsManifest540::PageNumFooterFormat()
{
    ShowSectionOnItsPages(*rptCurrent, QStringLiteral("PageNumFooter"), true);
}

void clsManifest540::ManifestKeyFooterFormat()
{
    ShowSectionOnItsPages(*rptCurrent, QStringLiteral("ManifestKeyFooter"), false);
}
