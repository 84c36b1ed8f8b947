#pragma once

#include "platform/value/Value.h"
#include "reference/windows/MaintenanceListRows.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ListView;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTreeWidgetItem;
class RowArray;

// The window in which the user keeps one reference table: a searchable, sortable list of its
// rows on the right, the fields of the current record on the left, "Save", "Add New",
// "Delete" and "Close" at the bottom. The current record is a stored one shown from the list
// or a new one (ADD mode). A field's text reaches the record when the field loses the focus,
// so it is written back before a button, the list or a search box acts; the close box takes
// no focus, writes nothing back and asks nothing. Each window gives its record, columns,
// fields, texts and the rules in which it differs.
class MaintenanceWindow : public QWidget
{
    Q_OBJECT

public:
    struct Column {
        QString caption;
        QString sqlColumn;
        double share;   // of the list's width less 310 twips; 0 hides the column
    };
    struct SearchBox {
        const char* name;
        QString label;
        QString sqlColumn;
    };
    struct Settings {
        const char* objectName;
        QString caption;
        QString searchTitle;
        const char* listName;
        QString table;
        QString keyColumn;   // the item's tag
        QList<Column> columns;
        QList<SearchBox> searchBoxes;
        QString emptyListMessage;
        QString changedMessage;
        int listWidthTwips = 5400;
        int listHeightTwips = 4800;
        bool addNewButton = true;
        // After a save: the row at the selected row's position rather than the first row.
        bool keepRowAfterSave = false;
    };

    enum class FieldKind { Line, MultiLine, Combo };
    struct Field {
        const char* name;
        QString label;   // empty: no label (a second line under the field above)
        int maxLength = 0;   // 0: no limit
        FieldKind kind = FieldKind::Line;
        bool besidePrevious = false;   // on the row of the field above, to its right
        std::function<QString()> read;   // the record's value as text (Null as empty)
        std::function<void(const QString&)> write;
        const char* labelName = nullptr;   // default: "lbl" and the name without its prefix
    };

protected:
    explicit MaintenanceWindow(const Settings& settings, QWidget* parent);

    // Building, from the derived window's constructor.
    QWidget* addField(const Field& field);
    struct FieldLook {
        FieldKind kind = FieldKind::Line;
        bool besidePrevious = false;
        const char* labelName = nullptr;
    };
    // A field bound to a text property of the window's current record.
    template <class Record>
    QWidget* addTextField(const std::unique_ptr<Record>& record, const char* name, const QString& label, int maxLength,
                          const QString& (Record::*get)() const, void (Record::*set)(const QString&),
                          FieldLook look = {FieldKind::Line, false, nullptr})
    {
        return addField({name, label, maxLength, look.kind, look.besidePrevious, [&record, get] { return ((*record).*get)(); },
                         [&record, set](const QString& text) { ((*record).*set)(text); }, look.labelName});
    }
    // A row of the field area holding a control the window builds itself, under a label
    // (none when the caption is empty: the control then spans the row).
    void addWidgetRow(const QString& caption, const char* labelName, QWidget* widget);
    // The number key an item keeps in its tag.
    static qint32 tagKey(const QTreeWidgetItem& item);
    // Lays out the fields once every one stands; then Open may run.
    void finishLayout();

    // The steps of the pattern.
    void Open();
    void RebuildList(bool show);
    void ShowSelectedRecord();
    void FillFields();
    // Makes a new record the current one and empties the fields.
    void EnterAddMode();
    // Closes the window as its Close box does: nothing is asked.
    void CloseWithoutQuestion() { close(); }

    // What each window gives.
    virtual void newRecord() = 0;
    virtual void loadRecord(const QTreeWidgetItem& item) = 0;
    virtual int recordStatus() const = 0;
    virtual void setRecordStatus(int status) = 0;
    // The window's checks before a save, each showing its own message; false stops the save.
    // The Save button passes fromSaveButton, the change question does not.
    virtual bool mayStore(bool fromSaveButton) = 0;
    virtual void storeRecord() = 0;
    virtual void deleteRecord() = 0;
    // The Delete guard; by default only an empty list stops it.
    virtual bool mayDelete(bool listEmpty) { return !listEmpty; }
    // What happens when a delete leaves the list empty.
    virtual void listEmptiedByDelete() = 0;
    // Filters the window's own rows beyond the search boxes (bound values only).
    virtual void addListConditions(QStringList& conditions, QList<Value>& params) const;
    // The cells of one row of the query: column 0 is the key, the shown columns follow in order.
    virtual QStringList itemTexts(const RowArray& rows, int row) const;
    virtual void sortFirstTime();
    virtual void sortByHeader(int column);
    virtual void recordShown() {}

    ListView* list() const { return m_list; }
    QWidget* control(const char* name) const;
    QLabel* label(const char* name) const;
    void setAddNewFocus(QWidget* field) { m_addNewFocus = field; }
    void setSearchTitle(const QString& title);
    // Before the first rebuild only.
    void setColumns(const QList<Column>& columns) { m_settings.columns = columns; }
    void showEvent(QShowEvent* event) override;

private:
    enum class Answer { NotAsked, Saved, Refused, Declined };

    QWidget* buildSearchBand();
    QWidget* buildListBand();
    QWidget* buildButtons();
    QString listQuery(QList<Value>& params) const;
    QList<MaintenanceListRows::Search> listSearches() const;
    void selectRow(int index);
    bool listIsEmpty() const;
    int selectedRow() const;

    Answer AskToSave();
    bool Save(bool fromSaveButton);
    void cmdAddNew_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void SearchChanged();
    void ListClick(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void AnswerListClick();

    Settings m_settings;
    QList<Field> m_fields;
    QList<QWidget*> m_inputs;
    QList<QLineEdit*> m_searchBoxes;
    QGridLayout* m_fieldGrid = nullptr;
    QLabel* m_searchTitle = nullptr;
    ListView* m_list = nullptr;
    std::unique_ptr<MaintenanceListRows> m_listRows;
    QWidget* m_addNewFocus = nullptr;
    bool m_columnsBuilt = false;
    bool m_sizeFixed = false;
    bool m_sortChosen = false;
    bool m_selecting = false;
    // A click on another row while the record has changed, by row, until it is answered.
    struct PendingListClick {
        int clicked;
        int previous;   // -1: no row was current
    };
    std::optional<PendingListClick> m_pendingListClick;
};
