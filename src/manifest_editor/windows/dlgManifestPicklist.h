#pragma once

#include "platform/value/Value.h"

#include <QDialog>
#include <QString>

class QComboBox;

// "Select Manifest": the open manifests that containers can move to (not view-only, not
// shipped, not the one they leave). Numbers may repeat, so each entry keeps its manifest's
// key and the caller moves to the key, not the number.
class dlgManifestPicklist : public QDialog
{
    Q_OBJECT
public:
    explicit dlgManifestPicklist(QWidget* parent = nullptr);

    // The number of the manifest the containers leave; empty for none. Set before showing.
    QString CurrentManifestNumber;
    // The chosen entry; empty and Null until Select succeeds.
    const QString& ManifestNumber() const { return m_manifestNumber; }
    const Value& ManifestKey() const { return m_manifestKey; }
    // True from loading until Select succeeds.
    bool Cancelled() const { return m_cancelled; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillOpenManifestList();
    void select();

    QComboBox* m_cboManifest;
    QString m_manifestNumber;
    Value m_manifestKey = Value::null();
    bool m_cancelled = true;
    bool m_loaded = false;
};
