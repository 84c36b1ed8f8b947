#pragma once
#include <QString>
class QWidget;
class clsManifest;
// What the DOT description and Form 542 windows reach of the manifest editor that opened
// them: its record, its mode and its refresh. Closing the editor's window closes them.
class ManifestEditorOwner
{
public:
    virtual ~ManifestEditorOwner() = default;
    virtual clsManifest& objMan() = 0;
    // "EDIT" when the editor allows changes, "VIEW" otherwise.
    virtual QString DataMode() const = 0;
    virtual void RefreshScreen() = 0;
    // The editor's window; the child windows close when it is destroyed.
    virtual QWidget* ownerWindow() = 0;
};
