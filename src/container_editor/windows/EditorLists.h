#pragma once

#include <QList>

class ListView;
class ListViewItem;
class QComboBox;
class QString;
class ctlAutoFill;

// The lists the container editors offer, put into their controls.

// Empties the combo box and adds the six waste classes.
void FillWasteClassCombo(QComboBox* combo);

// Empties the auto-fill combo and adds every name of the nuclide list, by name.
void LoadNuclideNamesList(ctlAutoFill* names);

// Adds the names the nuclide list gained since the combo was filled, each where the list
// holds it; the text shown and the names already offered stay.
void AddNewNuclideNames(ctlAutoFill* names);

// The selected rows of a list, in list order.
QList<ListViewItem*> SelectedRows(const ListView* list);

// The selected rows once the user has confirmed their deletion: "... this <one>?" for one
// row, "... these <n> <many>?" for several (Yes and No, No the default, title "Confirm"). Empty when none is
// selected (after saying so) or the user answered No.
QList<ListViewItem*> RowsToDelete(const ListView* list, const QString& noneSelected, const QString& one,
                                  const QString& many);
