#pragma once

// Puts the waste class calculator and the Co-60 estimator behind the container editor's
// "Calc. Class" and "Zedided Co-60 Calcs" buttons.
void InstallEditorCalculators();
