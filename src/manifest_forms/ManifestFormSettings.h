#pragma once

#include "manifest_forms/PrintedActivities.h"
#include "platform/value/Value.h"

#include <QString>

#include <memory>

// The public settings of a manifest form layout, under the names the printing wizard sets
// them by. Each form reads its own: Form 540 the page counts and the consignee choice,
// Form 541 the precisions and gross or net, Forms 541 and 542 the counting run.
struct ManifestFormSettings {
    qint32 lngManifestKey = 0;
    // Form 540
    qint16 int541Pages = 0;
    qint16 int542Pages = 0;
    qint16 intAddPages = 0;
    qint16 intUseFacility = 0;
    bool blnUseDefaultConsignee = false;
    // Form 541
    qint16 intVolPrecision = 0;
    qint16 intWgtPrecision = 0;
    QString strGrossOrNet;
    // Forms 541 and 542
    bool blnPageCount = false;
    // The activities added so far, shared by the forms of one printout; none: the form's own.
    std::shared_ptr<PrintedActivities> printedActivities;
    // Output: the number of pages the last run produced.
    qint16 intTotalPages = 0;
    // The manifest type whose site style the engine prints; Empty (unset), Null or the
    // empty text gives the family's own.
    Value strManSubType;
};
