/*
 * Drives two buttons of the manifest editor, one that stores a template and one that opens the
 * signature dialog. Each test opens a stored manifest, sets the scripted answer and only then
 * clicks, because the answer must be waiting when the click asks for it.
 */
#include "manifest_editor/windows/ManifestEditorFixture.h"
#include "manifest_editor/windows/frmAuthSign.h"

#include <QCoreApplication>

namespace {

using ManifestEditorTemplateAndSignatureTest = ManifestEditorTest;

} // namespace

TEST_F(ManifestEditorTemplateAndSignatureTest, CopyToTemplateStoresTheManifestShownUnderTheNameGiven)
{
    QPointer<frmManifests> editor = open(manifestKeys.at(1));
    dialogs.answer("Weekly run");

    click(editor, "cmdCopyTemplate");

    const RowArray templates = QueryRows(QStringLiteral("SELECT TemplateName, GenName FROM tblManifestTemplates"));
    ASSERT_EQ(templates.rowCount(), 1);
    EXPECT_EQ(templates.at(0, 0), Value("Weekly run"));
    // Cells are addressed by column, then row, so this is GenName of the single template.
    EXPECT_EQ(templates.at(1, 0), Value("Stored Shipper"));
}

TEST_F(ManifestEditorTemplateAndSignatureTest, TheSignatureDialogOpensAfterYesAndClosesWhenTheEditorLoadsAnotherManifest)
{
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    dialogs.answer(MsgResult::Yes);

    click(editor, "cmdAuthSig");

    const QList<frmAuthSign*> opened = editor->findChildren<frmAuthSign*>();
    ASSERT_EQ(opened.size(), 1);
    QPointer<frmAuthSign> dialog = opened.front();
    EXPECT_TRUE(dialog->isVisible());

    editor->LoadManifest(qint32(manifestKeys.at(1).longValue()));
    // Sends pending deferred deletes now, so the QPointer can turn null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}
