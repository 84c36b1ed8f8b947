#pragma once

class QComboBox;
class ctlAutoFill;

// The lists the container editors offer, put into their controls.

// Empties the combo box and adds the six waste classes.
void FillWasteClassCombo(QComboBox* combo);

// Empties the auto-fill combo and adds every name of the nuclide list, by name.
void LoadNuclideNamesList(ctlAutoFill* names);
