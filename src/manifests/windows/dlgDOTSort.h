#pragma once
#include "platform/value/Value.h"
#include <QDialog>
#include <QList>
class ListView;
class ManifestEditorOwner;
// Orders the owner's DOT descriptions by hand: the highlighted one moves one place up or down
// or to the top or bottom, its SortOrder changed at once. Every close re-sorts the manifest's
// list by SortOrder and refreshes the owner; there is no cancel.
class dlgDOTSort : public QDialog
{
    Q_OBJECT
public:
    explicit dlgDOTSort(ManifestEditorOwner& owner, QWidget* parent = nullptr);
    void done(int result) override;

private:
    struct SortRow {
        Value key;
        QString identificationNumber;
        QString description;
        qint64 sortOrder = 0;
    };
    void LoadDotSortList();
    void ResortDotSortList();
    // Sets the description's SortOrder and its row's; a key the manifest no longer holds is
    // left alone rather than filed empty.
    void setSortOrder(const Value& key, qint64 order);
    int selectedRow() const;
    void moveBy(int step);
    void moveToEnd(bool top);

    ManifestEditorOwner& m_owner;
    QList<SortRow> m_rows;
    ListView* m_list;
};
