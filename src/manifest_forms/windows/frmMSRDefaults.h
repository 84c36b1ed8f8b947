#pragma once

#include <QWidget>

class QLineEdit;
class PlainTextBox;

// "MSR Defaults": edits the ten default texts of the Materials Shipping Record that the
// manifest editor copies into a manifest. The boxes show the preferences when the window
// opens; "Save" checks the first title line and the certification text, stores the ten texts
// and writes the preference files; "Close" drops unsaved edits without asking.
class frmMSRDefaults : public QWidget
{
    Q_OBJECT

public:
    explicit frmMSRDefaults(QWidget* parent = nullptr);

    void cmdSave_Click();

private:
    QLineEdit* addLine(const char* name);

    QLineEdit* m_txtTitleLine1 = nullptr;
    QLineEdit* m_txtTitleLine2 = nullptr;
    QLineEdit* m_txtShippersLicense = nullptr;
    QLineEdit* m_txtConsigneesLicense = nullptr;
    PlainTextBox* m_txtCertification = nullptr;
    QList<QLineEdit*> m_txtBottomLines;
};

// Opens the one shared window modeless, or brings it to the front when it is open already.
frmMSRDefaults* ShowMSRDefaults(QWidget* owner);
