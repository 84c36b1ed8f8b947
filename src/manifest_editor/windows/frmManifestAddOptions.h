#pragma once

#include <QDialog>

class ListView;
class QRadioButton;

// "Add Manifest": whether a new manifest starts from scratch or from a chosen template. It
// has no close box; "OK" and "Cancel" leave it, and the caller reads the results afterwards.
class frmManifestAddOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmManifestAddOptions(QWidget* parent = nullptr);

    bool CancelPushed() const { return m_cancelPushed; }
    bool FromScratch() const { return m_fromScratch; }
    // The chosen template's key; read only when FromScratch is false.
    qint32 FromTemplate() const { return m_fromTemplate; }

    // Escape leaves the dialog as "Cancel" does.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdOK_Click();
    void optScratch_Click();

    QRadioButton* m_optScratch = nullptr;
    QRadioButton* m_optTemplate = nullptr;
    ListView* m_lvwTemplates = nullptr;
    bool m_emptyList = false;
    bool m_cancelPushed = false;
    bool m_fromScratch = true;
    qint32 m_fromTemplate = 0;
};
