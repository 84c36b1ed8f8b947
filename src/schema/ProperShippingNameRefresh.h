#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The DOT proper shipping names whose wording changed: an upgrade deletes every older
// wording and every current form, then inserts each current form once, so each stands in
// the list exactly once. Names the users added are not touched.
namespace ProperShippingNameRefresh {
const QStringList& OlderWordings();   // deleted only
const QStringList& CurrentForms();    // deleted, then inserted in this order
void Run(const QSqlDatabase& db);
}
