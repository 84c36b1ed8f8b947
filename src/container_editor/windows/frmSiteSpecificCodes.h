#pragma once

#include "container_editor/windows/frmWastePackage.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class altCombo;

// The eight site-specific 1A and 2A codes of the container open in a container editor, each
// picked from its own code list and written into the container in memory as soon as its box
// is accepted. Modeless beside the editor, which closes it; it takes the editor's mode once,
// when it opens.
class frmSiteSpecificCodes : public QWidget
{
    Q_OBJECT
public:
    explicit frmSiteSpecificCodes(frmWastePackage& editor);
    ~frmSiteSpecificCodes() override;

    // The container editor whose container the codes belong to.
    QPointer<frmWastePackage> frmWp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct SiteCode;

    void buildWindow();
    void formLoad();
    void fillCodeLists();
    void SetCodesEditable(bool editable);
    void showCodes();
    bool validateCode(SiteCode& site);

    QList<SiteCode> m_codes;
    bool m_centred = false;
};
