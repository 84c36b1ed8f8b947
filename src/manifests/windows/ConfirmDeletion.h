#pragma once

#include <QString>

// The question before the manifest windows delete highlighted lines: with none, "There are
// no selected <many> to delete."; with one, "Are you sure you would like to delete this
// <one>?"; with n, "... these n <many>?", titled "Confirm", No the default. True when the user said Yes.
bool ConfirmDeletion(int count, const QString& one, const QString& many);
