#pragma once

#include "platform/ui/UserInterface.h"

#include <QList>

#include <deque>
#include <variant>

// A user interface for tests: records every box and dialog shown and answers from a
// script. Install it with ScriptedUi::Install; unanswered requests get the safe default
// (OK or Cancel for message boxes, cancel for input and file dialogs).
class ScriptedUi : public UserInterface
{
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder };

    struct Shown {
        Kind kind;
        QString text;      // message or prompt; the initial file or folder for dialogs
        QString title;
        MsgButtons buttons = MsgButtons::OK;
        MsgIcon icon = MsgIcon::None;
        MsgDefaultButton defaultButton = MsgDefaultButton::First;
    };

    // Answers are consumed in order; a message answer is a MsgResult, any other a text
    // (std::nullopt to cancel).
    using Answer = std::variant<MsgResult, std::optional<QString>>;

    ScriptedUi& answer(MsgResult result) { m_answers.emplace_back(result); return *this; }
    ScriptedUi& answer(std::optional<QString> text) { m_answers.emplace_back(std::move(text)); return *this; }
    ScriptedUi& answer(const char* text) { return answer(std::optional<QString>(QString::fromUtf8(text))); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList messages() const;          // texts of the message boxes, in order
    void clear() { m_shown.clear(); m_answers.clear(); }

    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                         MsgDefaultButton defaultButton) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> folderName(const QString& title, const QString& initialFolder) override;

    // Installs a scripted interface for the lifetime of the guard.
    class Install
    {
    public:
        explicit Install(ScriptedUi& scripted) { setUi(&scripted); }
        ~Install() { setUi(nullptr); }
        Install(const Install&) = delete;
        Install& operator=(const Install&) = delete;
    };

private:
    std::optional<QString> nextText(Kind kind, const QString& text, const QString& title);

    QList<Shown> m_shown;
    std::deque<Answer> m_answers;
};
