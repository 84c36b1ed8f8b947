#include "manifest_forms/ManifestFormFamily.h"

#include "core/ValueHelpers.h"
#include "manifest_forms/ManifestFormSettings.h"
#include "manifest_forms/clsManifest540.h"
#include "manifest_forms/clsManifest541.h"
#include "manifest_forms/clsManifest542.h"
#include "platform/value/ValueConvert.h"

namespace {

std::unique_ptr<ManifestFormEngine> form540()
{
    return std::make_unique<clsManifest540>();
}

std::unique_ptr<ManifestFormEngine> form541()
{
    return std::make_unique<clsManifest541>();
}

std::unique_ptr<ManifestFormEngine> form542()
{
    return std::make_unique<clsManifest542>();
}

}

const QList<ManifestFormFamily>& ManifestFormFamilies()
{
    using C = ManifestFormFamily::Consignee;
    static const QList<ManifestFormFamily> families{
        {"NRCForm540", "NRCForm540", "NRC", true, QString(), C::ManifestOwn, "NRC Form 540", form540},
        {"BarnwellForm540", "BarnwellForm540", "Barnwell", false, QString(), C::SiteDefaultChoice, "Barnwell Form 540", form540},
        {"ATGForm540", "ATGForm540", "ATG", true, QString(), C::SiteDefaultChoice, "ATG Form 540", form540},
        {"NRCForm541", "NRCForm541", "NRC", true, "Preparing NRC Form 541", C::ManifestOwn, "NRC Form 541", form541},
        {"BarnwellForm541", "BarnwellForm541", "Barnwell", false, "Preparing Barnwell Form 541", C::ManifestOwn, "Barnwell Form 541", form541},
        {"ATGForm541", "ATGForm541", "ATG", true, "Preparing ATG Form 541", C::ManifestOwn, "ATG Form 541", form541},
        {"NRCForm542", "NRCForm542", "NRC", true, "Preparing NRC Form 542", C::ManifestOwn, "NRC Form 542", form542},
        {"BarnwellForm542", "BarnwellForm542", "Barnwell", false, "Preparing Barnwell Form 542", C::ManifestOwn, "Barnwell Form 542", form542},
    };
    return families;
}

const ManifestFormFamily* FindManifestFormFamily(const QString& name)
{
    for (const ManifestFormFamily& family : ManifestFormFamilies())
        if (family.name == name)
            return &family;
    return nullptr;
}

QString ManTypeOf(const ManifestFormSettings& settings, const ManifestFormFamily& family)
{
    return CStr(NzValue(settings.strManSubType, family.defaultManType));
}
