#pragma once
#include "manifests/clsManifest.h"
#include "manifests/windows/ManifestEditorOwner.h"
#include <QWidget>
// Stands in for the manifest editor: holds the manifest, answers the mode and counts the
// refreshes its child windows ask for.
class StandInManifestOwner : public QWidget, public ManifestEditorOwner
{
public:
    clsManifest& objMan() override { return manifest; }
    QString DataMode() const override { return mode; }
    void RefreshScreen() override { ++refreshes; }
    QWidget* ownerWindow() override { return this; }

    clsManifest manifest;
    QString mode = QStringLiteral("EDIT");
    int refreshes = 0;
};
