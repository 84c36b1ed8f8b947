#include "container_editor/windows/EditorLists.h"

#include "container_editor/NuclideEntry.h"
#include "controls/windows/ctlAutoFill.h"

#include <QComboBox>

void FillWasteClassCombo(QComboBox* combo)
{
    combo->clear();
    combo->addItems(WasteClasses());
}

void LoadNuclideNamesList(ctlAutoFill* names)
{
    names->Clear();
    for (const QString& name : NuclideNames())
        names->AddItem(name);
}
