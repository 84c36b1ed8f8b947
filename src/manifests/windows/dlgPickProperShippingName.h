#pragma once
#include "platform/value/Value.h"
#include <QDialog>
class ListView;
class QCheckBox;
// Picks a DOT proper shipping name and composes it with the ticked prefixes and suffix. The
// caller sets InSelection before showing it and reads SelectedElement once it has hidden:
// Null when nothing was chosen (Cancel, or the dialog lost the activation).
class dlgPickProperShippingName : public QDialog
{
    Q_OBJECT
public:
    explicit dlgPickProperShippingName(QWidget* parent = nullptr);
    QString InSelection;
    Value SelectedElement = Value::null();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void loadNames();
    void ApplyShippingNameSelection();
    void BuildShippingNameSelection();
    QCheckBox* m_fissileBefore;
    QCheckBox* m_fissileAfter;
    QCheckBox* m_rq;
    QCheckBox* m_waste;
    ListView* m_list;
    bool m_loaded = false;
};
