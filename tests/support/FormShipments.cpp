#include "support/FormShipments.h"

#include "core/Database.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/value/ValueConvert.h"

#include "support/ManifestFormFixture.h"

#include <QStringList>

#include <iterator>

using namespace ManifestFormFixture;

namespace FormShipments {

namespace {

// A text of exactly `width` characters: the tag, then words in capitals, which are wider than
// small letters.
QString wide(const QString& tag, int width)
{
    static const QString words = QStringLiteral(
        " MAXIMUM WIDTH OF THE FIELD AS THE WINDOW TAKES IT AND THE FORM PRINTS IT FOR THE CONSIGNEE");
    QString text = tag;
    while (text.size() < width)
        text += words;
    return text.left(width);
}

// A telephone number of twenty characters.
QString phone(int n)
{
    return QStringLiteral("(800) 555-%1 X98765").arg(n, 4, 10, QLatin1Char('0')).left(20);
}

Columns addressColumns(const QString& prefix, int lineWidth = 30)
{
    const QString tag = prefix.toUpper();
    return {{prefix + "Name", wide(tag + " NAME", 80)},
            {prefix + "AddressLine1", wide(tag + " STREET", lineWidth)},
            {prefix + "AddressLine2", wide(tag + " SUITE", lineWidth)},
            {prefix + "City", wide(tag + " CITY", 30)},
            {prefix + "State", "WV"},
            {prefix + "ZipCode", "99999-9999"}};
}

Value addCode(const QString& type, const QString& tag)
{
    return InsertRow("tblCodes", {{"CodeType", type}, {"CodeName", wide(tag, 10)}, {"CodeDescription", wide(tag, 50)}});
}

// Nuclides of the widest names of the nuclide list, with special nuclear and source material
// weighed, one below its lower limit of detection.
void addNuclides(const QString& table, const QString& ownerColumn, const Value& owner, const QStringList& names, int scale)
{
    for (int n = 0; n < names.size(); ++n) {
        const QString& name = names[n];
        Columns columns{{ownerColumn, owner}, {"NuclideName", name}, {"ActivityCi", 123.456789 * scale * (n + 1)},
                        {"Concentration_pCiGm", "1.2345E+06"}};
        if (name.startsWith("U-23") || name.startsWith("Pu-"))
            columns << Columns{{"Weight", "<12345678.9012345678"}, {"WeightUnit", "gms"}};
        if (name.startsWith("Th-") || name.startsWith("U-238"))
            columns << Columns{{"Weight", "98765432.1098765432"}, {"WeightUnit", "kgs"}};
        if (name == "Tc-99m")
            columns << Columns{{"LowerLimitOfDetection", true}};
        InsertRow(table, columns);
    }
}

// The text as the DOT description window stores its rich text: Arial, 8 points.
QString richText(const QString& plain)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs16 ") + RtfBuilder::escape(plain)
        + QStringLiteral("\\par }");
}

const QStringList kContainerNuclides{"Am-242m", "Ag-108m", "Xe-131m", "Cm-243", "Eu-152", "Np-237", "Pu-239",
                                     "Pu-241", "Sb-125", "Sr-90", "U-233", "U-235", "U-238", "Th-232"};
const QStringList kWasteNuclides{"Ba-137m", "Co-60", "Fe-55", "H-3", "I-129", "Mn-54", "Ni-63", "Tc-99m"};

constexpr int kGenerators = 12;
constexpr int kContainersOnTheFirstLine = 10;
constexpr int kContainers = 12;

}

qint32 AddWidestShipment()
{
    ManifestBuilder manifest(wide("MANIFEST", 20));
    manifest.header(addressColumns("Gen") + addressColumns("Carrier") + addressColumns("Consignee", 40)
                    + addressColumns("SignOrig")
                    + Columns{{"GenContact", wide("CONTACT", 30)},
                              {"GenContactPhone", phone(1)},
                              {"GenNumber", wide("GENNUMBER", 20)},
                              {"GenType", wide("TYPE", 15)},
                              {"GenEmergencyContact", wide("EMERGENCY", 40)},
                              {"GenEmergencyContactPhone", wide(phone(2), 70)},
                              {"GenEPAId", wide("EPAID", 30)},
                              {"PermitNumber", wide("PERMIT", 25)},
                              {"CarrierContactName", wide("CARRIER CONTACT", 30)},
                              {"CarrierPhone", phone(3)},
                              {"CarrierEPAId", wide("CARRIER EPAID", 30)},
                              {"ShippingDate", "2026-12-31"},
                              {"ShipmentNumber", wide("SHIPMENT", 20)},
                              {"ShipperShipmentIdNumber", wide("SHIPPERID", 20)},
                              {"ExclusiveUse", true},
                              {"EPAManifest", true},
                              {"EPAManifestNumber", wide("EPAMANIFEST", 20)},
                              {"ConsigneeContactName", wide("CONSIGNEE CONTACT", 30)},
                              {"ConsigneePhone", phone(4)},
                              {"TruckNumber", wide("TRUCK", 15)},
                              {"TrailerNumber", wide("TRAILER", 15)},
                              {"Block10Name", wide("SIGNED BY", 80)},
                              {"Block10Title", wide("TITLE", 80)},
                              {"Block10Date", "2026-12-31"},
                              {"SignOrigPhone", phone(5)},
                              {"EnvirocareHazardCheck", true},
                              {"RadiationLevelsInMilliSv", true},
                              {"MSRTitle1", wide("MSR TITLE ONE", 80)},
                              {"MSRTitle2", wide("MSR TITLE TWO", 80)},
                              {"MSRShipperLicense", wide("SHIPPER LICENSE", 80)},
                              {"MSRConsigneeLicense", wide("CONSIGNEE LICENSE", 80)},
                              {"MSRCertificationText", wide("CERTIFICATION", 255)},
                              {"MSRBottomLine1", wide("BOTTOM LINE ONE", 80)},
                              {"MSRBottomLine2", wide("BOTTOM LINE TWO", 80)},
                              {"MSRBottomLine3", wide("BOTTOM LINE THREE", 80)},
                              {"MSRBottomLine4", wide("BOTTOM LINE FOUR", 80)},
                              {"MSRBottomLine5", wide("BOTTOM LINE FIVE", 80)}});
    QStringList notes;
    for (int p = 1; p <= 40; ++p)
        notes << wide(QStringLiteral("NOTE %1").arg(p), 200);
    manifest.header({{"ManifestNotes", notes.join("\r\n")}});

    QList<Value> generators{manifest.genKey()};
    for (int g = 2; g <= kGenerators; ++g)
        generators << manifest.addGenerator({{"GenName", QString()}});
    for (int g = 0; g < kGenerators; ++g) {
        const QString tag = QStringLiteral("G%1 ").arg(g + 1);
        ExecuteSql("UPDATE tblGenerators SET GenNumber = ?, GenName = ?, GenPermitNumber = ?, GenContactPhone = ?,"
                   " GenAddressLine1 = ?, GenAddressLine2 = ?, GenCity = ?, GenState = ?, GenZipCode = ?,"
                   " GenSouthCarolinaPermit = ? WHERE GenKey = ?",
                   {wide(tag + "NUMBER", 20), wide(tag + "NAME", 80), wide(tag + "PERMIT", 25), phone(10 + g),
                    wide(tag + "STREET", 30), wide(tag + "SUITE", 30), wide(tag + "CITY", 30), "WV", "99999-9999",
                    wide(tag + "SC PERMIT", 25), generators.at(g)});
    }

    const Value containerCode = addCode("CONTAINER CODES", "CONTAINER");
    const QList<Value> wasteCodes{addCode("WASTE CODES", "WASTE ONE"), addCode("WASTE CODES", "WASTE TWO"),
                                  addCode("WASTE CODES", "WASTE THREE")};
    const Value sorption = addCode("SORPTION CODES", "SORBENT");
    const Value solidification = addCode("SOLID CODES", "SOLIDIFIED");
    Columns siteCodes;
    for (const char* column : {"Barnwell1ACode", "EnvirocareCode", "GTS1ACode", "GTS2ACode", "ATG1ACode", "ATG2ACode",
                               "RACE1ACode", "RACE2ACode"})
        siteCodes << std::pair{QString::fromLatin1(column), addCode("SITE CODES", QString::fromLatin1(column).toUpper())};

    QStringList numbers;
    for (int c = 1; c <= kContainers; ++c)
        numbers << QStringLiteral("RB-2026-%1").arg(c, 3, 10, QLatin1Char('0'));
    QStringList tenNumbers = numbers.mid(0, kContainersOnTheFirstLine);
    const QString tenIdentified = tenNumbers.first() + "/" + tenNumbers.mid(1).replaceInStrings("RB-2026-", "").join("/");
    const Columns dotColumns{{"DotDescription", wide("UN3321 RADIOACTIVE MATERIAL LSA-II", 255)},
                             {"WasteDescription", wide("DEWATERED RESIN", 100)},
                             {"Label", wide("YELLOW-III", 20)},
                             {"TransportationIndex", wide("10.0", 10)},
                             {"PhysicalForm", wide("SOLID", 10)},
                             {"ChemicalForm", wide("OXIDES", 80)},
                             {"LSA_SCO_Class", wide("LSA-II", 10)},
                             {"WeightAndVolume", wide("12345.6 KG 10.12 M3", 35)},
                             {"ModelNumber", wide("MODEL", 80)}};
    QList<Value> lines{manifest.addDotLine(dotColumns + Columns{{"IdentificationNumber", wide(tenIdentified + "/", 50)}})};
    const QString longDescription = wide("UN2915 RICH TEXT DESCRIPTION", 3 * 255);
    lines << manifest.addDotLine(dotColumns + Columns{{"IdentificationNumber", wide(numbers.at(10) + " ", 50)},
                                                      {"DotDescription", longDescription.left(255)},
                                                      {"DotDescriptionRTF", richText(longDescription)}});
    lines << manifest.addDotLine(dotColumns + Columns{{"IdentificationNumber", wide(numbers.at(11) + " ", 50)}});

    for (int c = 0; c < kContainers; ++c) {
        manifest.useGenerator(generators.at(c % kGenerators));
        const Value dotKey = lines.at(c < kContainersOnTheFirstLine ? 0 : c - kContainersOnTheFirstLine + 1);
        const Value packageKey = manifest.addContainer(
            dotKey, {},
            Columns{{"PhysicalForm", wide("SOLID", 10)},
                    {"FormClass", "GTCC"},
                    {"PackageWeight", 999999.9999 - c},
                    {"PackageVolume", 99999.9999 - c},
                    {"PackageTypeCode", containerCode},
                    {"RadLevelAtSurface", "99999999999999999999"},
                    {"SurfaceContamination", "99999999999999999999"},
                    {"BetaGamma", "99999999999999999999"},
                    {"Overpack", true},
                    {"HICInfo", wide("HIC", 40)},
                    {"PackageSerialNumber", wide("SERIAL", 40)}}
                + siteCodes);
        ExecuteSql("UPDATE tblWastePackages SET PackageNumber = ? WHERE PackageKey = ?", {wide(numbers.at(c) + " ", 25), packageKey});
        addNuclides("tblPackageNuclides", "PackageKey", packageKey, kContainerNuclides, c + 1);
        for (int w = 0; w < 2; ++w) {
            const Value wasteKey = InsertRow(
                "tblPackageWasteDescriptions",
                {{"PackageKey", packageKey},
                 {"GenKey", generators.at((c + w) % kGenerators)},
                 {"WasteDesc1Code", wasteCodes.at(0)},
                 {"WasteDesc2Code", wasteCodes.at(1)},
                 {"WasteDesc3Code", wasteCodes.at(2)},
                 {"BarnwellCode2AG", true},
                 {"BarnwellCode2AH", true},
                 {"BarnwellCode2AI", true},
                 {"BarnwellCode2AJ", true},
                 {"BarnwellCode2AK", true},
                 {"BarnwellCode2AL", true},
                 {"WasteVolumeFt3", 99999.9999 - w},
                 {"WasteWeightLbs", 999999.9999 - w},
                 {"SorptionCode", sorption},
                 {"SolidificationCode", solidification},
                 {"SolidificationStabilizer", true},
                 {"ChemicalForm", wide("OXIDES", 30)},
                 {"ChelatingAgent", wide("EDTA", 20)},
                 {"ChelatingAgentPercentage", "99.9999999"},
                 {"MediaVendorAndBrandName", wide("MEDIA VENDOR", 50)}});
            addNuclides("tblWasteDescriptionNuclides", "WasteDescKey", wasteKey, kWasteNuclides, c + w + 1);
        }
    }

    for (int g = 0; g < kGenerators; ++g) {
        const Value lineKey = InsertRow(
            "tbl542Generators",
            {{"ManifestKey", manifest.key()}, {"GenKey", generators.at(g)}, {"WasteCode", g == 0 ? "P" : "C"},
             {"Weight", 999999.9999}, {"PreprocessedVolumeM3", 9999.9999},
             {"OriginatingStateOrCompact", wide("COMPACT", 10)},
             {"WasteDescription", wide("WASTE ONE", 50)},
             {"MaximumPackageRadiationLevel", "99999999999"}});
        for (int r = 1; r <= 5; ++r)
            InsertRow("tbl542Manifests", {{"F542GenKey", lineKey},
                                          {"ManifestId", wide(QStringLiteral("RECEIVED %1").arg(r), 20)},
                                          {"ShippingDate", "2026-11-30"}});
    }
    manifest.useGenerator(generators.first());
    return manifest.key();
}

QList<std::pair<QString, QString>> AddWidestManifestTypes()
{
    QString footer = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}");
    for (int p = 1; p <= 40; ++p) {
        const QString size = p % 5 == 1 ? QStringLiteral("\\fs28\\b ") : p % 5 == 3 ? QStringLiteral("\\f1\\fs20\\i\\ul ") : QStringLiteral("\\fs16 ");
        footer += QStringLiteral("\\pard\\plain\\f0") + size + RtfBuilder::escape(wide(QStringLiteral("ITEM 20 PARAGRAPH %1").arg(p), 200))
            + QStringLiteral("\\par\n");
    }
    footer += QLatin1Char('}');
    QList<std::pair<QString, QString>> types;
    for (const char* style : {"NRC", "Barnwell", "ATG", "Envirocare", "EnergySolutions", "WCS", "Duratek", "RACE"}) {
        const QString name = QStringLiteral("WIDEST ") + QString::fromLatin1(style).toUpper();
        InsertRow("tblGenericManifests", {{"ManifestName", name.left(20)}, {"ManifestTitle", wide("TITLE " + name, 40)},
                                          {"ManifestStyle", QString::fromLatin1(style)}, {"PermitTitle", wide("PERMIT", 30)},
                                          {"RTF540Footer", footer}});
        types.append({name.left(20), QString::fromLatin1(style)});
    }
    return types;
}

qint32 AddOrdinaryShipment()
{
    ManifestBuilder manifest(QStringLiteral("RB-2026-014"));
    manifest.header({{"GenName", "Riverbend Station"}, {"GenAddressLine1", "5485 US Highway 61"}, {"GenCity", "St. Francisville"},
                     {"GenState", "LA"}, {"GenZipCode", "70775"}, {"GenNumber", "RBS-01"}, {"GenContact", "J. Smith"},
                     {"GenContactPhone", "(225) 555-0100"}, {"GenEmergencyContact", "CHEMTREC"},
                     {"GenEmergencyContactPhone", "(800) 424-9300"}, {"GenType", "P"}, {"PermitNumber", "0123-45-26"},
                     {"ShipmentNumber", "S-14"}, {"ShipperShipmentIdNumber", "RB-14"}, {"CarrierName", "Hittman Transport"},
                     {"CarrierAddressLine1", "1 Main St"}, {"CarrierCity", "Columbia"}, {"CarrierState", "SC"},
                     {"CarrierZipCode", "29201"}, {"CarrierContactName", "B. Jones"}, {"CarrierPhone", "(803) 555-0199"},
                     {"CarrierEPAId", "SCD987654321"}, {"ShippingDate", "2026-03-04"}, {"ExclusiveUse", true},
                     {"ConsigneeName", "Clive Disposal Site"}, {"ConsigneeAddressLine1", "I-80 Exit 49"},
                     {"ConsigneeCity", "Clive"}, {"ConsigneeState", "UT"}, {"ConsigneeZipCode", "84029"},
                     {"ConsigneeContactName", "R. Brown"}, {"ConsigneePhone", "(801) 555-0142"}, {"TruckNumber", "T-12"},
                     {"TrailerNumber", "TR-7"}, {"Block10Name", "J. Smith"}, {"Block10Title", "RP Manager"},
                     {"Block10Date", "2026-03-04"}, {"ManifestNotes", "Surveyed at the dock."}});
    ExecuteSql("UPDATE tblGenerators SET GenNumber = ?, GenName = ?, GenAddressLine1 = ?, GenCity = ?, GenState = ?,"
               " GenZipCode = ?, GenSouthCarolinaPermit = ? WHERE GenKey = ?",
               {"RBS-01", "Riverbend Station", "5485 US Highway 61", "St. Francisville", "LA", "70775", "0101-45-26",
                manifest.genKey()});
    const Value hospital = manifest.addGenerator({{"GenNumber", "MH-02"}, {"GenName", "Mercy Hospital"}, {"GenCity", "Baton Rouge"},
                                                  {"GenState", "LA"}, {"GenSouthCarolinaPermit", "0202-45-26"}});
    const auto code = [](const char* type, const char* name, const char* description) {
        return InsertRow("tblCodes", {{"CodeType", type}, {"CodeName", name}, {"CodeDescription", description}});
    };
    const Value container = code("CONTAINER CODES", "4", "Steel drum");
    const Value dryActive = code("WASTE CODES", "DAW", "Dry active waste");
    const Value resin = code("WASTE CODES", "27", "Ion exchange resin");

    const Value dawLine = manifest.addDotLine(
        {{"DotDescription", "UN2910, Radioactive material, excepted package, limited quantity of material, 7"},
         {"WasteDescription", "Dry active waste"}, {"Label", "NA"}, {"PhysicalForm", "Solid"}, {"ChemicalForm", "Oxides"},
         {"WeightAndVolume", "400 kg / 0.4 m3"}, {"IdentificationNumber", "RB-2026-001"}});
    const Value resinLine = manifest.addDotLine(
        {{"DotDescription", "UN3321, Radioactive material, LSA-II, 7"}, {"WasteDescription", "Resin"},
         {"Label", "WHITE-I"}, {"TransportationIndex", "0.1"}, {"PhysicalForm", "Solid"}, {"LSA_SCO_Class", "LSA-II"},
         {"WeightAndVolume", "900 kg / 0.2 m3"}, {"IdentificationNumber", "RB-2026-003"}});
    const QList<std::pair<Value, Value>> containers{{dawLine, dryActive}, {dawLine, dryActive}, {resinLine, resin}};
    for (qsizetype c = 0; c < containers.size(); ++c) {
        const auto& [dotKey, wasteCode] = containers.at(c);
        if (c == 1)
            manifest.useGenerator(hospital);
        const Value packageKey = manifest.addContainer(
            dotKey, {{"Co-60", 0.01 * (c + 1)}, {"Cs-137", 0.02 * (c + 1)}},
            {{"PhysicalForm", "Solid"}, {"FormClass", "A"}, {"PackageWeight", 880.0 + c}, {"PackageVolume", 7.5},
             {"PackageTypeCode", container}, {"RadLevelAtSurface", "2.5"}, {"SurfaceContamination", "100"},
             {"BetaGamma", "200"}});
        ExecuteSql("UPDATE tblWastePackages SET PackageNumber = ? WHERE PackageKey = ?",
                   {QStringLiteral("RB-2026-%1").arg(c + 1, 3, 10, QLatin1Char('0')), packageKey});
        const Value wasteKey = InsertRow("tblPackageWasteDescriptions",
                                         {{"PackageKey", packageKey}, {"WasteDesc1Code", wasteCode}, {"WasteVolumeFt3", 6.0 + c},
                                          {"WasteWeightLbs", 800.0 + c}, {"ChemicalForm", "Oxides"}});
        InsertRow("tblWasteDescriptionNuclides", {{"WasteDescKey", wasteKey}, {"NuclideName", "Fe-55"}, {"ActivityCi", 0.003}});
    }
    for (const Value& genKey : {manifest.genKey(), hospital}) {
        const Value lineKey = InsertRow("tbl542Generators", {{"ManifestKey", manifest.key()}, {"GenKey", genKey}, {"WasteCode", "C"},
                                                             {"Weight", 1680.0}, {"PreprocessedVolumeM3", 0.4},
                                                             {"OriginatingStateOrCompact", "LA"}});
        InsertRow("tbl542Manifests", {{"F542GenKey", lineKey}, {"ManifestId", "RB-2026-009"}, {"ShippingDate", "2026-02-11"}});
    }
    return manifest.key();
}

SeveralWasteDescriptions AddSeveralWasteDescriptionsShipment()
{
    SeveralWasteDescriptions shipment;
    ManifestBuilder manifest(QStringLiteral("WD-2026-001"));
    manifest.header({{"GenName", "Riverbend Station"}, {"GenNumber", "RBS-01"}, {"ShippingDate", "2026-03-04"}});
    const Columns dotTexts{{"DotDescription", wide("UN3321 RADIOACTIVE MATERIAL LSA-II", 255)},
                           {"WasteDescription", wide("DRY ACTIVE WASTE", 100)},
                           {"ChemicalForm", wide("OXIDES", 80)},
                           {"IdentificationNumber", wide("WD-001 TO WD-010", 50)}};
    for (const auto& [column, text] : dotTexts)
        shipment.lineTexts << CStr(text);
    const Value dotKey = manifest.addDotLine(dotTexts);
    const Value container = addCode("CONTAINER CODES", "CONTAINER");
    constexpr int kContainersOfSeveralLists = 9;
    for (int c = 0; c <= kContainersOfSeveralLists; ++c) {
        const bool oneList = c == kContainersOfSeveralLists;
        const Value packageKey = manifest.addContainer(
            dotKey, {}, {{"PhysicalForm", "Solid"}, {"FormClass", "A"}, {"PackageWeight", 880.0 + c}, {"PackageVolume", 7.5},
                         {"PackageTypeCode", container}});
        ExecuteSql("UPDATE tblWastePackages SET PackageNumber = ? WHERE PackageKey = ?",
                   {QStringLiteral("WD-%1").arg(c + 1, 3, 10, QLatin1Char('0')), packageKey});
        if (oneList)
            addNuclides("tblPackageNuclides", "PackageKey", packageKey, kContainerNuclides.mid(0, 6), c + 1);
        const int wasteDescriptions = oneList ? 3 : 2 + c % 3;
        for (int w = 0; w < wasteDescriptions; ++w) {
            const QString tag = QStringLiteral("%1-%2").arg(c + 1).arg(w + 1);
            const QString chemicalForm = wide(tag + " OXIDES", 30);
            const QString vendor = wide(tag + " VENDOR", 50);
            shipment.containerTexts << chemicalForm << vendor;
            Columns columns{{"PackageKey", packageKey}, {"WasteVolumeFt3", 2.0 + w}, {"WasteWeightLbs", 200.0 + w},
                            {"ChemicalForm", chemicalForm}, {"MediaVendorAndBrandName", vendor}};
            const int codes = 1 + (c + w) % 3;
            for (int k = 1; k <= codes; ++k) {
                const QString codeTag = QStringLiteral("%1-%2 CODE").arg(tag).arg(k);
                columns << std::pair{QStringLiteral("WasteDesc%1Code").arg(k), addCode("WASTE CODES", codeTag)};
                shipment.containerTexts << wide(codeTag, 50);
            }
            const Value wasteKey = InsertRow("tblPackageWasteDescriptions", columns);
            if (!oneList)
                addNuclides("tblWasteDescriptionNuclides", "WasteDescKey", wasteKey,
                            kWasteNuclides.mid((c + w) % 5, 1 + (c + w) % 3), c + 1);
        }
    }
    shipment.manifestKey = manifest.key();
    return shipment;
}

void GiveEveryText(const QString& text)
{
    static const QStringList kChosenBy{"ManifestType", "FormClass", "UnitOfMeasureType", "NuclideName", "Weight", "WeightUnit", "CodeType"};
    const RowArray tables = QueryRows("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl%'", {});
    for (int t = 0; t < tables.rowCount(); ++t) {
        const QString table = tables(0, t).stringValue();
        const RowArray columns = QueryRows("SELECT name FROM pragma_table_info(?) WHERE type LIKE 'VARCHAR%' OR type = 'TEXT'", {table});
        for (int c = 0; c < columns.rowCount(); ++c) {
            const QString column = columns(0, c).stringValue();
            if (kChosenBy.contains(column))
                continue;
            const RowArray values = QueryRows(QStringLiteral("SELECT rowid, %1 FROM %2").arg(column, table), {});
            for (int r = 0; r < values.rowCount(); ++r) {
                const Value value = values(1, r);
                if (value.isString() && !value.stringValue().isEmpty() && !IsNumeric(value) && !IsDate(value))
                    ExecuteSql(QStringLiteral("UPDATE OR IGNORE %1 SET %2 = ? WHERE rowid = ?").arg(table, column), {text, values(0, r)});
            }
        }
    }
}

QString MixedScripts(qsizetype characters)
{
    static constexpr char32_t kLetters[] = {
        U'a', 0x03B1, 0x0431, 0x0561, 0x05D0, 0x0628, 0x0710, 0x07CA, 0x0915, 0x0995, 0x0B95, 0x0D9A, 0x0E01, 0x0F40, 0x1000,
        0x10D0, 0xAC00, 0x1200, 0x13A0, 0x16A0, 0x1780, 0x1820, 0x1B05, 0xA984, 0x4E2D, 0x12000, 0x13000, 0x1D400, 0x1F600};
    QString text;
    for (qsizetype c = 0; c < characters; ++c)
        text += QString::fromUcs4(&kLetters[c % std::size(kLetters)], 1);
    return text;
}

QString EmojiJoinedSequences(qsizetype characters)
{
    static constexpr char32_t kFamily[] = {0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467, 0x200D, 0x1F466};
    return QString::fromUcs4(kFamily, std::size(kFamily)).repeated(characters / std::size(kFamily));
}

}
