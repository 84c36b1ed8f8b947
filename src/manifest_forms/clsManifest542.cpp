#include "manifest_forms/clsManifest542.h"

#include "core/Database.h"
#include "core/QueriedRows.h"
#include "core/NameFormatting.h"
#include "core/UnitConversion.h"
#include "core/ValueHelpers.h"
#include "manifest_forms/ContinuedCells.h"
#include "manifest_forms/Form541Support.h"
#include "manifest_forms/ManifestFormFamily.h"
#include "manifest_forms/ManifestFormSettings.h"
#include "platform/report/Report.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

namespace {

// Columns of the generator-line rows, in query order.
enum LineColumn {
    LineGenNumber, LineGenName, LineGenPermitNumber, LineGenContactPhone, LineGenAddressLine1, LineGenAddressLine2,
    LineGenCity, LineGenState, LineGenZipCode, LinePreprocessedVolumeM3, LineWasteCode, LineOriginatingStateOrCompact,
    LineF542GenKey, LineGenKey, LineGenSouthCarolinaPermit, LineWeight, LineMaximumPackageRadiationLevel,
    LineWasteDescription
};
enum ReceivedColumn { ReceivedLineKey, ReceivedManifestId, ReceivedShippingDate };
enum Form542NuclideColumn {
    F542NucGenKey, F542NucName, F542NucActivityCi, F542NucWeight, F542NucWeightUnit, F542NucLowerLimit
};
enum VolumeColumn { VolumeGenKey, VolumeFt3, VolumeGtr85, VolumePackageFt3 };
enum WasteCodeColumn { WasteCodeGenKey, WasteCodeName, WasteCodeDescription };

// A Form 542 line whose generator row is missing still prints, under "N/A".
const QString kLineRowsSql = QStringLiteral(
    "SELECT g.GenNumber, g.GenName, g.GenPermitNumber, g.GenContactPhone, g.GenAddressLine1, g.GenAddressLine2,"
    " g.GenCity, g.GenState, g.GenZipCode, l.PreprocessedVolumeM3, l.WasteCode, l.OriginatingStateOrCompact,"
    " l.F542GenKey, l.GenKey, g.GenSouthCarolinaPermit, l.Weight, l.MaximumPackageRadiationLevel, l.WasteDescription"
    " FROM tbl542Generators l LEFT JOIN tblGenerators g ON g.GenKey = l.GenKey"
    " WHERE l.ManifestKey = ? ORDER BY g.GenName, l.F542GenKey");

const QString kReceivedRowsSql = QStringLiteral(
    "SELECT m.F542GenKey, m.ManifestId, m.ShippingDate"
    " FROM tbl542Manifests m INNER JOIN tbl542Generators l ON l.F542GenKey = m.F542GenKey"
    " WHERE l.ManifestKey = ? ORDER BY m.F542ManKey");

// The nuclides of the manifest's containers by generator: those of a waste description under
// its own generator, the container's under the container's, and those of a waste description
// without a generator under the container's. A container superseded by a decayed copy is left
// out, so item 11 counts each container once.
const QString kGeneratorNuclideRowsSql = QStringLiteral(
    "SELECT w.GenKey, n.NuclideName, n.ActivityCi, n.Weight, n.WeightUnit, n.LowerLimitOfDetection"
    " FROM (tblWasteDescriptionNuclides n INNER JOIN tblPackageWasteDescriptions w ON w.WasteDescKey = n.WasteDescKey)"
    " INNER JOIN tblWastePackages p ON p.PackageKey = w.PackageKey"
    " WHERE p.ManifestKey = ? AND p.DecayedPackage IS NULL"
    " UNION ALL"
    " SELECT p.GenKey, n.NuclideName, n.ActivityCi, n.Weight, n.WeightUnit, n.LowerLimitOfDetection"
    " FROM tblPackageNuclides n INNER JOIN tblWastePackages p ON p.PackageKey = n.PackageKey"
    " WHERE p.ManifestKey = ? AND p.DecayedPackage IS NULL"
    " UNION ALL"
    " SELECT p.GenKey, n.NuclideName, n.ActivityCi, n.Weight, n.WeightUnit, n.LowerLimitOfDetection"
    " FROM (tblWasteDescriptionNuclides n INNER JOIN tblPackageWasteDescriptions w ON w.WasteDescKey = n.WasteDescKey)"
    " INNER JOIN tblWastePackages p ON p.PackageKey = w.PackageKey"
    " WHERE p.ManifestKey = ? AND p.DecayedPackage IS NULL AND w.GenKey IS NULL");

// The waste volumes of the manifest's waste descriptions by generator, with what Form 541 needs
// to state the same net volume: a volume above 85% of the container is the container's.
const QString kVolumeRowsSql = QStringLiteral(
    "SELECT p.GenKey, w.WasteVolumeFt3, w.WasteVolumeGtr85, p.PackageVolume"
    " FROM tblPackageWasteDescriptions w INNER JOIN tblWastePackages p ON p.PackageKey = w.PackageKey"
    " WHERE p.ManifestKey = ? AND p.DecayedPackage IS NULL AND w.GenKey IS NULL"
    " UNION ALL"
    " SELECT w.GenKey, w.WasteVolumeFt3, w.WasteVolumeGtr85, p.PackageVolume"
    " FROM tblPackageWasteDescriptions w INNER JOIN tblWastePackages p ON p.PackageKey = w.PackageKey"
    " WHERE p.ManifestKey = ? AND p.DecayedPackage IS NULL");

// The first waste descriptor code of each waste description, under the generator of its
// waste; a waste description whose generator row is missing matches no line.
const QString kWasteCodeRowsSql = QStringLiteral(
    "SELECT DISTINCT CASE WHEN w.GenKey IS NULL THEN p.GenKey ELSE wg.GenKey END AS GenKey,"
    " c.CodeName, c.CodeDescription"
    " FROM (((tblPackageWasteDescriptions w INNER JOIN tblWastePackages p ON p.PackageKey = w.PackageKey)"
    " INNER JOIN tblGenerators pg ON pg.GenKey = p.GenKey)"
    " INNER JOIN tblCodes c ON c.CodeKey = w.WasteDesc1Code)"
    " LEFT JOIN tblGenerators wg ON wg.GenKey = w.GenKey"
    " WHERE p.ManifestKey = ? AND p.DecayedPackage IS NULL"
    " ORDER BY c.CodeDescription, c.CodeName");

// The record's fields, in the order they are added. datGenKey keys the totals of items 11A to
// 11D, which count each generator once; datF542GenKey the item 11E total, which is each line's
// own weight.
const QStringList kLineFieldNames{
    "datGenKey", "datF542GenKey", "datManifestKey", "datBlock4", "datBlock5", "datBlock6", "datBlock7m3",
    "datBlock7ft3", "datBlock9", "datBlock10", "datBlock11Akg", "datBlock11Alb", "datBlock11B", "datBlock11Cmbq",
    "datBlock11Cmci", "datBlock11Dm3", "datBlock11Dft3", "datBlock11E", "datBlock11F", "datManGenName",
    "datManGenNumber", "datShippingDate", "datManifestNumber"};

// The item 11 fields the closing record zeroes; 11F keeps the last line's value.
const QStringList kClosingZeroFields{"datBlock11Akg", "datBlock11Alb", "datBlock11B", "datBlock11Cmbq",
                                     "datBlock11Cmci", "datBlock11Dm3", "datBlock11Dft3", "datBlock11E"};

const QString kExponentFormat = QStringLiteral("0.0000E+00");
const QString kVolumeFormat = QStringLiteral("0.0000");
const QString kLineBreak = QStringLiteral("\r\n");

// The text cells of a line that go on in its next rows when their text is too long for a
// row's cell: items 5 and 6, the generator's name and address.
const QStringList kGeneratorTextCells{"txtBlock5", "txtBlock6"};

constexpr qint16 kFirstPageRows = 7;
constexpr qint16 kLaterPageRows = 9;
constexpr int kManifestCaptions = 5;

// The number shown by the text of the format, as the form sums it.
double asPrinted(const Value& value, const QString& format)
{
    return CDbl(Format(value, format));
}

bool isMissingOrEmpty(const Value& value)
{
    return value.isMissing() || (value.isString() && value.stringValue().isEmpty());
}

QString textOrEmpty(const Value& value)
{
    return value.isMissing() ? QString() : CStr(value);
}

// A yes/no column; Null reads as No.
bool isYes(const Value& value)
{
    if (value.isBoolean())
        return value.boolValue();
    return value.isNumber() && value.toDouble() != 0;
}

// Item 5: name, permit number and telephone, a Null part left out with its line break.
QString generatorBlock(const Value& name, const Value& permit, const Value& phone)
{
    QString text;
    if (!name.isNull())
        text += CStr(name) + kLineBreak;
    if (!permit.isNull())
        text += CStr(permit) + kLineBreak;
    if (!phone.isNull())
        text += CStr(phone);
    return text;
}

}

void clsManifest542::Configure(const ManifestFormSettings& settings, const ManifestFormFamily& family, Report& layout)
{
    blnShowProgress = family.showProgress;
    strProgMsg = settings.blnPageCount ? QStringLiteral("Counting number of 542 pages") : family.preparingText;
    lngManifestKey = settings.lngManifestKey;
    rptCurrent = &layout;
    strManType = ManTypeOf(settings, family);
    m_activities = settings.printedActivities ? settings.printedActivities : std::make_shared<PrintedActivities>();
}

ReportControl& clsManifest542::detailControl(const QString& name) const
{
    return rptCurrent->section(QStringLiteral("Detail")).control(name);
}

void clsManifest542::setField(const QString& name, const Value& value)
{
    rptCurrent->field(name).value = value;
}

const Value& clsManifest542::line(int column) const
{
    return m_lineRows.at(column, m_lineIndex);
}

void clsManifest542::DataInitialize()
{
    // Without a manifest nothing is read, but the blank rows still hide the cells of the
    // layout's own style.
    m_typeInfo = GetManifestTypeInfo(strManType, false);
    if (!rptCurrent || lngManifestKey == 0)
        return;
    if (strProgMsg.isEmpty())
        strProgMsg = QStringLiteral("Preparing Form 542");
    for (const QString& name : kLineFieldNames)
        rptCurrent->addField(name);
    m_textCells.emplace(rptCurrent->section(QStringLiteral("Detail")), kGeneratorTextCells);
    readHeader();

    m_lineRows = QueryRows(kLineRowsSql, {lngManifestKey});
    m_lineIndex = -1;
    m_receivedRows = QueryRows(kReceivedRowsSql, {lngManifestKey});
    rptCurrent->control(QStringLiteral("lblManifestTitle1")).setCaption(m_typeInfo.ManifestTitle);
    rptCurrent->control(QStringLiteral("lblManifestTitle2")).setCaption(m_typeInfo.ManifestTitle);
    m_wasteCodeRows = m_typeInfo.SiteWasteCodes ? QueryRows(kWasteCodeRowsSql, {lngManifestKey}) : RowArray();
    // A shipment's nuclide rows run to hundreds of thousands: each is added to its generator's
    // sums as it is read, none kept.
    m_block11ByGenerator.clear();
    const auto addTo = [this](const Value& genKey) -> Block11Sums* {
        return genKey.isMissing() ? nullptr : &m_block11ByGenerator[genKey.longValue()];
    };
    ForEachQueriedRow(kGeneratorNuclideRowsSql, {lngManifestKey, lngManifestKey, lngManifestKey}, [&](const RowArray& row) {
        if (Block11Sums* sums = addTo(row.at(F542NucGenKey, 0)))
            sums->addNuclide(row, *m_activities);
    });
    const RowArray volumeRows = QueryRows(kVolumeRowsSql, {lngManifestKey, lngManifestKey});
    for (int row = 0; row < volumeRows.rowCount(); ++row)
        if (Block11Sums* sums = addTo(volumeRows.at(VolumeGenKey, row)))
            sums->addVolume(volumeRows, row);
    m_receivedByLine = RowsByKey(m_receivedRows, ReceivedLineKey);
    m_wasteCodesByGenerator = RowsByKey(m_wasteCodeRows, WasteCodeGenKey);

    rptCurrent->addField(QStringLiteral("PageNum"), 1);
    setField(QStringLiteral("datManifestKey"), lngManifestKey);
    m_rowsOnPage = 0;
    m_finished = false;
    m_newPagePending = false;
}

// Item 1, the manifest number and the shipping date; "NA" for a missing value, empty when
// the manifest row itself is missing.
void clsManifest542::readHeader()
{
    const RowArray manifest = QueryRows(
        QStringLiteral("SELECT GenName, GenNumber, ShippingDate, ManifestNumber, PermitNumber FROM tblManifests"
                       " WHERE ManifestKey = ?"),
        {lngManifestKey});
    const auto header = [&manifest](int column) -> Value {
        if (!manifest.isDimensioned())
            return QString();
        const Value& value = manifest.at(column, 0);
        return isMissingOrEmpty(value) ? Value(QStringLiteral("NA")) : value;
    };
    setField(QStringLiteral("datManGenName"), header(0));
    setField(QStringLiteral("datManGenNumber"), header(m_typeInfo.BarnwellStyle ? 4 : 1));
    setField(QStringLiteral("datShippingDate"), header(2));
    setField(QStringLiteral("datManifestNumber"), header(3));
}

void clsManifest542::ReportStart()
{
    if (blnShowProgress)
        m_progBar = std::make_unique<clsProgBar>();
    rptCurrent->setPaperSize(PaperSize::Legal);
    rptCurrent->setOrientation(Orientation::Landscape);
    Margins& margins = rptCurrent->margins();
    margins.top = 576;
    margins.bottom = 576;
    margins.left = 720;
    margins.right = 720;
}

void clsManifest542::ReportEnd()
{
    m_progBar.reset();
}

void clsManifest542::FetchData(bool& eof)
{
    eof = false;
    if (m_newPagePending) {
        // The same line again, at the top of the next page.
        ReportField& pageNum = rptCurrent->field(QStringLiteral("PageNum"));
        pageNum.value = pageNum.value.longValue() + 1;
        m_newPagePending = false;
        return;
    }
    if (m_finished) {
        eof = true;
        return;
    }
    if (!m_lineRows.isDimensioned()) {
        m_finished = true;
        return;
    }
    m_continuation = false;
    if (++m_lineIndex >= m_lineRows.rowCount()) {
        // The closing record: blank rows to the end of the last page.
        for (const QString& name : kClosingZeroFields)
            setField(name, 0);
        m_finished = true;
        return;
    }
    fillLineRecord();
}

void clsManifest542::fillLineRecord()
{
    if (blnShowProgress && m_progBar) {
        m_progBar->setUpdateBar(100.0 * (m_lineIndex + 1) / m_lineRows.rowCount());
        m_progBar->setUpdateMsg(strProgMsg);
    }
    const Value& genKey = line(LineGenKey);
    setField(QStringLiteral("datGenKey"), genKey);
    setField(QStringLiteral("datF542GenKey"), line(LineF542GenKey));
    const Value& id = line(m_typeInfo.SCPermitGeneratorIds ? LineGenSouthCarolinaPermit : LineGenNumber);
    setField(QStringLiteral("datBlock4"), isMissingOrEmpty(id) ? Value(QStringLiteral("N/A")) : id);
    setField(QStringLiteral("datBlock5"),
             generatorBlock(line(LineGenName), line(LineGenPermitNumber), line(LineGenContactPhone)));
    setField(QStringLiteral("datBlock6"),
             FormatAddressBlock(Value::null(), line(LineGenAddressLine1), line(LineGenAddressLine2), line(LineGenCity),
                                line(LineGenState), line(LineGenZipCode)));
    const Value& volumeM3 = line(LinePreprocessedVolumeM3);
    setField(QStringLiteral("datBlock7m3"), Format(volumeM3, kVolumeFormat));
    setField(QStringLiteral("datBlock7ft3"),
             Format(ConvertUnits(QStringLiteral("M3"), QStringLiteral("FT3"), volumeM3), kVolumeFormat));
    setField(QStringLiteral("datBlock9"), line(LineWasteCode));
    setField(QStringLiteral("datBlock10"), line(LineOriginatingStateOrCompact));
    const Value& weight = line(LineWeight);
    setField(QStringLiteral("datBlock11E"), m_typeInfo.EnvirocareStyle || m_typeInfo.EnergySolutionsStyle
                                                ? ConvertUnits(QStringLiteral("LBS"), QStringLiteral("TONS"), weight)
                                                : NzValue(weight, 0));
    setField(QStringLiteral("datBlock11F"), Format(NzValue(line(LineMaximumPackageRadiationLevel), 0), kExponentFormat));
    ComputeGeneratorBlock11(genKey);

    m_lineReceived = m_receivedByLine.rowsOf(line(LineF542GenKey));
    m_receivedLeft = int(m_lineReceived.size());
    m_nextReceived = m_receivedLeft > 0 ? 0 : -1;
    m_lineWasteCodes = m_wasteCodesByGenerator.rowsOf(genKey);
    m_wasteCodesLeft = int(m_lineWasteCodes.size());
    m_nextWasteCode = m_wasteCodesLeft > 0 ? 0 : -1;
}

// Adds a nuclide row of the generator by the terms Form 541 adds for it: weights as stored,
// activities as printed. The sums stay exact; the form rounds each once, where it prints it,
// so that the totals of all pages state Form 541's totals.
void clsManifest542::Block11Sums::addNuclide(const RowArray& rows, PrintedActivities& activities)
{
    const QString name = textOrEmpty(rows.at(F542NucName, 0));
    const QString unit = textOrEmpty(rows.at(F542NucWeightUnit, 0));
    QString weightText = textOrEmpty(rows.at(F542NucWeight, 0));
    if (weightText.startsWith(QLatin1Char('<')))
        weightText.remove(0, 1);
    const double weight = Val(weightText);
    if ((name.startsWith(QLatin1String("U-")) || name.startsWith(QLatin1String("Th"))) && unit == QLatin1String("kgs"))
        sourceKg += weight;
    if ((name == QLatin1String("U-233") || name == QLatin1String("U-235") || name.startsWith(QLatin1String("Pu")))
        && unit == QLatin1String("gms"))
        snmG += weight;
    if (!isYes(rows.at(F542NucLowerLimit, 0))) {
        const ActivityTerms terms = activities.of(rows.at(F542NucActivityCi, 0));
        activityMBq += terms.mbq;
        activityMCi += terms.mci;
    }
}

// Adds a waste description's volume as Form 541 adds it to the net volume: each unit's term
// rounded to the form's decimals.
void clsManifest542::Block11Sums::addVolume(const RowArray& rows, int row)
{
    const Value& ft3 = isYes(rows.at(VolumeGtr85, row)) ? rows.at(VolumePackageFt3, row) : rows.at(VolumeFt3, row);
    if (isMissingOrEmpty(ft3))
        return;
    volumeFt3 += asPrinted(ft3, kVolumeFormat);
    volumeM3 += asPrinted(ConvertUnits(QStringLiteral("FT3"), QStringLiteral("M3"), ft3), kVolumeFormat);
}

// Items 11A to 11D of the line's generator, from all its waste on the manifest, whichever of
// its lines prints them. The layout formats each.
void clsManifest542::ComputeGeneratorBlock11(const Value& genKey)
{
    const Block11Sums sums = genKey.isMissing() ? Block11Sums() : m_block11ByGenerator.value(genKey.longValue());
    setField(QStringLiteral("datBlock11Akg"), sums.sourceKg);
    setField(QStringLiteral("datBlock11Alb"), CDbl(ConvertUnits(QStringLiteral("KGS"), QStringLiteral("LBS"), sums.sourceKg)));
    setField(QStringLiteral("datBlock11B"), sums.snmG);
    setField(QStringLiteral("datBlock11Cmbq"), sums.activityMBq);
    setField(QStringLiteral("datBlock11Cmci"), sums.activityMCi);
    setField(QStringLiteral("datBlock11Dm3"), sums.volumeM3);
    setField(QStringLiteral("datBlock11Dft3"), sums.volumeFt3);
}

void clsManifest542::DetailFormat()
{
    using Action = Report::LayoutAction;
    for (int n = 1; n <= kManifestCaptions; ++n)
        detailControl(QStringLiteral("lblManifest%1").arg(n)).setCaption(QString());
    ++m_rowsOnPage;
    const bool fits = m_rowsOnPage <= (rptCurrent->pageNumber() == 1 ? kFirstPageRows : kLaterPageRows);

    if (m_finished) {
        if (m_rowsOnPage == 1)
            rptCurrent->addTocEntry(QString());
        if (fits) {
            SetBlockFieldsVisible(false);
            rptCurrent->setLayoutAction(Action::PrintAndStay);
        } else {
            rptCurrent->setLayoutAction(Action::SkipAndFetch);
        }
        return;
    }
    if (!fits) {
        m_rowsOnPage = 0;
        m_newPagePending = true;
        rptCurrent->setLayoutAction(Action::SkipAndFetch);
        return;
    }

    const bool disposalSite = m_typeInfo.SiteWasteCodes;
    if (!m_continuation) {
        rptCurrent->addTocEntry(textOrEmpty(line(LineGenName)));
        SetBlockFieldsVisible(true);
        m_textCells->clear();
        for (const QString& name : kGeneratorTextCells)
            m_textCells->show(name, detailControl(name).text());
    } else {
        SetBlockFieldsVisible(false);
        m_textCells->showWaiting();
        if (disposalSite && m_wasteCodesLeft > 0) {
            detailControl(QStringLiteral("txtBlock4")).setVisible(true);
            detailControl(QStringLiteral("txtBlock6a")).setVisible(true);
        }
    }
    const bool listsCode = disposalSite && m_wasteCodesLeft > 0;
    if (listsCode)
        listNextWasteCode(!m_continuation);
    if (disposalSite)
        detailControl(QStringLiteral("txtBlock6a")).setText(textOrEmpty(line(LineWasteDescription)));
    if (m_continuation && m_rowsOnPage == 1)
        nameContinuedLine(listsCode);
    if (m_receivedLeft > 0)
        ListGeneratorManifests();
    if (m_receivedLeft > 0 || m_wasteCodesLeft > 0 || m_textCells->anyWaiting()) {
        m_continuation = true;
        rptCurrent->setLayoutAction(Action::PrintAndStay);
    }
}

// The next waste code under the generator identification: after it on the line's first
// row, alone on a continuation row.
void clsManifest542::listNextWasteCode(bool firstRowOfLine)
{
    ReportControl& block4 = detailControl(QStringLiteral("txtBlock4"));
    const QString code = textOrEmpty(m_wasteCodeRows.at(WasteCodeName, m_lineWasteCodes.at(m_nextWasteCode)));
    block4.setText(firstRowOfLine ? block4.text() + kLineBreak + code : code);
    --m_wasteCodesLeft;
    m_nextWasteCode = m_wasteCodesLeft > 0 ? m_nextWasteCode + 1 : -1;
}

// The row that carries a line onto a new page names its generator in item 4, above the waste
// code the row lists.
void clsManifest542::nameContinuedLine(bool listsCode)
{
    ReportControl& block4 = detailControl(QStringLiteral("txtBlock4"));
    const QString name = ContinuedRecordName(textOrEmpty(rptCurrent->field(QStringLiteral("datBlock4")).value));
    block4.setText(listsCode ? name + kLineBreak + block4.text() : name);
    block4.setVisible(true);
}

// Item 8: the next received manifests, five a row as "ID (date)", or on disposal-site
// styles two a row, each as the ID over its "Received:" date.
void clsManifest542::ListGeneratorManifests()
{
    const bool twoCaptions = m_typeInfo.SiteWasteCodes;
    int caption = 1;
    while (m_receivedLeft > 0 && caption + (twoCaptions ? 1 : 0) <= kManifestCaptions) {
        const int row = m_lineReceived.at(m_nextReceived);
        const QString id = textOrEmpty(m_receivedRows.at(ReceivedManifestId, row));
        const QString date = Format(m_receivedRows.at(ReceivedShippingDate, row), QStringLiteral("MM/DD/YYYY"));
        if (twoCaptions) {
            detailControl(QStringLiteral("lblManifest%1").arg(caption++)).setCaption(id);
            detailControl(QStringLiteral("lblManifest%1").arg(caption++)).setCaption(QStringLiteral("    Received: ") + date);
        } else {
            detailControl(QStringLiteral("lblManifest%1").arg(caption++))
                .setCaption(id + QStringLiteral(" (") + date + QLatin1Char(')'));
        }
        --m_receivedLeft;
        ++m_nextReceived;
    }
    if (m_receivedLeft == 0)
        m_nextReceived = -1;
}

void clsManifest542::SetBlockFieldsVisible(bool visible)
{
    QStringList names{"txtBlock4", "txtBlock5", "txtBlock6"};
    if (m_typeInfo.SiteLayout) {
        if (m_typeInfo.SiteWasteCodes)
            names << "txtBlock6a" << "txtBlock11E" << "txtBlock11F";
        names << "txtBlock7ft3" << "txtBlock11Alb" << "txtBlock11Cmci" << "txtBlock11Dft3";
    }
    names << "txtBlock7m3" << "txtBlock9" << "txtBlock10" << "txtBlock11Akg" << "txtBlock11B" << "txtBlock11Cmbq"
          << "txtBlock11Dm3";
    for (const QString& name : names)
        detailControl(name).setVisible(visible);
}

void clsManifest542::showOnFirstPage(const QString& sectionName, bool firstPage)
{
    rptCurrent->section(sectionName).setVisible((rptCurrent->pageNumber() == 1) == firstPage);
}

void clsManifest542::ManifestKeyHeaderFormat()
{
    showOnFirstPage(QStringLiteral("ManifestKeyHeader"), true);
}

void clsManifest542::PageNumHeaderFormat()
{
    showOnFirstPage(QStringLiteral("PageNumHeader"), false);
}

void clsManifest542::PageNumFooterFormat()
{
    showOnFirstPage(QStringLiteral("PageNumFooter"), true);
}

void clsManifest542::ManifestKeyFooterFormat()
{
    showOnFirstPage(QStringLiteral("ManifestKeyFooter"), false);
}
