#include "platform/windows/QtUserInterface.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QWidget* parentWidget(const UserInterface& ui)
{
    return ui.dialogParent() ? ui.dialogParent() : QApplication::activeWindow();
}

// The buttons of a box in the order they stand, which the default button counts in.
QList<QMessageBox::StandardButton> buttonsInOrder(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return {QMessageBox::Ok};
    case MsgButtons::OKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MsgButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

MsgResult resultOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

QString startPath(const FileDialogRequest& request)
{
    if (request.fileName.isEmpty())
        return request.initialFolder;
    if (QFileInfo(request.fileName).isAbsolute() || request.initialFolder.isEmpty())
        return request.fileName;
    return QDir(request.initialFolder).filePath(request.fileName);
}

} // namespace

MsgResult QtUserInterface::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                      MsgDefaultButton defaultButton)
{
    const QList<QMessageBox::StandardButton> order = buttonsInOrder(buttons);
    QMessageBox::StandardButtons shown;
    for (const QMessageBox::StandardButton button : order)
        shown |= button;
    QMessageBox box(boxIcon(icon), title, text, shown, parentWidget(*this));
    // A default past the last button falls back to the first.
    box.setDefaultButton(order.value(qsizetype(defaultButton), order.first()));
    return resultOf(box.exec());
}

std::optional<QString> QtUserInterface::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parentWidget(*this), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtUserInterface::openFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(parentWidget(*this), request.title, startPath(request), qtFileFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultExtension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

std::optional<QString> QtUserInterface::saveFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(parentWidget(*this), request.title, startPath(request), qtFileFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

std::optional<QString> QtUserInterface::folderName(const QString& title, const QString& initialFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(parentWidget(*this), title, initialFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(folder);
}
