/*
 * Sets up the maintenance window for manifest templates, with an editable template name and a
 * read-only label for the generator name. Loading a row fills m_template, and recordShown() then
 * takes the generator name from the manifest inside it. Whether a template is shown at all, judged
 * by its key, controls both the name box and the answers to storing and deleting.
 */
#include "manifest_editor/windows/frmMtnManifestTemplates.h"

#include "core/ValueText.h"
#include "platform/windows/WindowFonts.h"

#include <QLabel>
#include <QLineEdit>

namespace {

MaintenanceWindow::Settings templateSettings()
{
    MaintenanceWindow::Settings settings{
        "frmMtnManifestTemplates",
        QStringLiteral("Manifest Templates"),
        QStringLiteral("   Find Template   "),
        "lvwTemplates",
        QStringLiteral("tblManifestTemplates"),
        QStringLiteral("TemplateKey"),
        {{QStringLiteral("Name"), QStringLiteral("TemplateName"), 1.0}},
        {{"txtSrchName", QStringLiteral("Name:"), QStringLiteral("TemplateName")}},
        QStringLiteral("No manifest templates available."),
        QStringLiteral("Current manifest template has changed.  Do you want to save the changes? ")};
    settings.addNewButton = false;
    settings.keepRowAfterSave = true;
    return settings;
}

} // namespace

frmMtnManifestTemplates::frmMtnManifestTemplates(QWidget* parent)
    : MaintenanceWindow(templateSettings(), parent)
{
    using T = clsManifestTemplate;
    m_txtTemplateName = static_cast<QLineEdit*>(addTextField(m_template, "txtTemplateName", QStringLiteral("Template Name:"),
                                                             30, &T::TemplateName, &T::setTemplateName));
    m_txtGenName = new QLabel(this);
    m_txtGenName->setObjectName(QStringLiteral("txtGenName"));
    m_txtGenName->setFont(ArialFont(8.25));
    m_txtGenName->setWordWrap(true);
    m_txtGenName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The frame is set before the minimum height is worked out, because frameWidth() depends on
    // it. With lines of 15 pixels and a frame of 1 the height is 45 + 2 + 4 = 51.
    m_txtGenName->setFrameShape(QFrame::Panel);
    m_txtGenName->setFrameShadow(QFrame::Sunken);
    // A generator name of 80 characters wraps to three lines at most.
    m_txtGenName->setMinimumHeight(m_txtGenName->fontMetrics().lineSpacing() * 3 + 2 * m_txtGenName->frameWidth() + 4);
    addWidgetRow(QStringLiteral("Generator Name:"), "lblGenName", m_txtGenName);
    finishLayout();
    Open();
}

void frmMtnManifestTemplates::loadRecord(const QTreeWidgetItem& item)
{
    m_template->Load(tagKey(item));
}

// Runs for an empty record too: its key is null, so the name box is disabled, and it is enabled
// again when a template is loaded.
void frmMtnManifestTemplates::recordShown()
{
    m_txtGenName->setText(CellText(m_template->manifest().GenName()));
    m_txtTemplateName->setEnabled(templateShown());
}

// The argument is ignored, so a store is refused without a message however it was started, as long
// as no template is shown.
bool frmMtnManifestTemplates::mayStore(bool)
{
    return templateShown();
}

bool frmMtnManifestTemplates::mayDelete(bool)
{
    // The shown template goes even while the search lists nothing.
    return templateShown();
}

#include "moc_frmMtnManifestTemplates.cpp"
