#pragma once

#include "manifest_editor/windows/frmManifests.h"

#include <QWidget>

// Stands in for an open manifest list window: named as the list windows are, it counts the
// RefreshList calls a saving editor makes.
class ManifestListStandIn : public QWidget
{
    Q_OBJECT
public:
    ManifestListStandIn();

    Q_INVOKABLE void RefreshList() { ++refreshes; }

    int refreshes = 0;
};
