#pragma once

#include "core/ConsigneeDefaultPicker.h"
#include "manifest_forms/ConsigneeFacility.h"

#include <QDialog>

class QPushButton;

// The consignee facility pickers frmPickATG, frmPickEnvirocare, frmPickEnergySolutions,
// frmPickWCS and frmPickEnergySolutionsTN: one family of small modal windows, each a prompt
// and one button per facility of its destination. There is no close box and Escape does
// nothing: a button stores its Selection and facility number and hides the window, and the
// caller reads them and destroys it.
class frmPickFacility : public QDialog
{
    Q_OBJECT
public:
    frmPickFacility(FacilityPicker picker, QWidget* owner = nullptr);

    // The name text of the facility chosen; empty until a button is pressed.
    QString Selection() const { return m_selection; }
    // The facility's number in the destination catalogue's order; 0 for "No Default", before
    // a choice, and always from the ATG picker, which stores no number.
    qint16 intFacility = 0;

    // Whether "No Default" is offered (only the ATG, Envirocare and EnergySolutions pickers
    // have it; False at creation). Set it before showing the window.
    bool AllowNoDefault() const { return m_allowNoDefault; }
    void setAllowNoDefault(bool allow);

    // Escape and the window manager's close do nothing: only a button leaves the window.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeButtons();

    FacilityPicker m_picker;
    QList<QPushButton*> m_buttons;
    QString m_selection;
    bool m_allowNoDefault = false;
};

// Shows the picker modally over the owner without "No Default" and answers the choice.
FacilityChoice PickFacility(FacilityPicker picker, QWidget* owner);

// Shows the site's picker modally over the owner with "No Default" offered and answers its
// Selection: the preferences window's change of a stored default consignee.
QString PickConsigneeDefault(ConsigneeSite site, QWidget* owner);
