#pragma once

#include "platform/value/Value.h"

#include <QString>

#include <memory>

class ManifestFormLayout;

// The layouts a manifest type prints Forms 540, 541 and 542 in: the family that begins
// their names ("NRC", "Barnwell", "EnergySolutions", ...) and the site style handed to them
// as strManSubType (Empty: not set, the family prints its own style).
struct ManifestLayoutFamily {
    QString family;
    Value strManSubType;
};

// The family of a manifest type text. The built-in types are tested first, exactly (case
// counts), so a user-defined type named like one prints as the built-in type; any other
// text is a user-defined type, printed by the ManifestStyle of its tblGenericManifests row
// with its own name as subtype, and in the NRC layouts when it has no known style or row.
ManifestLayoutFamily ManifestLayoutFamilyOf(const QString& typeText);

// The form ("540", "541" or "542") of the type's family, its strManSubType set where the
// family gives one.
std::unique_ptr<ManifestFormLayout> CreateManifestTypeLayout(const QString& typeText, const QString& form);
