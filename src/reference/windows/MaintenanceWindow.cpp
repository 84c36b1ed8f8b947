#include "reference/windows/MaintenanceWindow.h"

#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/ValueText.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WholeCharacterLimit.h"
#include "platform/windows/WindowFonts.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const QColor kBandColour(0, 0, 128);   // the dark blue of the search and list bands

// A one-line box sharing its row is wide enough for its longest text in average characters:
// its size hint (room for 17 "x" and the frame) with those characters in place of the x's.
void fitToLength(QWidget* input, int maxLength)
{
    auto* line = qobject_cast<QLineEdit*>(input);
    if (!line || maxLength <= 0)
        return;
    const QFontMetrics metrics = line->fontMetrics();
    line->setMinimumWidth(line->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'))
                          + maxLength * metrics.averageCharWidth());
}

QFrame* band(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, kBandColour);
    palette.setColor(QPalette::WindowText, Qt::white);
    frame->setPalette(palette);
    return frame;
}

QString labelNameOf(const MaintenanceWindow::Field& field)
{
    if (field.labelName)
        return QString::fromLatin1(field.labelName);
    return QStringLiteral("lbl") + QString::fromLatin1(field.name).mid(3);
}

} // namespace

MaintenanceWindow::MaintenanceWindow(const Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_settings(settings)
{
    setObjectName(QString::fromLatin1(settings.objectName));
    setWindowTitle(settings.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));

    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("fraFields"));
    m_fieldGrid = new QGridLayout(fields);
    m_fieldGrid->setColumnStretch(3, 1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(buildSearchBand(), 0, 0, 1, 2);
    layout->addWidget(fields, 1, 0, Qt::AlignTop);
    layout->addWidget(buildListBand(), 1, 1);
    layout->addWidget(buildButtons(), 2, 0, 1, 2, Qt::AlignRight);
}

QWidget* MaintenanceWindow::buildSearchBand()
{
    QFrame* frame = band(this, "fraSearch");
    auto* row = new QHBoxLayout(frame);
    m_searchTitle = new QLabel(m_settings.searchTitle, frame);
    m_searchTitle->setObjectName(QStringLiteral("lblSearchTitle"));
    m_searchTitle->setFont(ArialFont(9.75, true));
    row->addWidget(m_searchTitle);
    for (const SearchBox& search : m_settings.searchBoxes) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QString::fromLatin1(search.name));
        auto* caption = new QLabel(search.label, frame);
        caption->setObjectName(QStringLiteral("lblSrch") + box->objectName().mid(7));
        caption->setBuddy(box);
        box->setFixedWidth(Twips::toPixelsX(1500, this));
        row->addSpacing(12);
        row->addWidget(caption);
        row->addWidget(box);
        connect(box, &QLineEdit::textChanged, this, &MaintenanceWindow::SearchChanged);
        m_searchBoxes.append(box);
    }
    row->addStretch();
    return frame;
}

QWidget* MaintenanceWindow::buildListBand()
{
    QFrame* frame = band(this, "fraList");
    auto* box = new QVBoxLayout(frame);
    m_list = new ListView(frame);
    m_list->setObjectName(QString::fromLatin1(m_settings.listName));
    m_list->setFixedWidth(Twips::toPixelsX(m_settings.listWidthTwips, this));
    m_list->setMinimumHeight(Twips::toPixelsY(m_settings.listHeightTwips, this));
    m_list->setFont(ArialFont(8.25));
    box->addWidget(m_list);
    m_listRows = std::make_unique<MaintenanceListRows>(m_list);
    connect(m_list, &ListView::ColumnClick, this, [this](int column) {
        m_sortChosen = true;
        sortByHeader(column);
    });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &MaintenanceWindow::ListClick);
    return frame;
}

QWidget* MaintenanceWindow::buildButtons()
{
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char* name, const QString& caption, auto handler) {
        auto* cmd = new QPushButton(caption, buttons);
        cmd->setObjectName(QString::fromLatin1(name));
        cmd->setFixedWidth(Twips::toPixelsX(1215, this));
        row->addWidget(cmd);
        connect(cmd, &QPushButton::clicked, this, handler);
    };
    button("cmdSave", QStringLiteral("Save"), [this] { Save(true); });
    if (m_settings.addNewButton)
        button("cmdAddNew", QStringLiteral("Add New"), &MaintenanceWindow::cmdAddNew_Click);
    button("cmdDelete", QStringLiteral("Delete"), &MaintenanceWindow::cmdDelete_Click);
    button("cmdClose", QStringLiteral("Close"), &MaintenanceWindow::cmdClose_Click);
    return buttons;
}

QWidget* MaintenanceWindow::addField(const Field& field)
{
    QWidget* input = nullptr;
    switch (field.kind) {
    case FieldKind::Line: {
        auto* line = new QLineEdit(this);
        if (field.maxLength > 0)
            WholeCharacterLimit::set(line, field.maxLength);
        input = line;
        break;
    }
    case FieldKind::MultiLine: {
        auto* lines = new PlainTextBox(this);
        lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        lines->setTabChangesFocus(true);
        lines->setFixedHeight(Twips::toPixelsY(1200, this));
        if (field.maxLength > 0)
            lines->setMaxLength(field.maxLength);
        input = lines;
        break;
    }
    case FieldKind::Combo: {
        auto* combo = new QComboBox(this);
        combo->setEditable(true);
        // A list that takes the text as typed. Qt's own completer would give a text equal to an
        // entry in other letters the entry's spelling as the focus leaves, after the record took it.
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
        input = combo;
        break;
    }
    }
    input->setObjectName(QString::fromLatin1(field.name));
    input->setFont(ArialFont(8.25));

    auto* caption = new QLabel(field.label, this);
    caption->setObjectName(labelNameOf(field));
    caption->setBuddy(input);
    const int row = field.besidePrevious ? m_fieldGrid->rowCount() - 1 : m_fieldGrid->rowCount();
    if (field.besidePrevious) {
        // The field on the left gives up the columns it spanned, so its text never runs
        // under this caption; each of the two is wide enough for its longest text.
        QWidget* left = m_inputs.last();
        m_fieldGrid->removeWidget(left);
        m_fieldGrid->addWidget(left, row, 1);
        fitToLength(left, m_fields.last().maxLength);
        fitToLength(input, field.maxLength);
        m_fieldGrid->addWidget(caption, row, 2, Qt::AlignRight | Qt::AlignVCenter);
        m_fieldGrid->addWidget(input, row, 3);
    } else {
        m_fieldGrid->addWidget(caption, row, 0, Qt::AlignRight | (field.kind == FieldKind::MultiLine ? Qt::AlignTop : Qt::AlignVCenter));
        m_fieldGrid->addWidget(input, row, 1, 1, 3);
    }

    const int index = int(m_fields.size());
    m_fields.append(field);
    m_inputs.append(input);
    // Write-back: a text that differs from the record's value is taken as typed.
    SetValidateHandler(input, [this, index] {
        const QString text = InputText(m_inputs.at(index));
        if (text != m_fields.at(index).read())
            m_fields.at(index).write(text);
        return true;
    });
    return input;
}

void MaintenanceWindow::addWidgetRow(const QString& caption, const char* labelName, QWidget* widget)
{
    const int row = m_fieldGrid->rowCount();
    if (caption.isEmpty()) {
        m_fieldGrid->addWidget(widget, row, 0, 1, 4);
        return;
    }
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setBuddy(widget);
    m_fieldGrid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignTop);
    m_fieldGrid->addWidget(widget, row, 1, 1, 3);
}

void MaintenanceWindow::finishLayout()
{
    m_fieldGrid->setColumnMinimumWidth(1, Twips::toPixelsX(2000, this));
    m_fieldGrid->setColumnMinimumWidth(3, Twips::toPixelsX(1300, this));
    m_fieldGrid->setRowStretch(m_fieldGrid->rowCount(), 1);
}

void MaintenanceWindow::showEvent(QShowEvent* event)
{
    // Fixed at the first show, when the opener has set every caption.
    if (!m_sizeFixed) {
        m_sizeFixed = true;
        setFixedSize(sizeHint());
    }
    QWidget::showEvent(event);
}

qint32 MaintenanceWindow::tagKey(const QTreeWidgetItem& item)
{
    return RecordKey(static_cast<const ListViewItem&>(item).Tag());
}

QWidget* MaintenanceWindow::control(const char* name) const
{
    return findChild<QWidget*>(QString::fromLatin1(name));
}

QLabel* MaintenanceWindow::label(const char* name) const
{
    return findChild<QLabel*>(QString::fromLatin1(name));
}

void MaintenanceWindow::setSearchTitle(const QString& title)
{
    m_searchTitle->setText(title);
}

void MaintenanceWindow::Open()
{
    RebuildList(false);
    if (listIsEmpty()) {
        MsgBox(m_settings.emptyListMessage);
        EnterAddMode();
    } else {
        selectRow(0);
        ShowSelectedRecord();
    }
}

// Every row the window may list, whatever the search: the key, the shown columns, the
// searched columns as the text LIKE reads, and the rowid.
QString MaintenanceWindow::listQuery(QList<Value>& params) const
{
    QStringList read{m_settings.keyColumn};
    for (const Column& column : m_settings.columns)
        read << column.sqlColumn;
    for (const SearchBox& search : m_settings.searchBoxes)
        read << QStringLiteral("CAST(%1 AS TEXT)").arg(search.sqlColumn);
    read << QStringLiteral("rowid");
    QStringList conditions;
    addListConditions(conditions, params);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(read.join(QStringLiteral(", ")), m_settings.table);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql;
}

// For every search box with text, in order, its column is like the text followed by "%".
QList<MaintenanceListRows::Search> MaintenanceWindow::listSearches() const
{
    QList<MaintenanceListRows::Search> searches;
    const int firstSearched = 1 + int(m_settings.columns.size());
    for (int i = 0; i < m_searchBoxes.size(); ++i) {
        const QString text = m_searchBoxes.at(i)->text();
        if (!text.isEmpty())
            searches.append({firstSearched + i, text + QLatin1Char('%')});
    }
    return searches;
}

void MaintenanceWindow::addListConditions(QStringList&, QList<Value>&) const {}

QStringList MaintenanceWindow::itemTexts(const RowArray& rows, int row) const
{
    QStringList texts;
    for (int column = 1; column <= m_settings.columns.size(); ++column)
        texts << CellText(rows(column, row));
    return texts;
}

void MaintenanceWindow::sortFirstTime()
{
    SortListViewColumn(m_list, 0, true);
}

void MaintenanceWindow::sortByHeader(int column)
{
    SortListViewColumn(m_list, column, true);
}

void MaintenanceWindow::RebuildList(bool show)
{
    QList<Value> params;
    const QString sql = listQuery(params);
    {
        const QScopedValueRollback selecting(m_selecting, true);
        if (!m_columnsBuilt) {
            m_columnsBuilt = true;
            QStringList captions;
            for (const Column& column : m_settings.columns)
                captions << column.caption;
            m_list->setHeaderLabels(captions);
            const int width = Twips::toPixelsX(m_settings.listWidthTwips - 310, this);
            for (int c = 0; c < m_settings.columns.size(); ++c) {
                const double share = m_settings.columns.at(c).share;
                m_list->setColumnWidth(c, int(width * share));
                m_list->setColumnHidden(c, share == 0);
            }
        }
        if (!m_sortChosen) {
            m_sortChosen = true;
            sortFirstTime();
        }
        m_listRows->show(sql, params, listSearches(), [this](const RowArray& rows, int row) { return itemTexts(rows, row); });
    }
    if (!listIsEmpty())
        selectRow(0);
    if (show)
        ShowSelectedRecord();
}

bool MaintenanceWindow::listIsEmpty() const
{
    return m_list->topLevelItemCount() == 0;
}

int MaintenanceWindow::selectedRow() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void MaintenanceWindow::selectRow(int index)
{
    const QScopedValueRollback selecting(m_selecting, true);
    QTreeWidgetItem* item = m_list->topLevelItem(std::clamp(index, 0, m_list->topLevelItemCount() - 1));
    if (!item)
        return;
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_list->scrollToItem(item);
}

void MaintenanceWindow::ShowSelectedRecord()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    loadRecord(*item);
    FillFields();
}

void MaintenanceWindow::FillFields()
{
    for (int i = 0; i < m_fields.size(); ++i)
        SetInputText(m_inputs.at(i), m_fields.at(i).read());
    recordShown();
}

void MaintenanceWindow::EnterAddMode()
{
    newRecord();
    FillFields();
}

MaintenanceWindow::Answer MaintenanceWindow::AskToSave()
{
    if (recordStatus() == 0)
        return Answer::NotAsked;
    if (MsgBox(m_settings.changedMessage, MsgButtons::YesNo) == MsgResult::Yes)
        return Save(false) ? Answer::Saved : Answer::Refused;
    setRecordStatus(0);
    return Answer::Declined;
}

bool MaintenanceWindow::Save(bool fromSaveButton)
{
    if (!mayStore(fromSaveButton))
        return false;
    const int position = selectedRow();
    storeRecord();
    RebuildList(false);
    if (!listIsEmpty()) {
        selectRow(m_settings.keepRowAfterSave ? position : 0);
        ShowSelectedRecord();
    }
    return true;
}

void MaintenanceWindow::cmdAddNew_Click()
{
    if (AskToSave() == Answer::Refused)
        return;
    EnterAddMode();
    if (m_addNewFocus)
        m_addNewFocus->setFocus();
}

void MaintenanceWindow::cmdDelete_Click()
{
    if (!mayDelete(listIsEmpty()))
        return;
    deleteRecord();
    const int position = selectedRow();
    RebuildList(false);
    if (listIsEmpty()) {
        listEmptiedByDelete();
        return;
    }
    selectRow(std::min(position, m_list->topLevelItemCount() - 1));
    ShowSelectedRecord();
}

void MaintenanceWindow::cmdClose_Click()
{
    if (AskToSave() == Answer::Refused)
        return;
    close();
}

void MaintenanceWindow::SearchChanged()
{
    // Asked first, so a keystroke never replaces unsaved edits unseen; a refused save keeps
    // the record and the list as they were.
    if (AskToSave() == Answer::Refused)
        return;
    RebuildList(true);
}

void MaintenanceWindow::ListClick(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (m_selecting || !current)
        return;
    if (recordStatus() == 0 && !m_pendingListClick) {
        ShowSelectedRecord();
        return;
    }
    // A save rebuilds the list, deleting the items that this signal and the list's own
    // handling of the click still use; so the question waits until the click is handled.
    const int position = m_list->indexOfTopLevelItem(current);
    if (m_pendingListClick) {
        m_pendingListClick->clicked = position;
        return;
    }
    m_pendingListClick = PendingListClick{position, previous ? m_list->indexOfTopLevelItem(previous) : -1};
    QMetaObject::invokeMethod(this, &MaintenanceWindow::AnswerListClick, Qt::QueuedConnection);
}

void MaintenanceWindow::AnswerListClick()
{
    const PendingListClick click = *std::exchange(m_pendingListClick, std::nullopt);
    const Answer answer = AskToSave();
    if (answer == Answer::Refused) {
        // The record on screen stays, and so does its row's selection.
        if (click.previous >= 0)
            selectRow(click.previous);
        return;
    }
    if (answer == Answer::Saved) {
        if (listIsEmpty())
            return;
        selectRow(std::min(click.clicked, m_list->topLevelItemCount() - 1));
    }
    ShowSelectedRecord();
}

#include "moc_MaintenanceWindow.cpp"
