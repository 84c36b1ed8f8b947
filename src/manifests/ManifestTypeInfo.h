#pragma once

#include "platform/value/RowArray.h"

#include <QString>

// What a manifest type means to the editor, the printing wizard and the page engines: the
// forms' title, the layout and site-rule flags, up to three consignee facilities, the
// certification of Form 540 item 20, the permit caption and the revision note. No text is
// ever Null; a facility set is present when its name-and-address text is not empty.
struct ManifestTypeInfo {
    QString ManifestTitle;
    bool SiteLayout = false;
    bool EnvirocareStyle = false;
    bool EnergySolutionsStyle = false;
    bool SCPermitGeneratorIds = false;
    bool SiteWasteCodes = false;
    bool ATGStyle = false;
    bool BarnwellStyle = false;
    bool GTSStyle = false;
    bool NRCLayout = false;
    bool RACEStyle = false;
    bool MSRStyle = false;
    bool WCSStyle = false;
    QString Facility1NameAndAddress;
    QString Facility1Contact;
    QString Facility1Phone;
    QString Facility2NameAndAddress;
    QString Facility2Contact;
    QString Facility2Phone;
    QString Facility3NameAndAddress;
    QString Facility3Contact;
    QString Facility3Phone;
    QString CertificationRtf;
    QString PermitTitle = QStringLiteral("USER PERMIT NUMBER");
    QString RevisionNote;

    bool operator==(const ManifestTypeInfo&) const = default;
};

// The manifest types a user may choose, column 0 the name and column 1 the title: the ten
// built-in destinations, "Envirocare" and "ATG" only when asked for, then the generic types
// in the database's order (a Null title kept).
RowArray GetManifestTypeList(bool includeEnvirocare, bool includeATG);

// The record for a type name: a built-in destination (names compared exactly, with the old
// names "Duratek Cons." and "Duratek"), else a generic type read from the data database at
// this call, else the NRC layout. envirocareHazardous ticks the hazardous box of the
// Envirocare and EnergySolutions terms instead of the other one.
ManifestTypeInfo GetManifestTypeInfo(const QString& typeName, bool envirocareHazardous);
