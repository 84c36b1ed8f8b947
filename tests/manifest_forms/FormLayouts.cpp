/*
 * Names each layout together with a factory for it, so a check can walk them all or build one by
 * name, and prints a stored manifest through the request that BuildManifestPrintout takes.
 */
#include "FormLayouts.h"

#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/ManifestNotes.h"
#include "manifest_forms/ManifestPrintout.h"
#include "manifest_forms/MaterialsShippingRecord.h"

namespace FormLayouts {

QList<std::pair<QString, Factory>> everyFormLayout()
{
    QList<std::pair<QString, Factory>> layouts;
    // The lambda keeps its own copy of the name, because the factory runs after this loop's family
    // reference is gone.
    for (const ManifestFormFamily& family : ManifestFormFamilies())
        layouts.append({family.name, [name = family.name] { return std::unique_ptr<Report>(CreateManifestFormLayout(name)); }});
    layouts.append({"MaterialsShippingRecord", [] { return std::unique_ptr<Report>(std::make_unique<MaterialsShippingRecord>()); }});
    layouts.append({"ManifestNotes", [] { return std::unique_ptr<Report>(std::make_unique<ManifestNotes>()); }});
    return layouts;
}

std::unique_ptr<Report> create(const QString& name)
{
    // Listing builds no layout: only the first factory whose name matches exactly, case included,
    // runs.
    for (const auto& [layoutName, factory] : everyFormLayout())
        if (layoutName == name)
            return factory();
    return nullptr;
}

// Filled during static initialization, so another source file's static initializer must not read
// it.
const QStringList kTypeOfEachFamily{"NRC", "Barnwell", "ATG", "Envirocare", "EnergySolutions", "WCS", "Duratek", "RACE"};

Document printForms(qint32 manifestKey, const QString& manifestType, bool net)
{
    ManifestPrintoutRequest request;
    request.lngGetManKey = manifestKey;
    request.manifestType = manifestType;
    request.form540 = request.form541 = request.form542 = true;
    request.weightDecimals = request.volumeDecimals = QStringLiteral("4");
    request.net = net;
    // Starts empty; the builder fills it in place.
    Document pages;
    BuildManifestPrintout(request, pages);
    return pages;
}

}
