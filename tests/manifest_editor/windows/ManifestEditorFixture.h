#pragma once

#include "containers/ContainerTestData.h"
#include "controls/windows/altCombo.h"
#include "core/cOptions.h"
#include "manifest_editor/windows/frmManifests.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Validation.h"
#include "support/ControlText.h"
#include "support/WindowInput.h"
#include "support/DataDbFixture.h"
#include "support/FindControl.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Three stored manifests, four generators (two of one name, two without a number) and one
// carrier; editors opened on them find their controls by name and answer their message
// boxes from a script.
class ManifestEditorTest : public ::testing::Test
{
protected:
    ManifestEditorTest()
    {
        objOptions->setAdminUser(false);
        objOptions->setAutoSortDOT(false);
        const QStringList generatorColumns{"GenNumber",  "GenName",   "GenAddressLine1",        "GenAddressLine2",
                                           "GenCity",    "GenState",  "GenZipCode",             "GenPermitNumber",
                                           "GenSouthCarolinaPermit", "GenContact", "GenContactPhone"};
        ContainerTest::insert("tblGenerators", generatorColumns,
                              {"G-1", "Acme Power", "1 Main St", "Suite 1", "Aiken", "SC", "29801", "P-1", "SC-1",
                               "Ann Able", "555-0101"});
        ContainerTest::insert("tblGenerators", generatorColumns,
                              {"G-2", "Acme Power", "2 Side Rd", Value::null(), "Barnwell", "SC", "29812", "P-2", "SC-2",
                               "Bob Baker", "555-0102"});
        ContainerTest::insert("tblGenerators", generatorColumns,
                              {Value::null(), "Blue Ridge Lab", "3 Hill Ln", Value::null(), "Oak Ridge", "TN", "37830",
                               "P-3", Value::null(), "Cy Cole", "555-0103"});
        ContainerTest::insert("tblGenerators", generatorColumns,
                              {Value::null(), "Coastal Clinic", "4 Shore Dr", Value::null(), "Mobile", "AL", "36602", "P-4",
                               "SC-4", "Di Dunn", "555-0104"});
        ContainerTest::insert("tblCarriers",
                              {"Name", "AddressLine1", "AddressLine2", "City", "State", "ZipCode", "EPAId", "ContactName",
                               "Phone"},
                              {"Fast Freight", "9 Dock St", "Bay 2", "Columbia", "SC", "29201", "EPA-9", "Flo Ford",
                               "555-0109"});
        for (const char* number : {"M-1", "M-2", "M-3"})
            manifestKeys << ContainerTest::addManifest(number, {"GenName", "ManifestType"}, {"Stored Shipper", "NRC"});
    }

    ~ManifestEditorTest() override
    {
        for (const QPointer<frmManifests>& editor : editors)
            delete editor.data();
    }

    // An editor on a stored manifest, shown, with the keys of the list it was opened from.
    QPointer<frmManifests> open(const Value& key, const QList<Value>& list = {})
    {
        auto* editor = new frmManifests;
        editors << editor;
        editor->LoadManifest(qint32(key.longValue()));
        editor->setManifestList(list);
        showActive(editor);
        return editor;
    }
    // An editor on a new manifest, shown.
    QPointer<frmManifests> add()
    {
        auto* editor = new frmManifests;
        editors << editor;
        editor->AddManifest();
        showActive(editor);
        return editor;
    }
    // Shown and active, so the focus moves between its inputs as the user moves it.
    static void showActive(QWidget* window)
    {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    QPointer<frmManifests> openInEdit(const Value& key)
    {
        QPointer<frmManifests> editor = open(key);
        click(editor, "cmdEditSave");
        EXPECT_EQ(editor->DataMode(), "EDIT");
        return editor;
    }

    template <typename T = QWidget>
    static T* control(QWidget* window, const char* name)
    {
        return FindControl<T>(window, name);
    }
    static QString text(QWidget* window, const char* name) { return ControlText(control(window, name)); }
    // Types into the input and moves on, as a tab would; the check's answer.
    static void click(QWidget* window, const char* name) { control<QAbstractButton>(window, name)->click(); }
    // Runs the user's part while the editor waits on a pop-up that is a child of the control.
    template <typename Popup>
    static void whilePopupOpen(QWidget* host, std::function<void(Popup&)> user)
    {
        QTimer::singleShot(0, host, [host, user] {
            Popup* popup = host->findChild<Popup*>();
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(popup->isVisible());
            user(*popup);
        });
    }
    static Value stored(const QString& column, const Value& key)
    {
        return QueryRows(QStringLiteral("SELECT %1 FROM tblManifests WHERE ManifestKey = ?").arg(column), {key}).at(0, 0);
    }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    QList<Value> manifestKeys;
    QList<QPointer<frmManifests>> editors;
};
