/*
 * Supplies the data of Form 541 to the report engine, one waste container after another. Configure
 * and DataInitialize set the options, the layout's captions and formats, the record's fields and
 * the list of containers; each FetchData call then starts a new page, builds the next container's
 * record, or leads to the end of the data. buildContainerRecord gathers a container's waste
 * descriptions and nuclides from a batch held in m_details, writes converted and formatted values
 * into the fields and adds them to the shipment totals. The container totals restart with each
 * container, while the shipment totals run on until the next DataInitialize.
 */
#include "manifest_forms/clsManifest541.h"

#include "core/ArrayHelpers.h"
#include "core/CodeLookup.h"
#include "core/Database.h"
#include "core/NameFormatting.h"
#include "core/UnitConversion.h"
#include "manifest_forms/Form541Support.h"
#include "manifest_forms/ManifestFormFamily.h"
#include "manifest_forms/ManifestPackages.h"
#include "manifest_forms/ManifestFormSettings.h"
#include "platform/report/Report.h"
#include "platform/value/ValueConvert.h"

namespace {

using Form541::flagSet;
using Form541::isBlank;
using Form541::kCrLf;
using Form541::kFormActivityFormat;
using Form541::numberOf;
using Form541::printedCuries;
using Form541::textOf;


// A container whose generator row is missing still prints, with an empty identification.
const QString kPackageRowsSql = QStringLiteral(
    "SELECT p.ManifestKey, p.PackageKey, p.PackageNumber, g.GenNumber, p.PackageWeight, p.PackageVolume,"
    " p.PackageTypeCode, p.RadLevelAtSurface, p.SurfaceContamination, p.BetaGamma, p.FormClass, p.GenKey,"
    " p.Overpack, p.HICInfo, p.Barnwell1ACode, p.PackageSerialNumber, p.EnvirocareCode, p.GTS1ACode, p.GTS2ACode,"
    " p.ATG1ACode, p.ATG2ACode, p.RACE1ACode, p.RACE2ACode"
    " FROM tblWastePackages p LEFT JOIN tblGenerators g ON g.GenKey = p.GenKey"
    " WHERE %1 ORDER BY p.PackageNumber").arg(QLatin1String(ManifestPackages::kListedCondition));

// The waste descriptions and nuclides of a batch of the containers, whose keys stand for %1.
const QString kWasteDescRowsSql = QStringLiteral(
    "SELECT w.PackageKey, w.WasteDescKey, w.WasteDesc1Code, w.WasteDesc2Code, w.WasteDesc3Code,"
    " w.BarnwellCode2AG, w.BarnwellCode2AH, w.BarnwellCode2AI, w.BarnwellCode2AJ, w.BarnwellCode2AK,"
    " w.BarnwellCode2AL, w.WasteVolumeFt3, w.WasteVolumeGtr85, w.WasteWeightLbs, w.SorptionCode,"
    " w.SolidificationCode, w.SolidificationStabilizer, w.ChemicalForm, w.ChelatingAgent,"
    " w.ChelatingAgentPercentage, w.MediaVendorAndBrandName, w.GenKey, g.GenNumber,"
    " c1.CodeName, c2.CodeName, c3.CodeName, c1.CodeDescription, c2.CodeDescription, c3.CodeDescription,"
    " cs.CodeName, cs.CodeDescription, cd.CodeName, cd.CodeDescription"
    " FROM tblPackageWasteDescriptions w INNER JOIN tblWastePackages p ON p.PackageKey = w.PackageKey"
    " LEFT JOIN tblGenerators g ON g.GenKey = w.GenKey"
    " LEFT JOIN tblCodes c1 ON c1.CodeKey = w.WasteDesc1Code"
    " LEFT JOIN tblCodes c2 ON c2.CodeKey = w.WasteDesc2Code"
    " LEFT JOIN tblCodes c3 ON c3.CodeKey = w.WasteDesc3Code"
    " LEFT JOIN tblCodes cs ON cs.CodeKey = w.SorptionCode"
    " LEFT JOIN tblCodes cd ON cd.CodeKey = w.SolidificationCode"
    " WHERE p.PackageKey IN (%1) ORDER BY w.PackageKey, w.WasteDescKey");

// The rows of a batch come ordered by nuclide name, not by container, so RowsByKey has to sort out
// which rows belong to which container. The columns stand in the same order as in
// kWdNuclideRowsSql, because the rows of both queries are read through the same column constants.
const QString kPackageNuclideRowsSql = QStringLiteral(
    "SELECT n.PackageKey, n.NuclideName, n.ActivityCi, n.Weight, n.WeightUnit, n.LowerLimitOfDetection,"
    " n.Concentration_pCiGm"
    " FROM tblPackageNuclides n INNER JOIN tblWastePackages p ON p.PackageKey = n.PackageKey"
    " WHERE p.PackageKey IN (%1) ORDER BY n.NuclideName");

// WasteDescKey comes last so that the columns before it keep the positions they have in
// kPackageNuclideRowsSql. A new column shared by both queries has to go to the same place in each.
const QString kWdNuclideRowsSql = QStringLiteral(
    "SELECT w.PackageKey, n.NuclideName, n.ActivityCi, n.Weight, n.WeightUnit, n.LowerLimitOfDetection,"
    " n.Concentration_pCiGm, n.WasteDescKey"
    " FROM (tblWasteDescriptionNuclides n INNER JOIN tblPackageWasteDescriptions w ON w.WasteDescKey = n.WasteDescKey)"
    " INNER JOIN tblWastePackages p ON p.PackageKey = w.PackageKey"
    " WHERE p.PackageKey IN (%1) ORDER BY n.NuclideName");

// Containers whose waste descriptions and nuclides are read at once: one statement each (well
// under kValuesPerStatement keys), and a shipment of thousands of containers of dozens of
// nuclides each never has all its nuclide rows held.
constexpr int kContainersPerRead = 250;

// The record's fields, in the order they are added to the layout.
const QStringList kFieldNames{
    "datPkgVolumeFT3", "datPkgWeightLB", "datPkgWeightTON", "datPkgVolumeM3", "datPkgWeightKG",
    "datWdVolumeFT3", "datWdWeightLB", "datWdWeightTON", "datWdVolumeM3", "datWdWeightKG",
    "datAllNucActMCI", "datH3ActMCI", "datH3LLDMCI", "datC14ActMCI", "datC14LLDMCI", "datTc99ActMCI",
    "datTc99LLDMCI", "datI129ActMCI", "datI129LLDMCI",
    "datAllNucActMBQ", "datH3ActMBQ", "datH3LLDMBQ", "datC14ActMBQ", "datC14LLDMBQ", "datTc99ActMBQ",
    "datTc99LLDMBQ", "datI129ActMBQ", "datI129LLDMBQ",
    "PageNum", "datManifestKey", "datPackageKey", "datPkgId", "datContDesc",
    "datRadLevelAtSurfaceSV", "datRadLevelAtSurfaceREM",
    "datSurfaceContaminationMBQ", "datSurfaceContaminationDPM", "datBetaGammaMBQ", "datBetaGammaDPM",
    "datFormClass", "datU233Weight", "datU233Count", "datU235Weight", "datU235Count", "datPuWeight", "datPuCount",
    "datSNM", "datSourceKG", "datSourceLB", "datSourceTON"};

// The sums that addWasteDescriptionSums builds up. They are set to zero for each container, since
// addToField adds to whatever a field already holds.
const QStringList kWdFields{"datWdVolumeFT3", "datWdWeightLB", "datWdWeightTON", "datWdVolumeM3", "datWdWeightKG"};

// SumPackageNuclides sets these to zero before it adds up a container's nuclides. A new nuclide
// total must be listed here as well as in kFieldNames, or it would carry the previous container's
// amount along.
const QStringList kNuclideTotalFields{
    "datU233Weight", "datU233Count", "datU235Weight", "datU235Count", "datPuWeight", "datPuCount", "datSNM",
    "datAllNucActMBQ", "datAllNucActMCI", "datH3ActMBQ", "datH3LLDMBQ", "datC14ActMBQ", "datC14LLDMBQ",
    "datTc99ActMBQ", "datTc99LLDMBQ", "datI129ActMBQ", "datI129LLDMBQ", "datSourceKG", "datSourceLB", "datSourceTON",
    "datH3ActMCI", "datH3LLDMCI", "datC14ActMCI", "datC14LLDMCI", "datTc99ActMCI", "datTc99LLDMCI", "datI129ActMCI",
    "datI129LLDMCI"};

// The nuclides whose activity the form shows apart, by the field name part they use.
const QList<std::pair<QString, QString>> kSeparateNuclides{
    {"H-3", "H3"}, {"C-14", "C14"}, {"Tc-99", "Tc99"}, {"I-129", "I129"}};

// The text cells of a container's rows that go on in its next rows when their text is too
// long for a row's cell: the identification and description of the container, and items 11,
// 13 and 14 of a waste description, which hand the identification column its generator.
const QStringList kContainerTextCells{"txtPkgId", "txtContDesc", "txtWasteDesc", "txtMedia", "txtChemDesc"};

// Codes that print by their name; any other prints its list prefix and description.
const QStringList kGts1A{"C", "SR", "DI", "SI", "D", "G", "M", "T", "LI", "OI", "O"};
const QStringList kGts2A{"B", "E", "R", "PR", "O"};
const QStringList kAtg1A{"NT/VR", "NT/SC", "NT/DC", "NT/DCY", "NT/PT", "NT/SR", "NT/STB", "NT/FL", "NT/SAB",
                         "T/SFG", "T/BPU", "T/VIT"};
const QStringList kAtg2A{"BSC", "ECU", "USE", "DOE", "RTG", "O", "NDV", "TBD", "WCS", "FR"};
const QStringList kRace1A{"SC", "B", "I", "BS", "DE", "DS", "O"};
const QStringList kRace2A{"RG", "S", "R", "REL", "O", "EOU", "WCS", "BAR", "USE"};

// Builds the number format for a count of decimals.
QString decimalsFormat(qint16 precision)
{
    // A precision of 2 gives "0.00"; zero or a negative precision gives "0", without a decimal
    // point.
    return precision < 1 ? QStringLiteral("0") : QStringLiteral("0.") + QString(precision, QLatin1Char('0'));
}

// Contamination in MBq per 100 cm2 in the activities' exponent form: four fixed decimals
// would print every value below about 3,000 DPM as zero.
Value contaminationMBq(const Value& stored)
{
    // A stored "N/A" is text and is handed back before the conversion; a blank value prints "NP"
    // instead, so the two cases stay distinct on the form.
    if (stored.isString() && stored.stringValue() == QLatin1String("N/A"))
        return QStringLiteral("N/A");
    // Converting DPM to DPM leaves the unit alone and serves to bring the stored value into its
    // printed form with the argument 4. The result can be text that begins with "<", which is
    // handled below.
    const Value dpm = ConvertUnits(QStringLiteral("DPM"), QStringLiteral("DPM"), stored, 4);
    if (isBlank(dpm))
        return QStringLiteral("NP");
    // The "<" has to come off before CDbl can read the number, and goes back in front of the
    // converted result. A value of "<2200" is converted as 2200 and printed as "<" followed by its
    // MBq figure.
    QString digits = CStr(dpm);
    const bool belowLimit = digits.startsWith(QLatin1Char('<'));
    if (belowLimit)
        digits.remove(0, 1);
    const Value mbq = ConvertUnits(QStringLiteral("DPM"), QStringLiteral("MBQ"), CDbl(digits));
    return (belowLimit ? QStringLiteral("<") : QString()) + FormatSignificant(mbq, 4);
}

// Treats "N/A" and blank as contaminationMBq does, but returns the DPM value as converted, with a
// leading "<" still in place, since no further arithmetic is done on it.
Value contaminationDpm(const Value& stored)
{
    if (stored.isString() && stored.stringValue() == QLatin1String("N/A"))
        return QStringLiteral("N/A");
    const Value dpm = ConvertUnits(QStringLiteral("DPM"), QStringLiteral("DPM"), stored, 4);
    return isBlank(dpm) ? Value(QStringLiteral("NP")) : dpm;
}

}

// Takes over the run's settings and the layout. It has to run before DataInitialize, which reads
// the precisions, the manifest type and the gross or net choice set here.
void clsManifest541::Configure(const ManifestFormSettings& settings, const ManifestFormFamily& family, Report& layout)
{
    blnShowProgress = family.showProgress;
    lngManifestKey = settings.lngManifestKey;
    intVolPrecision = settings.intVolPrecision;
    intWgtPrecision = settings.intWgtPrecision;
    strGrossOrNet = settings.strGrossOrNet.isEmpty() ? QStringLiteral("GROSS") : settings.strGrossOrNet;
    strProgMsg = settings.blnPageCount ? QStringLiteral("Counting number of 541 pages") : family.preparingText;
    rptCurrent = &layout;
    strManType = ManTypeOf(settings, family);
    // Uses the activities object handed in with the settings, or creates one for this form alone.
    // AddNuclideToTotals dereferences the pointer without a test, so it must not be left null.
    m_activities = settings.printedActivities ? settings.printedActivities : std::make_shared<PrintedActivities>();
}

// Rows look up the same few dozen controls thousands of times: each is found once.
ReportControl& clsManifest541::control(const QString& name) const
{
    // The index operator adds a null pointer for a name not yet seen, and the reference lets the
    // lookup below fill that same slot. The next call with this name then skips the search in the
    // layout.
    ReportControl*& found = m_controls[name];
    if (!found)
        found = &rptCurrent->control(name);
    return *found;
}

// Returns a reference into the report's record, so assigning to the result changes the field
// itself.
Value& clsManifest541::field(const QString& name) const
{
    return rptCurrent->field(name).value;
}

// Adds to the field's present content, so the field must have been set to zero for the container
// first, through kWdFields or kNuclideTotalFields.
void clsManifest541::addToField(const QString& name, double amount)
{
    Value& value = field(name);
    value = numberOf(value) + amount;
}

// Reads a column of the current container. It is valid only while lngPkgIndex points at a row: not
// before the first FetchData, when it is -1, and not after the last container, when it equals the
// row count.
const Value& clsManifest541::package(int column) const
{
    return m_packageRows.at(column, lngPkgIndex);
}

// Prepares a run. The type record is read before the controls because it decides which of them the
// layout has, and the fields are added before values are put into them.
void clsManifest541::DataInitialize()
{
    // The cached identifications depend on the manifest type and on whether the shipper is a
    // collector, both of which this method sets anew, so the texts of an earlier run can't be
    // kept.
    m_generatorIds.clear();
    if (strGrossOrNet.isEmpty())
        strGrossOrNet = QStringLiteral("GROSS");
    if (!rptCurrent || lngManifestKey == 0)
        return;
    m_typeInfo = GetManifestTypeInfo(strManType, false);
    if (strProgMsg.isEmpty())
        strProgMsg = QStringLiteral("Preparing Form 541");
    m_wgtFormat = decimalsFormat(intWgtPrecision);
    m_volFormat = decimalsFormat(intVolPrecision);
    control(QStringLiteral("lblManifestTitle1")).setCaption(m_typeInfo.ManifestTitle);
    control(QStringLiteral("lblManifestTitle2")).setCaption(m_typeInfo.ManifestTitle);

    const bool site = m_typeInfo.SiteLayout;
    // The unit ends both the control's name and the field's name: with tons, txtManifestWeightTON
    // is bound to datWdWeightTON.
    const QString customaryWeight = weighsInTons() ? QStringLiteral("TON") : QStringLiteral("LB");
    // In net mode the total controls are bound to the sums of the waste descriptions, the datWd
    // fields, in place of the binding they have in the layout. The controls for cubic feet and for
    // pounds or tons are touched only on site layouts; the metric ones are bound in both cases.
    if (netMode()) {
        if (site) {
            control(QStringLiteral("txtManifestVolumeFT3")).setDataField(QStringLiteral("datWdVolumeFT3"));
            control(QStringLiteral("txtManifestWeight") + customaryWeight)
                .setDataField(QStringLiteral("datWdWeight") + customaryWeight);
        }
        control(QStringLiteral("txtManifestVolumeM3")).setDataField(QStringLiteral("datWdVolumeM3"));
        control(QStringLiteral("txtManifestWeightKG")).setDataField(QStringLiteral("datWdWeightKG"));
    }
    if (site) {
        control(QStringLiteral("txtManifestVolumeFT3")).setOutputFormat(m_volFormat);
        control(QStringLiteral("txtManifestWeight") + customaryWeight).setOutputFormat(m_wgtFormat);
    }
    control(QStringLiteral("txtManifestVolumeM3")).setOutputFormat(m_volFormat);
    control(QStringLiteral("txtManifestWeightKG")).setOutputFormat(m_wgtFormat);

    // The fields have to exist in the record before field() is used on them, which begins with the
    // page number just below.
    for (const QString& name : kFieldNames)
        rptCurrent->addField(name);
    field(QStringLiteral("PageNum")) = 1;
    field(QStringLiteral("datManifestKey")) = lngManifestKey;

    // Shipment totals gather amounts over the containers of the run and are therefore cleared
    // here, not in buildContainerRecord, which clears only the totals of a container.
    for (double* total : {&dblShipActMBq, &dblShipActMCi, &dblShipSnmG, &dblShipSourceKg, &dblShipVolFt3,
                          &dblShipVolM3, &dblShipWgtKg, &dblShipWgtLb, &dblShipWgtTon, &dblShipGramWeight})
        *total = 0;
    // FetchData raises the index before it uses it, so -1 makes the first container row 0.
    lngPkgIndex = -1;
    intRowsOnPage = 0;
    blnNewPagePending = false;
    m_packagesDone = false;
    blnTotalsRowPending = false;

    const RowArray manifest = QueryRows(
        QStringLiteral("SELECT ManifestNumber, GenName, GenType, ShipperShipmentIdNumber, RadiationLevelsInMilliSv"
                       " FROM tblManifests WHERE ManifestKey = ?"),
        {lngManifestKey});
    if (manifest.isDimensioned()) {
        const QString number = textOf(manifest.at(0, 0));
        control(QStringLiteral("lblManifestNumber1")).setCaption(number);
        control(QStringLiteral("lblManifestNumber2")).setCaption(number);
        const auto naIfBlank = [](const Value& value) { return isBlank(value) ? QStringLiteral("NA") : CStr(value); };
        control(QStringLiteral("lblShipperName")).setCaption(naIfBlank(manifest.at(1, 0)));
        control(QStringLiteral("lblShipperIdNumber")).setCaption(naIfBlank(manifest.at(3, 0)));
        // Chooses between MSV and USV for the surface radiation level on layouts that are not site
        // layouts; see fillDoseAndContamination.
        blnMilliSv = flagSet(manifest.at(4, 0));
        const QString genType = textOf(manifest.at(2, 0));
        // For these shipper types readGeneratorIdText adds the generator's state on a line below
        // its number or permit.
        blnCollectorShipper = QStringList{"C", "P", "CO", "PR"}.contains(genType);
    }
    m_textCells.emplace(rptCurrent->section(QStringLiteral("Detail")), kContainerTextCells);
    m_packageRows = QueryRows(kPackageRowsSql, {lngManifestKey});
    // Drops the batch of an earlier run. Waste descriptions and nuclides are read only when
    // buildContainerRecord reaches a container outside the batch held.
    m_details = ContainerDetails();
}

// Reads the waste descriptions and nuclides of the batch of containers that begins with the
// container row, in place of the batch before.
void clsManifest541::readDetailsFrom(int packageRow)
{
    // The old batch is released before the queries run, so that two batches are not held at the
    // same time.
    m_details = ContainerDetails();
    m_details.firstPackage = packageRow;
    // endPackage is one past the last container of the batch. With 620 containers the batches
    // cover rows 0 to 249, 250 to 499 and 500 to 619, the last one cut short by the row count.
    m_details.endPackage = qMin(packageRow + kContainersPerRead, m_packageRows.rowCount());
    QList<Value> keys;
    for (int row = m_details.firstPackage; row < m_details.endPackage; ++row)
        keys << m_packageRows.at(PkgKey, row);
    m_details.wasteDescs = QueryRowsForKeys(kWasteDescRowsSql, keys);
    m_details.packageNuclides = QueryRowsForKeys(kPackageNuclideRowsSql, keys);
    m_details.wdNuclides = QueryRowsForKeys(kWdNuclideRowsSql, keys);
    // These indexes let each container pick its rows by key instead of searching the whole batch.
    // They belong to the row arrays just read and have to be rebuilt whenever those are replaced.
    m_details.wasteDescsByPackage = RowsByKey(m_details.wasteDescs, WdPackageKey);
    m_details.packageNuclidesByPackage = RowsByKey(m_details.packageNuclides, NuclidePackageKey);
    m_details.wdNuclidesByPackage = RowsByKey(m_details.wdNuclides, NuclidePackageKey);
}

void clsManifest541::ReportStart()
{
    // Without progress display the pointer stays null, which is why buildContainerRecord tests it
    // as well as the setting.
    if (blnShowProgress)
        m_progBar = std::make_unique<clsProgBar>();
    rptCurrent->setPaperSize(PaperSize::Legal);
    rptCurrent->setOrientation(Orientation::Landscape);
    Margins& margins = rptCurrent->margins();
    margins.bottom = 576;
    margins.left = 720;
    margins.right = 576;
    margins.top = 576;
}

// Removes the progress bar and frees the last batch, which would otherwise stay in memory as long
// as this object does.
void clsManifest541::ReportEnd()
{
    m_progBar.reset();
    m_details = ContainerDetails();
}

// Decides what the next record is, in a fixed order: a pending new page, the end of the data, then
// the next container. With three containers and no page breaks, calls 1 to 3 build containers 0 to
// 2, call 4 delivers the closing record and call 5 reports the end.
void clsManifest541::FetchData(bool& eof)
{
    eof = false;
    // A new page comes first and changes only the page number. The container index and the
    // container's fields stay as they are, so the current container is still the current one on
    // the new page.
    if (blnNewPagePending) {
        Value& pageNum = field(QStringLiteral("PageNum"));
        pageNum = pageNum.longValue() + 1;
        blnNewPagePending = false;
        return;
    }
    if (m_packagesDone) {
        eof = true;
        return;
    }
    // A manifest without containers still delivers one record, because eof stays false here and is
    // set only by the following call.
    if (!m_packageRows.isDimensioned()) {
        m_packagesDone = true;
        return;
    }
    ++lngPkgIndex;
    if (lngPkgIndex >= m_packageRows.rowCount()) {
        // The call after the last container leaves eof false, which gives the totals row a record
        // to print in. The row is asked for only on site and NRC layouts.
        blnTotalsRowPending = m_typeInfo.SiteLayout || m_typeInfo.NRCLayout;
        m_packagesDone = true;
        return;
    }
    buildContainerRecord(eof);
}

// Builds the record of the container at lngPkgIndex. The steps depend on each other: the details
// are read first, then counted and summed, and the weights and volumes are formatted before they
// go into the shipment totals. It must run once per container, since a second run would add its
// amounts to the shipment again.
void clsManifest541::buildContainerRecord(bool& eof)
{
    eof = false;
    for (double* accumulator : {&dblPkgActMBq, &dblPkgActMCi, &dblSubActMBq, &dblSubActMCi, &dblPkgSourceKg, &dblPkgGramWeight})
        *accumulator = 0;
    blnContinuationRow = false;
    m_containerClosed = false;
    blnSingleNuclideList = false;
    blnSnmPending = false;
    blnSourcePending = false;
    SetPackageFieldsVisible(true);
    if (blnShowProgress && m_progBar) {
        // The index counts from 0, so one is added: the first of four containers shows 25 percent
        // and the last shows 100. The cast to double keeps the division from dropping the
        // fraction.
        m_progBar->setUpdateBar(double(lngPkgIndex + 1) / m_packageRows.rowCount() * 100);
        m_progBar->setUpdateMsg(strProgMsg);
    }
    for (const QString& name : kWdFields)
        field(name) = 0;

    // Containers are visited in rising order, so each batch is read once, when its first container
    // comes up.
    if (lngPkgIndex < m_details.firstPackage || lngPkgIndex >= m_details.endPackage)
        readDetailsFrom(lngPkgIndex);
    const qint64 packageKey = package(PkgKey).longValue();
    // If the batch has no waste descriptions, aryPkgWasteDescs is not refilled and still holds an
    // earlier container's rows. Code that uses it has to go by lngWdCount first.
    lngWdCount = m_details.wasteDescs.isDimensioned() ? CollectPackageWasteDescs(packageKey) : 0;
    // An index of -1 stands for an empty list, here and for the container's nuclides below.
    lngWdIndex = lngWdCount == 0 ? -1 : 0;
    if (lngWdCount > 0 && netMode())
        addWasteDescriptionSums();

    // Both lists are emptied first because the collecting calls are skipped when the batch has no
    // such rows, and the previous container's nuclides would remain.
    aryPkgWdNuclides = RowArray();
    aryPkgNuclides = RowArray();
    lngPkgNucCount = m_details.packageNuclides.isDimensioned() ? CollectPackageNuclides(packageKey) : 0;
    lngPkgNucIndex = lngPkgNucCount == 0 ? -1 : 0;
    lngPkgWdNucCount = m_details.wdNuclides.isDimensioned() ? CollectPackageWdNuclides(packageKey) : 0;
    SumPackageNuclides();
    mergeWasteDescriptionNuclides();

    field(QStringLiteral("datPackageKey")) = package(PkgKey);
    field(QStringLiteral("datContDesc")) = BuildContainerDescription();
    // A container without a generator key is looked up under 0; if no generator has that key, the
    // text after the slash is empty.
    const qint64 genKey = package(PkgGenKey).isMissing() ? 0 : package(PkgGenKey).longValue();
    field(QStringLiteral("datPkgId")) = textOf(package(PkgNumber)) + QStringLiteral("/") + GetGeneratorIdText(genKey);

    const Value& volume = package(PkgVolume);
    const Value& weight = package(PkgWeight);
    // A value that is not there stays empty in the field instead of being formatted as a number.
    const auto formatted = [](const Value& value, const QString& format) {
        return value.isMissing() ? Value() : Value(Format(value, format));
    };
    const auto converted = [](const char* from, const char* to, const Value& value) {
        return ConvertUnits(QLatin1String(from), QLatin1String(to), value);
    };
    field(QStringLiteral("datPkgVolumeFT3")) = formatted(volume, m_volFormat);
    field(QStringLiteral("datPkgWeightLB")) = formatted(weight, m_wgtFormat);
    field(QStringLiteral("datPkgVolumeM3")) = formatted(converted("FT3", "M3", volume), m_volFormat);
    field(QStringLiteral("datPkgWeightKG")) = formatted(converted("LBS", "KGS", weight), m_wgtFormat);
    field(QStringLiteral("datPkgWeightTON")) = formatted(converted("LBS", "TONS", weight), m_wgtFormat);
    // The totals add the formatted values, not the stored ones, so that they agree with the
    // figures printed for the containers. With one decimal, two volumes of 7.46 print as 7.5 each
    // and add up to 15.0, not 14.9.
    dblShipVolFt3 += numberOf(field(QStringLiteral("datPkgVolumeFT3")));
    dblShipVolM3 += numberOf(field(QStringLiteral("datPkgVolumeM3")));
    dblShipWgtKg += numberOf(field(QStringLiteral("datPkgWeightKG")));
    dblShipWgtLb += numberOf(field(QStringLiteral("datPkgWeightLB")));
    dblShipWgtTon += numberOf(field(QStringLiteral("datPkgWeightTON")));

    fillDoseAndContamination();
    field(QStringLiteral("datFormClass")) =
        isBlank(package(PkgFormClass)) ? Value(QStringLiteral("NA")) : package(PkgFormClass);
}

// Site layouts get dose and contamination in both units, and there the SV field is in MSV whatever
// blnMilliSv says. Other layouts get the SV and MBq fields only. The field ending in REM holds the
// level in MR, the unit it is converted from.
void clsManifest541::fillDoseAndContamination()
{
    const Value& radLevel = package(PkgRadLevel);
    const auto dose = [&radLevel](const char* unit) {
        return ConvertUnits(QStringLiteral("MR"), QLatin1String(unit), radLevel, 4);
    };
    if (m_typeInfo.SiteLayout) {
        field(QStringLiteral("datRadLevelAtSurfaceSV")) = dose("MSV");
        field(QStringLiteral("datRadLevelAtSurfaceREM")) = dose("MR");
        field(QStringLiteral("datSurfaceContaminationDPM")) = contaminationDpm(package(PkgSurfaceContamination));
        field(QStringLiteral("datBetaGammaDPM")) = contaminationDpm(package(PkgBetaGamma));
    } else {
        field(QStringLiteral("datRadLevelAtSurfaceSV")) = dose(blnMilliSv ? "MSV" : "USV");
    }
    field(QStringLiteral("datSurfaceContaminationMBQ")) = contaminationMBq(package(PkgSurfaceContamination));
    field(QStringLiteral("datBetaGammaMBQ")) = contaminationMBq(package(PkgBetaGamma));
}

void clsManifest541::addWasteDescriptionSums()
{
    const auto add = [this](const char* name, const Value& term, const QString& format) {
        // Each term is rounded by its format before it is added, as the container totals are, and
        // a blank term adds nothing.
        if (!isBlank(term))
            addToField(QLatin1String(name), CDbl(Format(term, format)));
    };
    for (int row = 0; row < aryPkgWasteDescs.rowCount(); ++row) {
        // A description with this flag set counts with the volume of the whole container in place
        // of its own. If the container has 96 cubic feet and the description 80, the flag makes it
        // add 96.
        const Value volume = flagSet(aryPkgWasteDescs.at(WdVolumeGtr85, row)) ? package(PkgVolume)
                                                                              : aryPkgWasteDescs.at(WdVolumeFt3, row);
        const Value& weight = aryPkgWasteDescs.at(WdWeightLbs, row);
        add("datWdVolumeFT3", volume, m_volFormat);
        add("datWdVolumeM3", ConvertUnits(QStringLiteral("FT3"), QStringLiteral("M3"), volume), m_volFormat);
        add("datWdWeightLB", weight, m_wgtFormat);
        add("datWdWeightKG", ConvertUnits(QStringLiteral("LBS"), QStringLiteral("KGS"), weight), m_wgtFormat);
        add("datWdWeightTON", ConvertUnits(QStringLiteral("LBS"), QStringLiteral("TONS"), weight), m_wgtFormat);
    }
}

// Combines the two nuclide lists of a container when it has exactly one waste description, that
// description has nuclides, and its generator is the container's. In other cases the lists stay
// apart.
void clsManifest541::mergeWasteDescriptionNuclides()
{
    if (lngWdCount != 1 || lngPkgWdNucCount <= 0)
        return;
    // Row 0 may be read only because the test above made sure there is one description. A null
    // generator key on it counts as the container's own generator.
    const Value& wdGenKey = aryPkgWasteDescs.at(WdGenKey, 0);
    if (!wdGenKey.isNull() && !(wdGenKey == package(PkgGenKey)))
        return;
    joinWasteDescriptionNuclides();
    // The join puts one list behind the other, so the combined list has to be put in name order
    // again.
    SortArrayRows(aryPkgNuclides, NuclideNameColumn, true);
}

// The waste-description nuclides go after the container's own, in their order, as one list.
void clsManifest541::joinWasteDescriptionNuclides()
{
    if (!aryPkgNuclides.isDimensioned()) {
        aryPkgNuclides = aryPkgWdNuclides;
    } else {
        for (int row = 0; row < aryPkgWdNuclides.rowCount(); ++row) {
            const int target = aryPkgNuclides.appendRow();
            // Copying by column number works because both nuclide queries select their shared
            // columns in the same order.
            for (int column = 0; column < kNuclideColumns; ++column)
                aryPkgNuclides(column, target) = aryPkgWdNuclides.at(column, row);
        }
    }
    // The source list and its count are cleared together, so that the moved nuclides are not held
    // in both lists. The container's own count and index are set for the longer list.
    aryPkgWdNuclides = RowArray();
    lngPkgNucCount = aryPkgNuclides.rowCount();
    lngPkgNucIndex = 0;
    lngPkgWdNucCount = 0;
}

// Copies the container's rows out of the batch and returns their number. The copy lets later steps
// number the rows from 0 and, for nuclides, join and sort them without touching the batch that
// other containers use.
int clsManifest541::CollectPackageWasteDescs(qint64 packageKey)
{
    aryPkgWasteDescs = CopyRows(m_details.wasteDescs, m_details.wasteDescsByPackage.rowsOf(packageKey));
    return aryPkgWasteDescs.rowCount();
}

int clsManifest541::CollectPackageNuclides(qint64 packageKey)
{
    aryPkgNuclides = CopyRows(m_details.packageNuclides, m_details.packageNuclidesByPackage.rowsOf(packageKey));
    return aryPkgNuclides.rowCount();
}

int clsManifest541::CollectPackageWdNuclides(qint64 packageKey)
{
    aryPkgWdNuclides = CopyRows(m_details.wdNuclides, m_details.wdNuclidesByPackage.rowsOf(packageKey));
    return aryPkgWdNuclides.rowCount();
}

// Totals the nuclides of both lists for the container, then adds the results to the shipment. It
// needs both lists and their counts in place, and runs once per container because the shipment
// totals only grow.
void clsManifest541::SumPackageNuclides()
{
    for (const QString& name : kNuclideTotalFields)
        field(name) = 0.0;
    const auto addRows = [this](const RowArray& rows) {
        for (int row = 0; row < rows.rowCount(); ++row)
            AddNuclideToTotals(textOf(rows.at(NuclideNameColumn, row)), flagSet(rows.at(NuclideLowerLimit, row)),
                               rows.at(NuclideActivityCi, row), rows.at(NuclideWeight, row),
                               textOf(rows.at(NuclideWeightUnit, row)));
    };
    if (lngPkgNucCount > 0)
        addRows(aryPkgNuclides);
    if (lngPkgWdNucCount > 0)
        addRows(aryPkgWdNuclides);
    dblShipActMBq += numberOf(field(QStringLiteral("datAllNucActMBQ")));
    dblShipActMCi += numberOf(field(QStringLiteral("datAllNucActMCI")));
    dblShipSnmG += numberOf(field(QStringLiteral("datSNM")));
    dblShipSourceKg += numberOf(field(QStringLiteral("datSourceKG")));
}

// Adds one nuclide to the container's totals. Its name, its weight unit and the lower limit flag
// decide which fields take part.
void clsManifest541::AddNuclideToTotals(const QString& name, bool lowerLimit, const Value& activityCi,
                                        const Value& weight, const QString& weightUnit)
{
    // Holds the weight in the unit of the row, so for a row in "kgs" the figure is in kilograms
    // despite the variable's name. A blank weight counts as 0, and "<0.5" counts as 0.5.
    double grams = 0;
    const QString weightText = textOf(weight);
    if (weightText.startsWith(QLatin1Char('<')))
        grams = numberOf(weightText.mid(1).trimmed());
    else if (!isBlank(weight))
        grams = CDbl(weight);

    const auto [mbq, mci] = m_activities->of(activityCi);
    for (const auto& [nuclide, part] : kSeparateNuclides) {
        if (name != nuclide)
            continue;
        // An activity given as a lower limit goes to the LLD fields, a measured one to the Act
        // fields. Tc-99 with the flag set adds to datTc99LLDMBQ and datTc99LLDMCI.
        const QString kind = lowerLimit ? QStringLiteral("LLD") : QStringLiteral("Act");
        addToField(QStringLiteral("dat") + part + kind + QStringLiteral("MBQ"), mbq);
        addToField(QStringLiteral("dat") + part + kind + QStringLiteral("MCI"), mci);
    }
    // Only weights in grams reach the gram totals and the three special nuclear material sums. A
    // U-235 row in kilograms is left out here and counts as source material further down.
    if (weightUnit == QLatin1String("gms")) {
        dblPkgGramWeight += grams;
        dblShipGramWeight += grams;
        const auto addSnm = [this, grams](const char* element) {
            addToField(QStringLiteral("dat%1Weight").arg(QLatin1String(element)), grams);
            // Set to 1 instead of being raised, so it tells that there is such a nuclide, not how
            // many. Two plutonium rows of 2 and 3 grams give a weight of 5 and a count of 1.
            field(QStringLiteral("dat%1Count").arg(QLatin1String(element))) = 1;
        };
        if (name == QLatin1String("U-233"))
            addSnm("U233");
        else if (name == QLatin1String("U-235"))
            addSnm("U235");
        else if (name.startsWith(QLatin1String("Pu")))
            addSnm("Pu");
    }
    // Worked out afresh from the three sums for each nuclide, so repeated calls don't add the same
    // grams twice.
    field(QStringLiteral("datSNM")) = numberOf(field(QStringLiteral("datU233Weight")))
                                      + numberOf(field(QStringLiteral("datU235Weight")))
                                      + numberOf(field(QStringLiteral("datPuWeight")));
    if (weightUnit == QLatin1String("kgs")
        && (name.startsWith(QLatin1String("U-")) || name.startsWith(QLatin1String("Th")))) {
        addToField(QStringLiteral("datSourceKG"), grams);
        addToField(QStringLiteral("datSourceLB"), CDbl(ConvertUnits(QStringLiteral("KGS"), QStringLiteral("LBS"), grams)));
        addToField(QStringLiteral("datSourceTON"), CDbl(ConvertUnits(QStringLiteral("KGS"), QStringLiteral("TONS"), grams)));
        dblPkgSourceKg += grams;
    }
    // Lower limits are left out of the total activity; they show up only in the LLD fields of the
    // nuclides listed apart.
    if (!lowerLimit) {
        addToField(QStringLiteral("datAllNucActMBQ"), mbq);
        addToField(QStringLiteral("datAllNucActMCI"), mci);
    }
}

// Shows or hides the cells that describe the container as a whole. buildContainerRecord turns them
// on for each new container.
void clsManifest541::SetPackageFieldsVisible(bool visible)
{
    QStringList names{"txtPkgId", "txtContDesc", "txtPkgVolumeM3", "txtPkgWeightKG", "txtRadLevelAtSurfaceSV",
                      "txtSurfaceContaminationMBQ", "txtBetaGammaMBQ", "txtFormClass"};
    // These controls are asked for only on site layouts, and of the two customary weights only the
    // one the form uses is switched.
    if (m_typeInfo.SiteLayout) {
        names << "txtPkgVolumeFT3"
              << (weighsInTons() ? "txtPkgWeightTON" : "txtPkgWeightLB")
              << "txtRadLevelAtSurfaceREM" << "txtSurfaceContaminationDPM" << "txtBetaGammaDPM";
    }
    for (const QString& name : names)
        control(name).setVisible(visible);
}

// Every container and waste description prints its generator's identification: each
// generator is read once a run.
QString clsManifest541::GetGeneratorIdText(qint64 genKey)
{
    // The test is for the key, not for the text, so a generator with an empty identification is
    // remembered too and not read again.
    const auto known = m_generatorIds.constFind(genKey);
    if (known != m_generatorIds.constEnd())
        return *known;
    return *m_generatorIds.insert(genKey, readGeneratorIdText(genKey));
}

// Picks the text that identifies a generator: its number, its South Carolina permit if the
// manifest type asks for permits, or a block with permit and address if the permit alone does not
// single it out. A key without a row gives an empty text.
QString clsManifest541::readGeneratorIdText(qint64 genKey)
{
    const RowArray generator = QueryRows(
        QStringLiteral("SELECT GenAddressLine1, GenAddressLine2, GenCity, GenState, GenZipCode,"
                       " GenSouthCarolinaPermit, GenNumber FROM tblGenerators WHERE GenKey = ?"),
        {genKey});
    if (!generator.isDimensioned())
        return QString();
    const auto column = [&generator](int index) -> const Value& { return generator.at(index, 0); };
    const Value& permit = column(5);
    const QString state = blnCollectorShipper ? kCrLf + textOf(column(3)) : QString();
    if (!m_typeInfo.SCPermitGeneratorIds)
        return textOf(column(6)) + state;
    // A permit that is null can't identify the generator, so it is treated like a shared one and
    // no count is needed.
    bool shared = permit.isNull();
    if (!shared) {
        QList<Value> params;
        const RowArray holders = QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblGenerators WHERE %1")
                                               .arg(StoredTextCondition(QStringLiteral("GenSouthCarolinaPermit"), permit, params)),
                                           params);
        // The count includes this generator's own row, so only a number above 1 means that another
        // generator holds the same permit.
        shared = holders.at(0, 0).toDouble() > 1;
    }
    // The state is not added to this text because the address block is already given it.
    if (shared)
        return FormatAddressBlock(permit, column(0), column(1), column(2), column(3), column(4));
    return textOf(permit) + state;
}

// Returns one line of the container description, beginning with its line break. With the prefix
// "1A-" and the list kGts1A, a code named "SR" prints as "SR", while a code whose name is not
// listed prints "1A-" and its description.
QString clsManifest541::siteCodeLine(const Value& codeKey, const QString& prefix, const QStringList& printedByName)
{
    QString name;
    QString description;
    GetCodeNameAndDescription(codeKey.longValue(), name, description);
    return kCrLf + (printedByName.contains(name) ? name : prefix + description);
}

// Puts the container description together: the type number with its suffix and overpack mark on
// the first line, then the type's description if needed, the HIC text, and the site's own lines.
// The first style flag that is set decides which site columns are used.
QString clsManifest541::BuildContainerDescription()
{
    QString suffix;
    QString trailer;
    const auto codeName = [](const Value& key) {
        QString name;
        QString description;
        GetCodeNameAndDescription(key.longValue(), name, description);
        return name;
    };
    const auto siteCodes = [&](int column1A, int column2A, const QStringList& list1A, const QStringList& list2A) {
        if (!package(column1A).isMissing())
            trailer += siteCodeLine(package(column1A), QStringLiteral("1A-"), list1A);
        if (!package(column2A).isMissing())
            trailer += siteCodeLine(package(column2A), QStringLiteral("2A-"), list2A);
    };
    const ManifestTypeInfo& t = m_typeInfo;
    if (t.BarnwellStyle || t.EnvirocareStyle || t.EnergySolutionsStyle) {
        // The Envirocare and EnergySolutions styles share one code column; Barnwell has its own.
        // The code's name goes behind the type number, and the serial number goes on a line at the
        // end.
        const Value& code = package(t.BarnwellStyle ? PkgBarnwell1A : PkgEnvirocareCode);
        if (!code.isMissing())
            suffix = QStringLiteral("-") + codeName(code);
        if (!package(PkgSerialNumber).isMissing())
            trailer = kCrLf + textOf(package(PkgSerialNumber));
    } else if (t.GTSStyle) {
        siteCodes(PkgGTS1A, PkgGTS2A, kGts1A, kGts2A);
    } else if (t.ATGStyle) {
        siteCodes(PkgATG1A, PkgATG2A, kAtg1A, kAtg2A);
    } else if (t.RACEStyle) {
        siteCodes(PkgRACE1A, PkgRACE2A, kRace1A, kRace2A);
    }

    QString typeName;
    QString typeDescription;
    if (!package(PkgTypeCode).isMissing())
        GetCodeNameAndDescription(package(PkgTypeCode).longValue(), typeName, typeDescription);
    bool numeric = false;
    const double typeNumber = typeName.trimmed().toDouble(&numeric);
    // Type names from 1 to 13 print as they are; the rest, including an empty or non-numeric name,
    // print as 19 with the description on the next line. Type "4" with suffix "-B" and an overpack
    // gives "4-B-OP", while type "15" gives "19" and its description below.
    const bool listedType = numeric && typeNumber >= 1 && typeNumber <= 13;
    QString text = (listedType ? typeName : QStringLiteral("19")) + suffix;
    if (flagSet(package(PkgOverpack)))
        text += QStringLiteral("-OP");
    if (!listedType)
        text += kCrLf + typeDescription;
    if (!package(PkgHICInfo).isMissing())
        text += kCrLf + textOf(package(PkgHICInfo));
    return text + trailer;
}
