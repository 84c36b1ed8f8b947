/*
 * Sets up an open container editor for window tests and drives it the way a user would. The
 * connection and the scripted dialogs are in place before the constructor body sets the options
 * and shows the editor. The add helpers then fill the editor's own package, and the control
 * helpers find and click widgets by name. Teardown closes the child windows before deleting the
 * editor they work on.
 */
#pragma once

#include "container_editor/ContainerNuclide.h"
#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/ctlAutoFill.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/windows/Validation.h"

#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/WindowInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

// A new container open in its editor (EDIT mode, US units, actual activities), whose waste
// descriptions and nuclides a test adds in memory, for the windows that edit its nuclides.
class NuclideEditorFixture : public ::testing::Test
{
protected:
    NuclideEditorFixture()
    {
        objOptions->setStdUSActUnit(QStringLiteral("CI"));
        objOptions->setStdSIActUnit(QStringLiteral("MBQ"));
        objOptions->setCalcConcentration(false);
        objOptions->setNuclideEntryUnitType(QStringLiteral("Activity"));
        objOptions->setShowAllNuclides(false);
        container = new frmWastePackage;
        container->AddPackage();
        package().setUnitOfMeasureType(QStringLiteral("US"));
        package().setPercentOrActual(QStringLiteral("A"));
        container->show();
    }
    ~NuclideEditorFixture() override { discardContainer(); }

    // Closes the windows opened on the container and drops its editor, in whatever mode.
    void discardContainer()
    {
        // The QPointer turns null once the editor is deleted, so a second call, such as the
        // destructor's after a test's own, goes straight to the event flush.
        if (container) {
            for (QWidget* child : container->ChildWindows())
                child->close();
            delete container;
        }
        // Widgets released through deleteLater wait for an event loop, and none runs here, so
        // their deferred deletes are delivered by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    clsWastePackage& package() { return container->objWP(); }

    clsWasteDescription& addWasteDescription(const Value& pounds, const Value& description = QStringLiteral("Dry active waste"),
                                             const Value& genNumber = QStringLiteral("G-7"))
    {
        // Key 0 asks the collection for a new entry, so repeated calls add separate descriptions.
        auto wasteDescription = package().WasteDescriptions().Item(0);
        wasteDescription->setWasteWeightLbs(pounds);
        wasteDescription->setWasteDesc1(description);
        wasteDescription->setGenNumber(genNumber);
        return *wasteDescription;
    }
    template <class Nuclides>
    static auto addNuclide(Nuclides& nuclides, const Value& name, const Value& curies)
    {
        auto nuclide = nuclides.Item(0);
        nuclide->setNuclideName(name);
        nuclide->setActivityCi(curies);
        return nuclide;
    }
    std::shared_ptr<clsPackageNuclide> addPackageNuclide(const Value& name, const Value& curies)
    {
        return addNuclide(package().Nuclides(), name, curies);
    }
    static std::shared_ptr<clsWasteDescriptionNuclide> addNuclide(clsWasteDescription& owner, const Value& name,
                                                                  const Value& curies)
    {
        auto nuclide = addNuclide(owner.Nuclides(), name, curies);
        // Adding to the owner's collection is followed by setting its key, so that the nuclide
        // names the description that holds it.
        nuclide->setWasteDescKey(owner.WasteDescKey());
        return nuclide;
    }

    template <class Widget = QWidget>
    static Widget* control(QWidget* window, const char* name)
    {
        return FindControl<Widget>(window, name);
    }
    // Clicks as the user does: a button that takes the focus validates the input left.
    static void click(QWidget* window, const char* name)
    {
        auto* button = control<QAbstractButton>(window, name);
        // QAbstractButton::click() does not move the focus, so the validation that a real click
        // would trigger is run first; a refused input swallows the click.
        if (button->focusPolicy() != Qt::NoFocus && CausesValidation(button) && !ValidateControls(window))
            return;
        button->click();
    }

    // Order matters: members are built from here down and destroyed in reverse after the
    // destructor body, so the editor lives entirely within the connection and the scripted
    // dialogs.
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    QPointer<frmWastePackage> container;
};
