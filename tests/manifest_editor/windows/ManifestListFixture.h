#pragma once

#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "core/cOptions.h"
#include "manifest_editor/windows/frmManifestSelection.h"
#include "manifest_editor/windows/frmManifests.h"
#include "platform/ui/ScriptedUi.h"
#include "support/DataDbFixture.h"
#include "support/FindControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QPointer>

#include <gtest/gtest.h>

// Manifest list windows on a fresh database, with the dialogs answered from a script; every
// list and editor a test leaves open is closed after it.
class ManifestListWindowTest : public ::testing::Test
{
protected:
    ManifestListWindowTest() { objOptions->setAdminUser(false); }
    ~ManifestListWindowTest() override
    {
        frmManifestSelection::setOpeners({});
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<frmManifests*>(window) || qobject_cast<frmManifestSelection*>(window))
                delete window;
    }

    // A list window, shown as the main window's button shows it.
    static frmManifestSelection* openList()
    {
        auto* list = new frmManifestSelection;
        list->resize(500, 400);
        list->show();
        return list;
    }
    static ListView* entries(QWidget* list) { return FindControl<ListView>(list, "lvwManifests"); }
    // The shown column's texts of the entries, in the list's order.
    static QStringList shown(QWidget* list, int column = 0)
    {
        QStringList texts;
        for (int row = 0; row < entries(list)->topLevelItemCount(); ++row)
            texts << entries(list)->topLevelItem(row)->text(column);
        return texts;
    }
    static QStringList selected(QWidget* list)
    {
        QStringList numbers;
        for (int row = 0; row < entries(list)->topLevelItemCount(); ++row)
            if (entries(list)->topLevelItem(row)->isSelected())
                numbers << entries(list)->topLevelItem(row)->text(0);
        return numbers;
    }
    // Selects exactly the entries of these numbers, the first of them made current.
    static void select(QWidget* list, const QStringList& numbers)
    {
        ListView* view = entries(list);
        view->clearSelection();
        for (int row = 0; row < view->topLevelItemCount(); ++row) {
            QTreeWidgetItem* entry = view->topLevelItem(row);
            if (!numbers.contains(entry->text(0)))
                continue;
            if (entry->text(0) == numbers.first())
                view->setCurrentItem(entry, 0, QItemSelectionModel::NoUpdate);
            entry->setSelected(true);
        }
    }
    static void clickHeader(QWidget* list, int column) { emit entries(list)->header()->sectionClicked(column); }
    static void click(QWidget* window, const char* name) { FindControl<QAbstractButton>(window, name)->click(); }
    static bool enabled(QWidget* window, const char* name) { return FindControl<QWidget>(window, name)->isEnabled(); }
    static QList<frmManifests*> openEditors()
    {
        QList<frmManifests*> editors;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<frmManifests*>(window); editor && editor->isVisible())
                editors << editor;
        return editors;
    }
    static QStringList storedNumbers()
    {
        const RowArray rows = QueryRows(QStringLiteral("SELECT ManifestNumber FROM tblManifests ORDER BY ManifestNumber"));
        QStringList numbers;
        for (int row = 0; row < rows.rowCount(); ++row)
            numbers << rows(0, row).stringValue();
        return numbers;
    }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};
