#pragma once

#include <QList>
#include <QString>

// One way of grouping the inventory: its code, the shortcut-menu item that chooses it and
// the caption shown over the list.
struct InventoryView
{
    QString code;
    QString menuName;
    QString menuCaption;
    QString caption;
};

// The seven views in the order of the shortcut menu.
const QList<InventoryView>& InventoryViews();
// The view of a code; an unknown code raises an error.
const InventoryView& InventoryViewOf(const QString& code);

namespace InventoryViewCode {
inline const QString kGeneratorNumber = QStringLiteral("GENNUMBER");
inline const QString kGeneratorName = QStringLiteral("GENNAME");
inline const QString kLocation = QStringLiteral("LOCATION");
inline const QString kManifest = QStringLiteral("MANIFEST");
inline const QString kWasteClass = QStringLiteral("WASTECLASS");
inline const QString kHoldReason = QStringLiteral("HOLDREASON");
inline const QString kAllContainers = QStringLiteral("CONTAINER");
}
