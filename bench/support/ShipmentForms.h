#pragma once

#include "manifest_forms/ManifestPrintout.h"
#include "platform/report/Document.h"

#include <QString>

// Forms 540, 541 and 542 of a manifest in the layouts of a manifest type, as the printing wizard
// prints them.
inline Document PrintedShipmentForms(qint32 manifestKey, const QString& manifestType)
{
    ManifestPrintoutRequest request;
    request.lngGetManKey = manifestKey;
    request.manifestType = manifestType;
    request.form540 = request.form541 = request.form542 = true;
    Document pages;
    BuildManifestPrintout(request, pages);
    return pages;
}
