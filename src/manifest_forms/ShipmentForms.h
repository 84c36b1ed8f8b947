#pragma once

#include "platform/report/Document.h"

#include <QString>

// The three forms of a shipment, run as the printing wizard runs them: Form 541 first, Form
// 542 when the manifest has Form 542 lines, then Form 540 with the page counts of both. The
// pages are joined as Forms 540, 541 and 542, every page legal landscape. `family` names the
// layouts' family by the start of their names ("NRC", "Barnwell").
Document RunShipmentForms(qint32 manifestKey, const QString& family);
