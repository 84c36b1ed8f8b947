/*
 * Asks for a name and stores a manifest's header under it as a new template.
 */
#include "manifest_editor/ManifestTemplateCopy.h"

#include "manifest_editor/clsManifestTemplate.h"
#include "platform/text/WholeCharacters.h"
#include "platform/ui/UserInterface.h"

namespace {

constexpr int kTemplateNameLength = 30;

} // namespace

void CopyManifestToTemplate(const clsManifest& manifest)
{
    const QString name = ui().inputBox(QStringLiteral("Enter the template name:"), QStringLiteral("Template Name"))
                             .value_or(QString());
    // Cancel has become an empty text above, so both answers end here.
    if (name.isEmpty())
        return;
    clsManifestTemplate copy;
    // Cuts by whole characters, so that a combined character is not split at the limit.
    copy.setTemplateName(WholeCharacters::leftClusters(name, kTemplateNameLength));
    copy.CopyHeaderFrom(manifest);
    copy.Save();
    MsgBox(QStringLiteral("Template saved"));
}
