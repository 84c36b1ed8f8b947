#pragma once

#include <QList>
#include <QString>

#include <memory>

class IniFile;

// Declares a preference with a plain getter and setter (no checks, no conversions).
#define VS_OPTION(Type, Name)                                   \
public:                                                         \
    const Type& Name() const { return m_##Name; }               \
    void set##Name(const Type& value) { m_##Name = value; }     \
private:                                                        \
    Type m_##Name{};

// Every user preference, held in memory and moved to and from Vessimar.ini and msr.ini in
// the program folder. Load reads both files (only when Vessimar.ini exists); Save
// rewrites every stored key of both files. "always admin" is read and never written. The
// Materials Shipping Record texts of msr.ini keep their line breaks and any length.
class cOptions
{
    VS_OPTION(QString, StdUSActUnit)
    VS_OPTION(QString, StdSIActUnit)
    VS_OPTION(QString, StdUSVolUnit)
    VS_OPTION(QString, StdSIVolUnit)
    VS_OPTION(QString, StdUSWgtUnit)
    VS_OPTION(QString, StdSIWgtUnit)
    VS_OPTION(QString, StdUSDoseUnit)
    VS_OPTION(QString, StdSIDoseUnit)
    VS_OPTION(bool, NoUniform)
    VS_OPTION(bool, AutoCalcSourceSNM)
    VS_OPTION(bool, ShowAllNuclides)
    VS_OPTION(bool, AutoSortDOT)
    VS_OPTION(bool, StartAbout)
    VS_OPTION(bool, AdminUser)
    VS_OPTION(bool, ShipYardUser)
    VS_OPTION(bool, CurieParenthesis540)
    VS_OPTION(bool, CalcConcentration)
    VS_OPTION(qint16, Y2KBreak)
    VS_OPTION(QString, GrossNet)
    VS_OPTION(QString, DfltGen)
    VS_OPTION(QString, DfltPkg)
    VS_OPTION(QString, DfltTmp)
    VS_OPTION(QString, PkgDir)
    VS_OPTION(QString, ManDir)
    VS_OPTION(QString, BkupDir)
    VS_OPTION(QString, VsMDB)
    VS_OPTION(QString, DfltATG)
    VS_OPTION(QString, DfltEnergySolutions)
    VS_OPTION(QString, DfltMSRTitle1)
    VS_OPTION(QString, DfltMSRTitle2)
    VS_OPTION(QString, DfltMSRShipperLicense)
    VS_OPTION(QString, DfltMSRConsigneeLicense)
    VS_OPTION(QString, DfltMSRBottomLine1)
    VS_OPTION(QString, DfltMSRBottomLine2)
    VS_OPTION(QString, DfltMSRBottomLine3)
    VS_OPTION(QString, DfltMSRBottomLine4)
    VS_OPTION(QString, DfltMSRBottomLine5)
    VS_OPTION(QString, DfltMSRCertificationText)
    VS_OPTION(QString, ShipperPreference)
    VS_OPTION(QString, NuclideEntryUnitType)
    VS_OPTION(QString, ZedidedUnit)
    VS_OPTION(bool, IsContSurfaceDefaultsEnabled)
    VS_OPTION(QString, DefaultAlpha)
    VS_OPTION(QString, DefaultBetaGamma)

public:
    cOptions();

    void Load();
    // Writes both files; false when one could not be written. Each failure is logged and goes
    // to unwrittenFiles when given: "<file> could not be written: <cause>".
    bool Save(QStringList* unwrittenFiles = nullptr) const;
    void SetDefaultOptions();

    // Whether the last Load found Vessimar.ini.
    bool IniFound() const { return m_iniFound; }

    // The administrator password: set in plain text, kept only as a salted hash of its
    // upper-case form; it cannot be read back.
    void setPassword(const QString& password);
    bool ValidPassword(const QString& password) const;
    bool PasswordEntered() const { return !m_passwordHash.isEmpty(); }

private:
    struct TextKey;
    struct BoolKey;
    static const QList<TextKey>& textKeys();
    static const QList<BoolKey>& boolKeys();
    void readPassword(const IniFile& ini);

    bool m_iniFound = false;
    QString m_passwordHash;
};

#undef VS_OPTION

// The one preferences object of the program, created at start-up.
extern std::unique_ptr<cOptions> objOptions;
