/*
 * Keeps the user's preferences in memory and moves them between Vessimar.ini and msr.ini. Two
 * tables pair a member with its key, and Load and Save both walk them, so a value is read from the
 * place it was written to. Load reads the tables first and then converts what older files hold;
 * Save writes the tables and the few keys outside them. The password is held only as a hash, which
 * setPassword and readPassword produce and ValidPassword checks. A changed preference stays in
 * memory until Save is called.
 */
#include "core/cOptions.h"

#include "core/AppPaths.h"
#include "core/Log.h"
#include "core/Password.h"
#include "platform/file/FileNames.h"
#include "platform/ini/IniFile.h"

#include <QDir>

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
// Passed as the default of a read, to tell a missing key from a stored value.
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
    // Only the exact text TRUE counts as true: a hand-edited true, Yes or 1 reads as false,
    // whatever the default.
    return ini.read(kGeneral, key, boolText(defaultValue)) == QLatin1String("TRUE");
}

// The Materials Shipping Record texts may hold line breaks and run past the 254 characters of
// a profile read: each is stored on its one INI line, a CR written as \r, an LF as \n and a
// backslash doubled, and read back whole. Any other backslash reads as itself, so a text of
// an older installation reads as it did unless it holds one of those three pairs.
QString escapedLines(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // The backslash must be doubled too: C:\new is stored as C:\\new, since with a single
        // backslash it would read back as C:, a line feed and ew.
        if (c == QLatin1Char('\\'))
            escaped += QLatin1String("\\\\");
        else if (c == QLatin1Char('\r'))
            escaped += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            escaped += QLatin1String("\\n");
        else
            escaped += c;
    }
    return escaped;
}

QString unescapedLines(const QString& stored)
{
    QString text;
    text.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        // A backslash at the very end has no partner: the null character taken here matches none
        // of the three pairs, so the backslash is kept as it is.
        const QChar next = i + 1 < stored.size() ? stored.at(i + 1) : QChar();
        if (c != QLatin1Char('\\') || (next != QLatin1Char('\\') && next != QLatin1Char('r') && next != QLatin1Char('n'))) {
            text += c;
            continue;
        }
        text += next == QLatin1Char('r') ? QChar(QLatin1Char('\r')) : next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next;
        // Skips the second character of the pair, so a stored \\n gives a backslash and an n, not
        // a line feed.
        ++i;
    }
    return text;
}

// Replaces a text that equals the first half of a pair, letter case included, by the second half.
// Any other text passes unchanged, so a value already converted and saved, such as Washington,
// survives the next Load.
QString mapped(const QString& text, std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    for (const auto& [from, to] : pairs)
        if (text == QLatin1String(from))
            return QString::fromLatin1(to);
    return text;
}

} // namespace

// Reads no file, which lets Load build a second object for its defaults without calling itself.
cOptions::cOptions()
{
    SetDefaultOptions();
}

// Sets every preference and removes the password, in memory only. Whether the last Load found its
// file is left as it was. Load falls back on these values for absent keys, so a change here also
// reaches existing installations whose files lack the key.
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

// A preference stored as text as it is held; the conversions of a few keys are applied
// by Load after the plain read.
struct cOptions::TextKey {
    // A pointer to member rather than to a value, so one row serves different objects: Load
    // applies it both to this object and to its defaults.
    QString cOptions::*member;
    // Chooses msr.ini over Vessimar.ini, and with it the escaping of line breaks and the read
    // without a length limit.
    bool inMsrFile;
    QString section;
    QString key;
};

// An on/off preference, stored as TRUE or FALSE. Load and Save use Vessimar.ini for each row, so
// no file flag is needed as in TextKey.
struct cOptions::BoolKey {
    bool cOptions::*member;
    QString key;   // in "General Defaults"
};

// In the order Save writes them.
const QList<cOptions::TextKey>& cOptions::textKeys()
{
    // Built on the first call and shared by all objects. A new text preference needs a row here to
    // be stored, and a value in SetDefaultOptions to fall back on. Changing a section or key here
    // loses sight of what existing files hold under the old one.
    static const QList<TextKey> keys{
        {&cOptions::m_VsMDB, false, kFileLocations, QStringLiteral("DataMDB")},
        {&cOptions::m_PkgDir, false, kExportImport, QStringLiteral("container directory")},
        {&cOptions::m_ManDir, false, kExportImport, QStringLiteral("manifest directory")},
        {&cOptions::m_BkupDir, false, kExportImport, QStringLiteral("backup directory")},
        {&cOptions::m_StdUSActUnit, false, kStandardUnits, QStringLiteral("US Activity")},
        {&cOptions::m_StdSIActUnit, false, kStandardUnits, QStringLiteral("SI Activity")},
        {&cOptions::m_StdUSVolUnit, false, kStandardUnits, QStringLiteral("US Volume")},
        {&cOptions::m_StdSIVolUnit, false, kStandardUnits, QStringLiteral("SI Volume")},
        {&cOptions::m_StdUSWgtUnit, false, kStandardUnits, QStringLiteral("US Weight")},
        {&cOptions::m_StdSIWgtUnit, false, kStandardUnits, QStringLiteral("SI Weight")},
        {&cOptions::m_StdUSDoseUnit, false, kStandardUnits, QStringLiteral("US Dose")},
        {&cOptions::m_StdSIDoseUnit, false, kStandardUnits, QStringLiteral("SI Dose")},
        {&cOptions::m_ZedidedUnit, false, kGeneral, QStringLiteral("zedided unit")},
        {&cOptions::m_GrossNet, false, kGeneral, QStringLiteral("report gross or net")},
        {&cOptions::m_DfltGen, false, kGeneral, QStringLiteral("container add default generator")},
        {&cOptions::m_DfltPkg, false, kGeneral, QStringLiteral("container add default package")},
        {&cOptions::m_DfltTmp, false, kGeneral, QStringLiteral("manifest add default template")},
        {&cOptions::m_DfltATG, false, kGeneral, QStringLiteral("default ATG consignee")},
        {&cOptions::m_DfltEnergySolutions, false, kGeneral, QStringLiteral("default EnergySolutions consignee")},
        {&cOptions::m_ShipperPreference, false, kGeneral, QStringLiteral("Shipper Preference")},
        {&cOptions::m_NuclideEntryUnitType, false, kGeneral, QStringLiteral("Nuclide Value Unit Type")},
        {&cOptions::m_DfltMSRTitle1, true, kMsr, QStringLiteral("Title 1")},
        {&cOptions::m_DfltMSRTitle2, true, kMsr, QStringLiteral("Title 2")},
        {&cOptions::m_DfltMSRShipperLicense, true, kMsr, QStringLiteral("Shipper License")},
        {&cOptions::m_DfltMSRConsigneeLicense, true, kMsr, QStringLiteral("Consignee License")},
        {&cOptions::m_DfltMSRBottomLine1, true, kMsr, QStringLiteral("Bottom Line 1")},
        {&cOptions::m_DfltMSRBottomLine2, true, kMsr, QStringLiteral("Bottom Line 2")},
        {&cOptions::m_DfltMSRBottomLine3, true, kMsr, QStringLiteral("Bottom Line 3")},
        {&cOptions::m_DfltMSRBottomLine4, true, kMsr, QStringLiteral("Bottom Line 4")},
        {&cOptions::m_DfltMSRBottomLine5, true, kMsr, QStringLiteral("Bottom Line 5")},
        {&cOptions::m_DfltMSRCertificationText, true, kMsr, QStringLiteral("Certification Text")},
        {&cOptions::m_DefaultAlpha, false, kGeneral, QStringLiteral("alpha default")},
        {&cOptions::m_DefaultBetaGamma, false, kGeneral, QStringLiteral("beta gamma default")},
    };
    return keys;
}

const QList<cOptions::BoolKey>& cOptions::boolKeys()
{
    // AdminUser has no row, which is what keeps Save from writing it. Y2KBreak is a number, so
    // Load and Save handle it by themselves.
    static const QList<BoolKey> keys{
        {&cOptions::m_NoUniform, QStringLiteral("uniform disable")},
        {&cOptions::m_AutoCalcSourceSNM, QStringLiteral("auto calc source snm")},
        {&cOptions::m_ShowAllNuclides, QStringLiteral("show all nuclides")},
        {&cOptions::m_StartAbout, QStringLiteral("startup about")},
        {&cOptions::m_CalcConcentration, QStringLiteral("calculate concentration")},
        {&cOptions::m_ShipYardUser, QStringLiteral("shipyard calcs")},
        {&cOptions::m_AutoSortDOT, QStringLiteral("auto sort DOT")},
        {&cOptions::m_CurieParenthesis540, QStringLiteral("curie parenthesis 540")},
        {&cOptions::m_IsContSurfaceDefaultsEnabled, QStringLiteral("enable contamination surface defaults")},
    };
    return keys;
}

void cOptions::Load()
{
    const QString mainPath = FindFileNoCase(AppPaths::programFolder(), kMainIni);
    m_iniFound = !mainPath.isEmpty();
    // Without Vessimar.ini nothing is changed: the values in memory stay, and msr.ini is not read
    // even if it exists.
    if (!m_iniFound)
        return;

    const IniFile ini(mainPath);
    const IniFile msr(AppPaths::iniFilePath(kMsrIni));
    const cOptions defaults;   // the built-in defaults serve as the default texts

    for (const TextKey& k : textKeys()) {
        if (!k.inMsrFile) {
            this->*k.member = ini.read(k.section, k.key, defaults.*k.member);
            continue;
        }
        // An absent and an empty text both give the built-in default. Only the stored text is
        // unescaped, as the default was never escaped.
        const std::optional<QString> stored = msr.value(k.section, k.key, IniFile::kNoLimit);
        this->*k.member = stored && !stored->isEmpty() ? unescapedLines(*stored) : defaults.*k.member;
    }
    for (const BoolKey& k : boolKeys())
        this->*k.member = readBool(ini, k.key, defaults.*k.member);
    // Absent means false; the setting can only come from the file, since Save does not write it.
    m_AdminUser = readBool(ini, QStringLiteral("always admin"), false);
    // A file without the key turns the shipyard calculations off, unlike a new installation.
    m_ShipYardUser = readBool(ini, QStringLiteral("shipyard calcs"), false);

    bool numeric = false;
    const int y2k = ini.read(kGeneral, QStringLiteral("y2k break"), QStringLiteral("35")).trimmed().toInt(&numeric);
    // The range is tested before the cast to 16 bits: 70000 is a valid int but would become 4464.
    // Text that is no number, or a number out of range, gives the default of 35.
    m_Y2KBreak = numeric && y2k >= -32768 && y2k <= 32767 ? qint16(y2k) : defaults.m_Y2KBreak;
    readPassword(ini);

    // Older files hold a short code here, and the full name takes its place in memory; the next
    // Save writes the name.
    m_DfltATG = mapped(m_DfltATG, {{"WA", "Washington"}, {"CA", "California"}});
    // The EnergySolutions key replaced the Envirocare one; an older file still has only that.
    const QString envirocare = ini.read(kGeneral, QStringLiteral("default Envirocare consignee"), kNotFound);
    const QString energySolutions = ini.read(kGeneral, QStringLiteral("default EnergySolutions consignee"), kNotFound);
    // The newer key wins whenever it is present, even when empty; the older one counts only
    // without it. A file with just the older key set to BULK gives BULK here and Bulk Waste
    // Facility below. The result replaces what the loop over textKeys read for this member.
    const QString consignee = energySolutions != kNotFound ? energySolutions
                            : envirocare != kNotFound      ? envirocare
                                                           : kNoDefault;
    m_DfltEnergySolutions = mapped(consignee, {{"BULK", "Bulk Waste Facility"}, {"CONT", "Containerized Waste Facility"}});
    m_ShipperPreference = mapped(m_ShipperPreference, {{"Envirocare", "EnergySolutions"}});
}

// Accepts three forms of the stored password: empty for none, a hash, which is kept as it is, and
// the older scrambled text. The file is not touched here.
void cOptions::readPassword(const IniFile& ini)
{
    const QString stored = ini.read(kGeneral, QStringLiteral("password"), QString()).trimmed();
    // The hash test must come before the unscrambling: a hash taken for scrambled text would be
    // hashed again, and the right password would no longer match.
    if (stored.isEmpty() || IsPasswordHash(stored)) {
        m_passwordHash = stored;
        return;
    }
    // A scrambled password from an older installation: hashed now, written hashed at the next save.
    m_passwordHash = HashPassword(UnscramblePassword(stored));
}

// Fills both IniFile objects before saving either. It does not depend on an earlier Load, so it
// also works when Vessimar.ini was not found.
bool cOptions::Save(QStringList* unwrittenFiles) const
{
    IniFile ini(AppPaths::iniFilePath(kMainIni));
    IniFile msr(AppPaths::iniFilePath(kMsrIni));
    for (const TextKey& k : textKeys()) {
        // Only the msr.ini texts are escaped, matching Load, which unescapes only those. The
        // folder paths of the other file go in with their backslashes single.
        if (k.inMsrFile)
            msr.write(k.section, k.key, escapedLines(this->*k.member));
        else
            ini.write(k.section, k.key, this->*k.member);
    }
    for (const BoolKey& k : boolKeys())
        ini.write(kGeneral, k.key, boolText(this->*k.member));
    ini.write(kGeneral, QStringLiteral("y2k break"), QString::number(m_Y2KBreak));
    // Written as held; an empty value is how readPassword learns that no password is set.
    ini.write(kGeneral, QStringLiteral("password"), m_passwordHash);
    // The older consignee key is emptied so that it no longer counts.
    ini.write(kGeneral, QStringLiteral("default Envirocare consignee"), QString());

    // A failed write (read-only folder, full disk) leaves the file as it was and the values
    // in memory as they are; both files are attempted.
    QStringList unwritten;
    for (const IniFile* file : {&ini, &msr}) {
        QString failure;
        if (!file->save(&failure)) {
            unwritten << QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(file->path()), failure);
            WriteLog(unwritten.last());
        }
    }
    // Assigned after a full success too, so entries from an earlier call do not linger in the
    // caller's list.
    if (unwrittenFiles)
        *unwrittenFiles = unwritten;
    return unwritten.isEmpty();
}

// An empty password removes the protection instead of being hashed, so PasswordEntered then gives
// false. The change lasts beyond this run only after a Save.
void cOptions::setPassword(const QString& password)
{
    m_passwordHash = password.isEmpty() ? QString() : HashPassword(password);
}

bool cOptions::ValidPassword(const QString& password) const
{
    // With no password set, only an empty entry is valid; any typed text is refused rather than
    // let through.
    if (m_passwordHash.isEmpty())
        return password.isEmpty();
    // The stored hash is salted, so hashing the entry afresh and comparing the two texts would not
    // do; the check needs the stored hash itself.
    return PasswordMatchesHash(password, m_passwordHash);
}
