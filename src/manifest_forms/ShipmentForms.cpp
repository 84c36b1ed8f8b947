#include "manifest_forms/ShipmentForms.h"

#include "core/Database.h"
#include "manifest_forms/ManifestFormLayout.h"

#include <functional>

namespace {

constexpr int kLegalLandscapeWidth = 20160;
constexpr int kLegalLandscapeHeight = 12240;
constexpr qint16 kDefaultPrecision = 4;

bool hasForm542Lines(qint32 manifestKey)
{
    const RowArray lines =
        QueryRows(QStringLiteral("SELECT COUNT(*) FROM tbl542Generators WHERE ManifestKey = ?"), {manifestKey});
    return lines.isDimensioned() && lines.at(0, 0).longValue() > 0;
}

std::unique_ptr<ManifestFormLayout> runForm(const QString& layoutName, qint32 manifestKey,
                                            const std::function<void(ManifestFormLayout&)>& settings = {})
{
    auto layout = CreateManifestFormLayout(layoutName);
    layout->lngManifestKey = manifestKey;
    if (settings)
        settings(*layout);
    layout->run();
    return layout;
}

}

Document RunShipmentForms(qint32 manifestKey, const QString& family)
{
    const auto form541 = runForm(family + QStringLiteral("Form541"), manifestKey, [](ManifestFormLayout& layout) {
        layout.intVolPrecision = kDefaultPrecision;
        layout.intWgtPrecision = kDefaultPrecision;
    });
    const auto form542 = hasForm542Lines(manifestKey) ? runForm(family + QStringLiteral("Form542"), manifestKey)
                                                      : std::unique_ptr<ManifestFormLayout>();
    const auto form540 = runForm(family + QStringLiteral("Form540"), manifestKey, [&](ManifestFormLayout& layout) {
        layout.int541Pages = form541->intTotalPages;
        layout.int542Pages = form542 ? form542->intTotalPages : 0;
    });

    Document shipment;
    shipment.append(form540->document());
    shipment.append(form541->document());
    if (form542)
        shipment.append(form542->document());
    for (int p = 0; p < shipment.pageCount(); ++p) {
        shipment.page(p).width = kLegalLandscapeWidth;
        shipment.page(p).height = kLegalLandscapeHeight;
    }
    return shipment;
}
