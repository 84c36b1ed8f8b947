#pragma once

#include "manifests/cls542Manifests.h"
#include "manifests/windows/RecordPager.h"
#include "platform/value/Value.h"
#include "platform/windows/ShownTexts.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class altCombo;
class frmGenerators542;

// Edits one manifest reference of the line shown by the line editor that opened it; pages
// through that editor's listed references. When the line no longer holds the reference the
// window closes.
class frmManifests542 : public QWidget
{
    Q_OBJECT
public:
    // The window belongs to the line editor and goes with it.
    explicit frmManifests542(frmGenerators542& frmGen);
    void setF542ManKey(qint32 key) { m_key = key; }
    qint32 F542ManKey() const { return m_key; }
    void setMan542List(const QList<Value>& keys) { m_pager.setKeys(keys); }
    cls542Manifests::Pointer obj542Man();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void showReference();
    bool validateDate();

    frmGenerators542& m_gen;
    qint32 m_key = 0;
    QLineEdit* m_manifestId = nullptr;
    altCombo* m_shippingDate = nullptr;
    ShownTexts m_shownTexts;   // the manifest ID left as shown stores nothing
    RecordPager m_pager;
    bool m_loaded = false;
};
