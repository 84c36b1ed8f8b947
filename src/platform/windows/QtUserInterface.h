#pragma once

#include "platform/ui/UserInterface.h"

// The interface shown to a person: Qt message boxes, input dialogs and file dialogs.
class QtUserInterface : public UserInterface
{
public:
    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                         MsgDefaultButton defaultButton) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> folderName(const QString& title, const QString& initialFolder) override;
};
