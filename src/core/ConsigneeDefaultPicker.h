#pragma once

#include <QString>

#include <functional>

class QWidget;

// The sites whose default consignee facility the preferences keep.
enum class ConsigneeSite { ATG, EnergySolutions };

// Shows the site's consignee facility picker modal over the owner, with "No Default"
// offered, and answers the picker's Selection. The pickers belong to the manifest forms,
// above the core, so the program installs this; while nothing is installed the
// preferences window offers no change of these defaults.
using ConsigneeDefaultPicker = std::function<QString(ConsigneeSite site, QWidget* owner)>;

ConsigneeDefaultPicker& consigneeDefaultPicker();
