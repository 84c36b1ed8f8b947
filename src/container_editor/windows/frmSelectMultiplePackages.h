#pragma once

#include "core/PackageFilter.h"

#include <QDialog>

class ctlPackageList;

// "Select Containers": the containers a condition admits, several selectable at once. The
// caller sets WhereClause, shows the dialog modal and, once it hides, reads blnSelectPushed
// and the selected entries of lstPackages; both buttons only hide it.
class frmSelectMultiplePackages : public QDialog
{
    Q_OBJECT
public:
    explicit frmSelectMultiplePackages(QWidget* parent = nullptr);

    // Handed to the list when the dialog loads.
    void setWhereClause(const PackageFilter& filter) { m_whereClause = filter; }
    ctlPackageList* lstPackages() const { return m_lstPackages; }

    // True when the dialog was left with Select, false with Cancel.
    bool blnSelectPushed = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PackageFilter m_whereClause;
    ctlPackageList* m_lstPackages = nullptr;
    bool m_loaded = false;
};
