#pragma once

#include <QWidget>

class QRadioButton;
class ctlPackageList;

// "Create a new waste container": starts a blank container, or a copy of one chosen from the
// list of every container, in a new container editor, and closes. Modeless; it closes only
// through its two buttons and deletes itself on closing.
class frmAddPackage : public QWidget
{
    Q_OBJECT
public:
    explicit frmAddPackage(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void formLoad();
    void onCopyChosen();
    void cmdSelect_Click();

    QRadioButton* m_optEmpty;
    QRadioButton* m_optExisting;
    ctlPackageList* m_lstPackages = nullptr;
    bool m_loaded = false;
};
