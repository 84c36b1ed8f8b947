#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;
class ctlPackageList;

// What the add-container and multi-select dialogs share: the container list "lstPackages"
// and, right-aligned in their own row, the buttons "Select" and "Cancel".
struct PackagePickerParts
{
    ctlPackageList* lstPackages;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;
    QHBoxLayout* buttonRow;
};

// Creates the parts in the dialog; the list is listHeightTwips high.
PackagePickerParts CreatePackagePickerParts(QWidget* dialog, int listHeightTwips);
