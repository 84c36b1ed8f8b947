/*
 * Runs one folder choice: it picks the caption, lends the dialog an owner and stores the result.
 */
#include "core/windows/clsGetDir.h"

#include "platform/ui/UserInterface.h"

namespace {

// Lends the dialogs an owner for the length of one choice.
class DialogOwner
{
public:
    explicit DialogOwner(QWidget* owner)
        : m_previous(ui().dialogParent())
    {
        // Without an owner the current dialog parent stays in force; the destructor restores the
        // earlier one in either case, even after an exception.
        if (owner)
            ui().setDialogParent(owner);
    }
    ~DialogOwner() { ui().setDialogParent(m_previous); }
    DialogOwner(const DialogOwner&) = delete;
    DialogOwner& operator=(const DialogOwner&) = delete;

private:
    QWidget* m_previous;
};

} // namespace

void clsGetDir::GetDir(QWidget* ownerForm)
{
    const QString caption = m_formCaption.trimmed().isEmpty() ? QStringLiteral("Select a Directory") : m_formCaption;
    const DialogOwner owner(ownerForm);
    // A cancelled choice overwrites any path left from an earlier call with an empty text.
    strReturnPath = ui().folderName(caption, strStartPath).value_or(QString());
}
