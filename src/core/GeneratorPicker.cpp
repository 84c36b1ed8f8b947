/*
 * Keeps one selection function for the whole program: SetGeneratorSelection replaces it, and
 * PickGenerator calls whichever was installed last.
 */
#include "core/GeneratorPicker.h"

#include "platform/error/VsError.h"

namespace {
GeneratorSelection& installedSelection()
{
    // Empty until something is installed, which is the state PickGenerator tests for.
    static GeneratorSelection selection;
    return selection;
}
} // namespace

void SetGeneratorSelection(GeneratorSelection selection)
{
    installedSelection() = std::move(selection);
}

Value PickGenerator()
{
    const GeneratorSelection& selection = installedSelection();
    if (!selection)
        throw VsError(VsErrorNumber::InvalidProcedureCall,
                      QStringLiteral("The generator selection window is not available"));
    return selection();
}
