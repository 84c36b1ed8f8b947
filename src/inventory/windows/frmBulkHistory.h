#pragma once

#include "platform/value/Value.h"

#include <QWidget>

class ctlPackageList;

// "Bulking History": the source containers of one bulk container; a double-click opens one in
// a container editor. Modeless, without a close box; it deletes itself on closing.
class frmBulkHistory : public QWidget
{
    Q_OBJECT
public:
    explicit frmBulkHistory(QWidget* parent = nullptr);

    // The key of the bulk container whose sources are listed; set before the window shows.
    Value BulkingKey = Value::null();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void lstPackages_DblClick();

    ctlPackageList* m_lstPackages = nullptr;
    bool m_loaded = false;
};
