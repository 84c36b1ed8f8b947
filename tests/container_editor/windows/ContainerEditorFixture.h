/*
 * Gives tests of the container editor a database to work on, real windows to drive and scripted
 * replies to message boxes. The constructor stores the generator whose key later containers use; a
 * test then stores a container, opens the editor on the returned key, and reads or clicks controls
 * by name. The lookup helpers are static and work on whichever window they are handed.
 */
#pragma once

#include "container_editor/windows/frmWastePackage.h"
#include "containers/ContainerTestData.h"
#include "controls/windows/ListView.h"
#include "controls/windows/altCombo.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Validation.h"

#include "support/ControlText.h"
#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// A data database with a generator and a container code, the editor's controls found by
// name and its message boxes answered from a script.
class ContainerEditorTest : public ::testing::Test
{
protected:
    ContainerEditorTest()
    {
        genKey = ContainerTest::addGenerator("G-7", "Acme Power");
        ContainerTest::addCode(QStringLiteral("CONTAINER CODES"), "55 gallon drum");
    }

    // A container with one container nuclide (Co-60 0.5 Ci) and one waste description with
    // one nuclide (Cs-137 0.25 Ci).
    Value storeContainer(const Value& unitSystem, const QStringList& columns = {}, const QList<Value>& values = {})
    {
        // Names and values pair up by position, so a caller's extra columns need the same number
        // of values in the same order.
        const Value key = ContainerTest::addContainer(
            genKey, "C-100",
            QStringList{"UnitOfMeasureType", "PercentOrActual", "PackageWeight", "PackageVolume", "RadLevelAtSurface",
                        "SurfaceContamination", "BetaGamma"} +
                columns,
            QList<Value>{unitSystem, "A", 100.0, 100.0, "12", "1000", "N/A"} + values);
        ContainerTest::addPackageNuclide(key, "Co-60", 0.5);
        const Value wasteCode = ContainerTest::addCode(QStringLiteral("WASTE CODES"), "Dry active waste");
        const Value wasteDescKey = ContainerTest::addWasteDescription(key, genKey, wasteCode);
        ContainerTest::addWasteDescriptionNuclide(wasteDescKey, "Cs-137", 0.25);
        return key;
    }

    frmWastePackage* open(const Value& key)
    {
        auto* editor = new frmWastePackage;
        // The key is narrowed to 32 bits here, so it has to lie within that range.
        editor->LoadPackage(qint32(key.longValue()));
        editor->show();
        return editor;
    }

    // The container editor on the container, active and in EDIT, as its Edit button leaves it.
    frmWastePackage* openEditing(const Value& key)
    {
        frmWastePackage* editor = open(key);
        editor->activateWindow();
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value; a failure is recorded and the click still follows.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        // One button serves both Edit and Save: this first click enters EDIT, and the next one
        // saves.
        QTest::mouseClick(control<QPushButton>(editor, "cmdEditSave"), Qt::LeftButton);
        return editor;
    }

    template <typename T = QWidget>
    static T* control(QWidget* window, const char* name)
    {
        return FindControl<T>(window, name);
    }
    static QString text(QWidget* window, const char* name) { return ControlText(control(window, name)); }
    // Each row becomes its cells joined by '|' and then its tag: cells "Co-60" and "0.5" with tag
    // 3 give "Co-60|0.5 #3".
    static QStringList rows(QWidget* window, const char* listName)
    {
        auto* list = control<ListView>(window, listName);
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            // The cast is unchecked, so every top-level item must be a ListViewItem.
            texts << cells.join('|') + " #" + CStr(static_cast<ListViewItem*>(list->topLevelItem(i))->Tag());
        }
        return texts;
    }

    // Unlike the mouse click in openEditing, this needs no active window; a disabled button
    // ignores it.
    static void click(QWidget* window, const char* name) { control<QPushButton>(window, name)->click(); }
    // The first shown window of the kind, wherever it was opened from.
    template <class Window>
    static Window* shownWindow()
    {
        // Hidden windows are listed too, hence the visibility check.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Window*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }

    // Members are built in this order before the constructor body runs, so the database is ready
    // for its inserts, and the installed script goes away before the dialogs it refers to.
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    Value genKey;
};
