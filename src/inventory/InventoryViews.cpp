#include "inventory/InventoryViews.h"

#include "platform/error/VsError.h"

const QList<InventoryView>& InventoryViews()
{
    using namespace InventoryViewCode;
    static const QList<InventoryView> views{
        {kManifest, QStringLiteral("mnuVwManifest"), QStringLiteral("View By Manifest"), QStringLiteral("View by Manifest")},
        {kLocation, QStringLiteral("mnuVwLocation"), QStringLiteral("View By Location"), QStringLiteral("View by Location")},
        {kGeneratorNumber, QStringLiteral("mnuVwGeneratorNumber"), QStringLiteral("View By Generator Number"),
         QStringLiteral("View by Generator Number")},
        {kGeneratorName, QStringLiteral("mnuVwGeneratorName"), QStringLiteral("View By Generator Name"),
         QStringLiteral("View by Generator Name")},
        {kHoldReason, QStringLiteral("mnuVwHoldReason"), QStringLiteral("View By Reason for being held"),
         QStringLiteral("View by reason for being held")},
        {kWasteClass, QStringLiteral("mnuVwWasteClass"), QStringLiteral("View By Waste Class"),
         QStringLiteral("View by Waste Class")},
        {kAllContainers, QStringLiteral("mnuAllContainers"), QStringLiteral("View All Containers"), QString()},
    };
    return views;
}

const InventoryView& InventoryViewOf(const QString& code)
{
    for (const InventoryView& view : InventoryViews())
        if (view.code == code)
            return view;
    throw VsError(VsErrorNumber::InvalidProcedureCall, QStringLiteral("Unknown inventory view ") + code);
}
