/*
 * Holds the fixed table that ties each form layout name to its layout definition, its defaults and
 * the engine that fills it. A layout is found by name, and the shell then calls the row's factory
 * for an engine and passes the row to that engine when configuring it. Three engine classes serve
 * the whole table, so layouts of the same form number differ only in their row's data and their
 * layout definition. The table is built once and stays constant afterwards.
 */
#include "manifest_forms/ManifestFormFamily.h"

#include "core/ValueHelpers.h"
#include "manifest_forms/ManifestFormSettings.h"
#include "manifest_forms/clsManifest540.h"
#include "manifest_forms/clsManifest541.h"
#include "manifest_forms/clsManifest542.h"
#include "platform/value/ValueConvert.h"

namespace {

// Each call makes a new engine, so two layouts built from rows that name the same factory share no
// engine state.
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
    // Values follow the member order of ManifestFormFamily, so a member added or moved there must
    // be matched in each row. The flag and the preparing text are independent: BarnwellForm541 has
    // false together with a text, WCSForm541 has true with none. Among the Form 540 rows only
    // NRCForm540 keeps the manifest's own consignee.
    static const QList<ManifestFormFamily> families{
        {"NRCForm540", "NRCForm540", "NRC", true, QString(), C::ManifestOwn, "NRC Form 540", form540},
        {"BarnwellForm540", "BarnwellForm540", "Barnwell", false, QString(), C::SiteDefaultChoice, "Barnwell Form 540", form540},
        {"ATGForm540", "ATGForm540", "ATG", true, QString(), C::SiteDefaultChoice, "ATG Form 540", form540},
        {"NRCForm541", "NRCForm541", "NRC", true, "Preparing NRC Form 541", C::ManifestOwn, "NRC Form 541", form541},
        {"BarnwellForm541", "BarnwellForm541", "Barnwell", false, "Preparing Barnwell Form 541", C::ManifestOwn, "Barnwell Form 541", form541},
        {"ATGForm541", "ATGForm541", "ATG", true, "Preparing ATG Form 541", C::ManifestOwn, "ATG Form 541", form541},
        {"NRCForm542", "NRCForm542", "NRC", true, "Preparing NRC Form 542", C::ManifestOwn, "NRC Form 542", form542},
        {"BarnwellForm542", "BarnwellForm542", "Barnwell", false, "Preparing Barnwell Form 542", C::ManifestOwn, "Barnwell Form 542", form542},
        // The site layouts leave the engine's progress setting as it is and give no progress text.
        {"EnvirocareForm540", "EnvirocareForm540", "Envirocare", true, QString(), C::SiteDefaultChoice, "Envirocare Form 540", form540},
        {"EnvirocareForm541", "EnvirocareForm541", "Envirocare", true, QString(), C::ManifestOwn, "Envirocare Form 541", form541},
        {"EnvirocareForm542", "EnvirocareForm542", "Envirocare", true, QString(), C::ManifestOwn, "Envirocare Form 542", form542},
        {"GTSForm540", "GTSForm540", "EnergySolutions TN", true, QString(), C::SiteDefaultChoice, QString(), form540},
        {"GTSForm541", "GTSForm541", "EnergySolutions TN", true, QString(), C::ManifestOwn, "GTS Form 541", form541},
        {"GTSForm542", "GTSForm542", "EnergySolutions TN", true, QString(), C::ManifestOwn, "GTS Form 542", form542},
        {"RACEForm540", "RACEForm540", "RACE", true, QString(), C::SiteDefaultChoice, QString(), form540},
        {"RACEForm541", "RACEForm541", "RACE", true, QString(), C::ManifestOwn, "RACE Form 541", form541},
        {"RACEForm542", "RACEForm542", "RACE", true, QString(), C::ManifestOwn, "RACE Form 542", form542},
        {"EnergySolutionsForm540", "EnergySolutionsForm540", "EnergySolutions", true, QString(), C::SiteDefaultChoice, "EnergySolutions Form 540", form540},
        {"EnergySolutionsForm541", "EnergySolutionsForm541", "EnergySolutions", true, QString(), C::ManifestOwn, "EnergySolutions Form 541", form541},
        {"EnergySolutionsForm542", "EnergySolutionsForm542", "EnergySolutions", true, QString(), C::ManifestOwn, "EnergySolutions Form 542", form542},
        {"WCSForm540", "WCSForm540", "WCS", true, QString(), C::SiteDefaultChoice, "WCS Form 540", form540},
        {"WCSForm541", "WCSForm541", "WCS", true, QString(), C::ManifestOwn, "WCS Form 541", form541},
        {"WCSForm542", "WCSForm542", "WCS", true, QString(), C::ManifestOwn, "WCS Form 542", form542},
        {"ATGForm542", "ATGForm542", "ATG", true, QString(), C::ManifestOwn, "ATG Form 542", form542},
    };
    return families;
}

// Compares case-sensitively in table order, so "nrcform540" finds nothing and the first of two
// equal names would win.
const ManifestFormFamily* FindManifestFormFamily(const QString& name)
{
    // The loop variable must stay a reference: the address returned is that of the table's own
    // element, which lives as long as the static list, while a copy would be gone on return.
    for (const ManifestFormFamily& family : ManifestFormFamilies())
        if (family.name == name)
            return &family;
    return nullptr;
}

// For NRCForm540, a strManSubType of "WCS" gives "WCS", and an unset one gives the row's "NRC".
QString ManTypeOf(const ManifestFormSettings& settings, const ManifestFormFamily& family)
{
    return CStr(NzValue(settings.strManSubType, family.defaultManType));
}
