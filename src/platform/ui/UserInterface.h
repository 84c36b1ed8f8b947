#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Message boxes, input boxes and file and folder choices go through this one interface,
// so every flow of the program can run headless in tests with scripted answers.
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Abort, Retry, Ignore, Yes, No };
// The button that Enter presses, counted in the order the buttons stand.
enum class MsgDefaultButton { First, Second, Third };

// The application's title, used on message boxes that name no title of their own.
inline const QString kAppTitle = QStringLiteral("VsMain");

struct FileDialogRequest {
    QString title;
    QString filter;       // Windows form: "MDB File (*.mdb)|*.mdb|All Files (*.*)|*.*"
    QString defaultExtension;
    QString initialFolder;
    QString fileName;
    bool mustExist = true;          // open dialogs: the chosen file must exist
    bool confirmOverwrite = true;   // save dialogs: ask before replacing a file
};

class UserInterface
{
public:
    virtual ~UserInterface() = default;

    virtual MsgResult messageBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                                 MsgIcon icon = MsgIcon::None, const QString& title = kAppTitle,
                                 MsgDefaultButton defaultButton = MsgDefaultButton::First) = 0;
    // An input box; nullopt when the user cancels (VB gives the empty text then).
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = kAppTitle,
                                            const QString& defaultText = QString()) = 0;
    // File choices; nullopt when the user cancels.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> folderName(const QString& title, const QString& initialFolder) = 0;

    // The window that owns new dialogs (the active window when unset).
    void setDialogParent(QWidget* parent) { m_parent = parent; }
    QWidget* dialogParent() const { return m_parent; }

private:
    QWidget* m_parent = nullptr;
};

// The interface in force: the Qt one that the program installs, a scripted one in tests.
// Until one is installed every question raises an error.
UserInterface& ui();
// Installs an interface (not owned); nullptr removes it.
void setUi(UserInterface* ui);

// Shorthand for the common one-button message.
inline MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                        MsgIcon icon = MsgIcon::None, const QString& title = kAppTitle,
                        MsgDefaultButton defaultButton = MsgDefaultButton::First)
{
    return ui().messageBox(text, buttons, icon, title, defaultButton);
}

// A question before something is deleted or removed: Enter and a click on the default button
// answer No, so that only a deliberate Yes deletes.
inline MsgResult AskBeforeDeleting(const QString& text, MsgButtons buttons = MsgButtons::YesNo,
                                   MsgIcon icon = MsgIcon::None, const QString& title = kAppTitle)
{
    return ui().messageBox(text, buttons, icon, title, MsgDefaultButton::Second);
}

// A question before what the user typed or stored is replaced: like a delete, only a deliberate
// Yes replaces it.
inline MsgResult AskBeforeReplacing(const QString& text, MsgButtons buttons = MsgButtons::YesNo,
                                    MsgIcon icon = MsgIcon::None, const QString& title = kAppTitle)
{
    return AskBeforeDeleting(text, buttons, icon, title);
}

// Turns a Windows filter "Name (*.a)|*.a|All (*.*)|*.*" into Qt's "Name (*.a);;All (*.*)".
QString qtFileFilter(const QString& windowsFilter);
