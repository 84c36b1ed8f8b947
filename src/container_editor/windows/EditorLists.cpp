#include "container_editor/windows/EditorLists.h"

#include "container_editor/NuclideEntry.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlAutoFill.h"
#include "platform/ui/UserInterface.h"

#include <QComboBox>
#include <QSet>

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

void AddNewNuclideNames(ctlAutoFill* names)
{
    QSet<QString> offered;
    for (int i = 0; i < names->ListCount(); ++i)
        offered.insert(names->List(i).toCaseFolded());
    const QStringList listed = NuclideNames();
    for (int i = 0; i < listed.size(); ++i) {
        if (!offered.contains(listed.at(i).toCaseFolded()))
            names->AddItem(listed.at(i), i);
    }
}

QList<ListViewItem*> SelectedRows(const ListView* list)
{
    QList<ListViewItem*> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            rows.append(static_cast<ListViewItem*>(list->topLevelItem(i)));
    }
    return rows;
}

QList<ListViewItem*> RowsToDelete(const ListView* list, const QString& noneSelected, const QString& one,
                                  const QString& many)
{
    const QList<ListViewItem*> rows = SelectedRows(list);
    if (rows.isEmpty()) {
        MsgBox(noneSelected);
        return {};
    }
    const QString question =
        rows.size() == 1 ? QStringLiteral("Are you sure you would like to delete this %1?").arg(one)
                         : QStringLiteral("Are you sure you would like to delete these %1 %2?").arg(rows.size()).arg(many);
    if (AskBeforeDeleting(question, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Confirm")) != MsgResult::Yes)
        return {};
    return rows;
}
