#pragma once

#include "platform/value/Value.h"

#include <functional>

// The generator selection window belongs to the reports, which build on this folder; they
// install the function that shows it modally and returns the chosen generator key (Null
// when the user cancelled or chose nothing).
using GeneratorSelection = std::function<Value()>;
void SetGeneratorSelection(GeneratorSelection selection);

// Lets the user pick a generator; returns its key, or Null when none was chosen. Raises
// VsError when no generator selection window is installed.
Value PickGenerator();
