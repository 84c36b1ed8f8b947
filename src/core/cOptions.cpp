#include "core/cOptions.h"

#include "core/AppPaths.h"
#include "core/Password.h"
#include "platform/ini/IniFile.h"

std::unique_ptr<cOptions> objOptions;

namespace {

const QString kMainIni = QStringLiteral("Vessimar.ini");
const QString kMsrIni = QStringLiteral("msr.ini");

const QString kFileLocations = QStringLiteral("File Locations");
const QString kExportImport = QStringLiteral("Export Import");
const QString kStandardUnits = QStringLiteral("Standard Units");
const QString kGeneral = QStringLiteral("General Defaults");
const QString kMsr = QStringLiteral("Material Shipping Record Defaults");

const QString kNoDefault = QStringLiteral("No Default");
const QString kNotFound = QStringLiteral("Not Found");

const QString kMsrLine1 = QStringLiteral(
    "MAXIMUM PACKAGE CONTAMINATION LEVEL IN DPM/100CM2:  BETA/GAMMA: _______________  ALPHA:______________");
const QString kMsrLine2 = QStringLiteral(
    "MAXIMUM PACKAGE RADIATION LEVEL IN MREM/HR:  ON-CONTACT: _______________  1 METER: ______________");
const QString kMsrLine3 = QStringLiteral("ADDITIONAL COMMENTS: ") + QString(80, QLatin1Char('_'));
const QString kMsrLine4 = QString(103, QLatin1Char('_'));
const QString kMsrCertification = QStringLiteral(
    "This is to certify that the herein-named materials are properly classified, described, packaged, "
    "marked, and labeled and are in proper condition for transportation according to the applicable "
    "regulations of the Department of Transportation.");

QString boolText(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool readBool(const IniFile& ini, const QString& key, bool defaultValue)
{
    return ini.read(kGeneral, key, boolText(defaultValue)) == QLatin1String("TRUE");
}

QString mapped(const QString& text, std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    for (const auto& [from, to] : pairs)
        if (text == QLatin1String(from))
            return QString::fromLatin1(to);
    return text;
}

} // namespace

cOptions::cOptions()
{
    SetDefaultOptions();
}

void cOptions::SetDefaultOptions()
{
    m_StdUSActUnit = QStringLiteral("CI");
    m_StdSIActUnit = QStringLiteral("MBQ");
    m_StdUSVolUnit = QStringLiteral("FT3");
    m_StdSIVolUnit = QStringLiteral("M3");
    m_StdUSWgtUnit = QStringLiteral("LBS");
    m_StdSIWgtUnit = QStringLiteral("KGS");
    m_StdUSDoseUnit = QStringLiteral("MR/HR");
    m_StdSIDoseUnit = QStringLiteral("MSV/HR");
    m_NoUniform = false;
    m_AutoCalcSourceSNM = false;
    m_ShowAllNuclides = false;
    m_AutoSortDOT = true;
    m_StartAbout = true;
    m_AdminUser = false;
    m_ShipYardUser = true;
    m_CurieParenthesis540 = false;
    m_CalcConcentration = false;
    m_Y2KBreak = 35;
    m_GrossNet.clear();
    m_passwordHash.clear();
    m_DfltGen.clear();
    m_DfltPkg.clear();
    m_DfltTmp.clear();
    m_PkgDir = AppPaths::subFolder(QStringLiteral("files/containers"));
    m_ManDir = AppPaths::subFolder(QStringLiteral("files/manifests"));
    m_BkupDir = AppPaths::subFolder(QStringLiteral("files/backups"));
    m_VsMDB.clear();
    m_DfltATG = kNoDefault;
    m_DfltEnergySolutions = kNoDefault;
    m_DfltMSRTitle1 = QStringLiteral("RADIOACTIVE MATERIAL SHIPMENT");
    m_DfltMSRTitle2 = QStringLiteral("RECORD FORM");
    m_DfltMSRShipperLicense.clear();
    m_DfltMSRConsigneeLicense.clear();
    m_DfltMSRBottomLine1 = kMsrLine1;
    m_DfltMSRBottomLine2 = kMsrLine2;
    m_DfltMSRBottomLine3 = kMsrLine3;
    m_DfltMSRBottomLine4 = kMsrLine4;
    m_DfltMSRBottomLine5 = kMsrLine4;
    m_DfltMSRCertificationText = kMsrCertification;
    m_ShipperPreference = QStringLiteral("No Preference");
    m_NuclideEntryUnitType = QStringLiteral("Activity");
    m_ZedidedUnit = QStringLiteral("uCi");
    m_IsContSurfaceDefaultsEnabled = false;
    m_DefaultAlpha.clear();
    m_DefaultBetaGamma.clear();
}

void cOptions::Load()
{
    const QString mainPath = AppPaths::findFileNoCase(AppPaths::programFolder(), kMainIni);
    m_iniFound = !mainPath.isEmpty();
    if (!m_iniFound)
        return;

    const IniFile ini(mainPath);
    const IniFile msr(AppPaths::iniFilePath(kMsrIni));
    cOptions defaults;   // the built-in defaults serve as the default texts

    m_VsMDB = ini.read(kFileLocations, QStringLiteral("DataMDB"), defaults.m_VsMDB);
    m_PkgDir = ini.read(kExportImport, QStringLiteral("container directory"), defaults.m_PkgDir);
    m_ManDir = ini.read(kExportImport, QStringLiteral("manifest directory"), defaults.m_ManDir);
    m_BkupDir = ini.read(kExportImport, QStringLiteral("backup directory"), defaults.m_BkupDir);

    m_StdUSActUnit = ini.read(kStandardUnits, QStringLiteral("US Activity"), defaults.m_StdUSActUnit);
    m_StdSIActUnit = ini.read(kStandardUnits, QStringLiteral("SI Activity"), defaults.m_StdSIActUnit);
    m_StdUSVolUnit = ini.read(kStandardUnits, QStringLiteral("US Volume"), defaults.m_StdUSVolUnit);
    m_StdSIVolUnit = ini.read(kStandardUnits, QStringLiteral("SI Volume"), defaults.m_StdSIVolUnit);
    m_StdUSWgtUnit = ini.read(kStandardUnits, QStringLiteral("US Weight"), defaults.m_StdUSWgtUnit);
    m_StdSIWgtUnit = ini.read(kStandardUnits, QStringLiteral("SI Weight"), defaults.m_StdSIWgtUnit);
    m_StdUSDoseUnit = ini.read(kStandardUnits, QStringLiteral("US Dose"), defaults.m_StdUSDoseUnit);
    m_StdSIDoseUnit = ini.read(kStandardUnits, QStringLiteral("SI Dose"), defaults.m_StdSIDoseUnit);

    m_NoUniform = readBool(ini, QStringLiteral("uniform disable"), defaults.m_NoUniform);
    m_AutoCalcSourceSNM = readBool(ini, QStringLiteral("auto calc source snm"), defaults.m_AutoCalcSourceSNM);
    m_ShowAllNuclides = readBool(ini, QStringLiteral("show all nuclides"), defaults.m_ShowAllNuclides);
    m_CalcConcentration = readBool(ini, QStringLiteral("calculate concentration"), defaults.m_CalcConcentration);
    m_StartAbout = readBool(ini, QStringLiteral("startup about"), defaults.m_StartAbout);
    m_AdminUser = readBool(ini, QStringLiteral("always admin"), false);
    // A file without the key turns the shipyard calculations off, unlike a new installation.
    m_ShipYardUser = readBool(ini, QStringLiteral("shipyard calcs"), false);
    m_AutoSortDOT = readBool(ini, QStringLiteral("auto sort DOT"), defaults.m_AutoSortDOT);
    m_ZedidedUnit = ini.read(kGeneral, QStringLiteral("zedided unit"), defaults.m_ZedidedUnit);
    m_CurieParenthesis540 = readBool(ini, QStringLiteral("curie parenthesis 540"), defaults.m_CurieParenthesis540);

    bool numeric = false;
    const int y2k = ini.read(kGeneral, QStringLiteral("y2k break"), QStringLiteral("35")).trimmed().toInt(&numeric);
    m_Y2KBreak = numeric && y2k >= -32768 && y2k <= 32767 ? qint16(y2k) : defaults.m_Y2KBreak;

    readPassword(ini);
    m_GrossNet = ini.read(kGeneral, QStringLiteral("report gross or net"), defaults.m_GrossNet);
    m_DfltGen = ini.read(kGeneral, QStringLiteral("container add default generator"), defaults.m_DfltGen);
    m_DfltPkg = ini.read(kGeneral, QStringLiteral("container add default package"), defaults.m_DfltPkg);
    m_DfltTmp = ini.read(kGeneral, QStringLiteral("manifest add default template"), defaults.m_DfltTmp);
    m_DfltATG = mapped(ini.read(kGeneral, QStringLiteral("default ATG consignee"), defaults.m_DfltATG),
                       {{"WA", "Washington"}, {"CA", "California"}});

    // The EnergySolutions key replaced the Envirocare one; an older file still has only that.
    const QString envirocare = ini.read(kGeneral, QStringLiteral("default Envirocare consignee"), kNotFound);
    const QString energySolutions = ini.read(kGeneral, QStringLiteral("default EnergySolutions consignee"), kNotFound);
    const QString consignee = energySolutions != kNotFound ? energySolutions
                            : envirocare != kNotFound      ? envirocare
                                                           : kNoDefault;
    m_DfltEnergySolutions = mapped(consignee, {{"BULK", "Bulk Waste Facility"}, {"CONT", "Containerized Waste Facility"}});

    m_DfltMSRTitle1 = msr.read(kMsr, QStringLiteral("Title 1"), defaults.m_DfltMSRTitle1);
    m_DfltMSRTitle2 = msr.read(kMsr, QStringLiteral("Title 2"), defaults.m_DfltMSRTitle2);
    m_DfltMSRShipperLicense = msr.read(kMsr, QStringLiteral("Shipper License"), defaults.m_DfltMSRShipperLicense);
    m_DfltMSRConsigneeLicense = msr.read(kMsr, QStringLiteral("Consignee License"), defaults.m_DfltMSRConsigneeLicense);
    m_DfltMSRBottomLine1 = msr.read(kMsr, QStringLiteral("Bottom Line 1"), defaults.m_DfltMSRBottomLine1);
    m_DfltMSRBottomLine2 = msr.read(kMsr, QStringLiteral("Bottom Line 2"), defaults.m_DfltMSRBottomLine2);
    m_DfltMSRBottomLine3 = msr.read(kMsr, QStringLiteral("Bottom Line 3"), defaults.m_DfltMSRBottomLine3);
    m_DfltMSRBottomLine4 = msr.read(kMsr, QStringLiteral("Bottom Line 4"), defaults.m_DfltMSRBottomLine4);
    m_DfltMSRBottomLine5 = msr.read(kMsr, QStringLiteral("Bottom Line 5"), defaults.m_DfltMSRBottomLine5);
    m_DfltMSRCertificationText = msr.read(kMsr, QStringLiteral("Certification Text"), defaults.m_DfltMSRCertificationText);

    m_ShipperPreference = mapped(ini.read(kGeneral, QStringLiteral("Shipper Preference"), defaults.m_ShipperPreference),
                                 {{"Envirocare", "EnergySolutions"}});
    m_NuclideEntryUnitType = ini.read(kGeneral, QStringLiteral("Nuclide Value Unit Type"), defaults.m_NuclideEntryUnitType);
    m_IsContSurfaceDefaultsEnabled = readBool(ini, QStringLiteral("enable contamination surface defaults"),
                                              defaults.m_IsContSurfaceDefaultsEnabled);
    m_DefaultAlpha = ini.read(kGeneral, QStringLiteral("alpha default"), defaults.m_DefaultAlpha);
    m_DefaultBetaGamma = ini.read(kGeneral, QStringLiteral("beta gamma default"), defaults.m_DefaultBetaGamma);
}

void cOptions::readPassword(const IniFile& ini)
{
    const QString stored = ini.read(kGeneral, QStringLiteral("password"), QString()).trimmed();
    if (stored.isEmpty() || IsPasswordHash(stored)) {
        m_passwordHash = stored;
        return;
    }
    // A scrambled password from an older installation: hashed now, written hashed at the next save.
    m_passwordHash = HashPassword(UnscramblePassword(stored));
}

void cOptions::Save() const
{
    IniFile ini(AppPaths::iniFilePath(kMainIni));
    IniFile msr(AppPaths::iniFilePath(kMsrIni));
    const auto general = [&](const char* key, const QString& value) { ini.write(kGeneral, QString::fromLatin1(key), value); };

    ini.write(kFileLocations, QStringLiteral("DataMDB"), m_VsMDB);
    ini.write(kExportImport, QStringLiteral("container directory"), m_PkgDir);
    ini.write(kExportImport, QStringLiteral("manifest directory"), m_ManDir);
    ini.write(kExportImport, QStringLiteral("backup directory"), m_BkupDir);
    ini.write(kStandardUnits, QStringLiteral("US Activity"), m_StdUSActUnit);
    ini.write(kStandardUnits, QStringLiteral("SI Activity"), m_StdSIActUnit);
    ini.write(kStandardUnits, QStringLiteral("US Volume"), m_StdUSVolUnit);
    ini.write(kStandardUnits, QStringLiteral("SI Volume"), m_StdSIVolUnit);
    ini.write(kStandardUnits, QStringLiteral("US Weight"), m_StdUSWgtUnit);
    ini.write(kStandardUnits, QStringLiteral("SI Weight"), m_StdSIWgtUnit);
    ini.write(kStandardUnits, QStringLiteral("US Dose"), m_StdUSDoseUnit);
    ini.write(kStandardUnits, QStringLiteral("SI Dose"), m_StdSIDoseUnit);

    general("uniform disable", boolText(m_NoUniform));
    general("auto calc source snm", boolText(m_AutoCalcSourceSNM));
    general("show all nuclides", boolText(m_ShowAllNuclides));
    general("startup about", boolText(m_StartAbout));
    general("calculate concentration", boolText(m_CalcConcentration));
    general("shipyard calcs", boolText(m_ShipYardUser));
    general("zedided unit", m_ZedidedUnit);
    general("auto sort DOT", boolText(m_AutoSortDOT));
    general("curie parenthesis 540", boolText(m_CurieParenthesis540));
    general("y2k break", QString::number(m_Y2KBreak));
    general("password", m_passwordHash);
    general("report gross or net", m_GrossNet);
    general("container add default generator", m_DfltGen);
    general("container add default package", m_DfltPkg);
    general("manifest add default template", m_DfltTmp);
    general("default ATG consignee", m_DfltATG);
    general("default Envirocare consignee", QString());
    general("default EnergySolutions consignee", m_DfltEnergySolutions);
    general("Shipper Preference", m_ShipperPreference);
    general("Nuclide Value Unit Type", m_NuclideEntryUnitType);

    msr.write(kMsr, QStringLiteral("Title 1"), m_DfltMSRTitle1);
    msr.write(kMsr, QStringLiteral("Title 2"), m_DfltMSRTitle2);
    msr.write(kMsr, QStringLiteral("Shipper License"), m_DfltMSRShipperLicense);
    msr.write(kMsr, QStringLiteral("Consignee License"), m_DfltMSRConsigneeLicense);
    msr.write(kMsr, QStringLiteral("Bottom Line 1"), m_DfltMSRBottomLine1);
    msr.write(kMsr, QStringLiteral("Bottom Line 2"), m_DfltMSRBottomLine2);
    msr.write(kMsr, QStringLiteral("Bottom Line 3"), m_DfltMSRBottomLine3);
    msr.write(kMsr, QStringLiteral("Bottom Line 4"), m_DfltMSRBottomLine4);
    msr.write(kMsr, QStringLiteral("Bottom Line 5"), m_DfltMSRBottomLine5);
    msr.write(kMsr, QStringLiteral("Certification Text"), m_DfltMSRCertificationText);

    general("enable contamination surface defaults", boolText(m_IsContSurfaceDefaultsEnabled));
    general("alpha default", m_DefaultAlpha);
    general("beta gamma default", m_DefaultBetaGamma);

    // A failed write (read-only folder, full disk) is silent; the values in memory stay.
    ini.save();
    msr.save();
}

void cOptions::setPassword(const QString& password)
{
    m_passwordHash = password.isEmpty() ? QString() : HashPassword(password);
}

bool cOptions::ValidPassword(const QString& password) const
{
    if (m_passwordHash.isEmpty())
        return password.isEmpty();
    return PasswordMatchesHash(password, m_passwordHash);
}
