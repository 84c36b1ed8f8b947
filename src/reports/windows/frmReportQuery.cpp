/*
 * Lets the user filter and sort containers, see the matches in a list and print a report of them.
 * The filter inputs sit in m_inputs by ReportFilterRow, and that order links captions, validation
 * and the where clause. Leaving a changed input or clicking another sort option leads to
 * BuildListView, which runs the query, fills the list and keeps the filter and sort that were
 * used. Printing takes either that kept filter and sort or the record keys tagged on the list
 * items, depending on the report. Settings must be in place before the first show, because
 * formLoad reads them once.
 */
#include "reports/windows/frmReportQuery.h"

#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListsOnReturn.h"
#include "controls/windows/PickerPopups.h"
#include "controls/windows/ReportViewer.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/frmPreview.h"
#include "core/BusyCursor.h"
#include "core/ErrorReporting.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/ValueText.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WholeCharacterLimit.h"
#include "platform/windows/WindowFonts.h"
#include "reports/ReportProgress.h"
#include "reports/rptAdhocReport.h"
#include "reports/rptRemainingInventory.h"
#include "reports/rptUnmanifestedIsotopes.h"
#include "reports/rptUnmanifestedPackages.h"
#include "reports/windows/ReportPreview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Geometry in twips.
constexpr int kWindowWidth = 10140;
constexpr int kWindowHeight = 7635;
constexpr int kInputWidth = 4500;
constexpr int kNumberWidth = 1500;
constexpr int kPreviewHeight = 1815;
// One width for each entry of kColumnHeadings, in the same order. BuildListView indexes both
// arrays with the same column number, so a new heading needs a width here too.
constexpr int kPreviewColumnWidths[] = {2500, 1500, 1000, 1000, 1000, 2500, 3500};

// These stand for columns 1 to 7 of the preview query; column 0 is the record key, which goes into
// the item's tag and gets no heading.
const QStringList kColumnHeadings{"Generator", "Container", "Volume", "Weight", "Date Recd", "Location",
                                  "Reason for being held"};

} // namespace

frmReportQuery::frmReportQuery(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("frmReportQuery"));
    setWindowTitle(QStringLiteral("Report Query and Sort"));
    // The form deletes itself when closed, so it has to be created with new, and no pointer to it
    // may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25));
    buildWindow();
}

void frmReportQuery::applySettings(const ReportQuerySettings& settings)
{
    setHideShipping(settings.HideShipping);
    setReportToRun(settings.ReportToRun);
    setAdditionalFilter(settings.AdditionalFilter);
}

// Builds all widgets once, from the constructor. The inputs are created before the grid rows
// because addFilterRow places an existing input and makes it the label's buddy. Nothing is queried
// here; the lists and the preview are filled by formLoad.
void frmReportQuery::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(Twips::toPixelsY(15, this));
    grid->setHorizontalSpacing(Twips::toPixelsX(90, this));

    auto* sortHeading = new QLabel(QStringLiteral("Sort"), this);
    sortHeading->setAlignment(Qt::AlignCenter);
    grid->addWidget(sortHeading, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("1"), this), 1, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("2"), this), 1, 1, Qt::AlignHCenter);
    m_chkUnmanifestedIsotope =
        new QCheckBox(QStringLiteral("Include Unmanifested Isotope Report (Appears at end of packages report)"), this);
    m_chkUnmanifestedIsotope->setObjectName(QStringLiteral("chkUnmanifestedIsotope"));
    grid->addWidget(m_chkUnmanifestedIsotope, 0, 2, 2, 2, Qt::AlignRight | Qt::AlignTop);

    for (int group = 0; group < 2; ++group) {
        m_sortGroups[group] = new QButtonGroup(this);
        // idClicked reports clicks by the user, not setChecked calls, so formLoad can preset the
        // options without starting a query.
        connect(m_sortGroups[group], &QButtonGroup::idClicked, this,
                [this, group](int index) { sortOptionClicked(group, index); });
    }

    using R = ReportFilterRow;
    // Each slot is addressed by its ReportFilterRow, and all of them must be filled, since
    // inputTexts reads every one without a null check. The column numbers refer to the SELECT
    // lists in fillPickLists: here text column 2 is GenName and hidden column 0 is GenKey.
    m_inputs[int(R::GeneratorName)] = pickListInput(QStringLiteral("cboGenKey"), 2, 0, 3000, 8000, {0});
    m_inputs[int(R::PackageNumber)] = textInput(QStringLiteral("txtPackageNumber"), 15);
    m_inputs[int(R::PackageReceived)] = dateInput(QStringLiteral("cboPackageReceived"));
    m_inputs[int(R::Location)] = pickListInput(QStringLiteral("cboLocation"), 0, 50, 2000, 8000, {});
    m_inputs[int(R::ReasonForBeingHeld)] = pickListInput(QStringLiteral("cboReasonForBeingHeld"), 0, 50, 2000, 8000, {});
    m_inputs[int(R::PackageWeight)] = numberInput(QStringLiteral("txtWeight"));
    m_inputs[int(R::PackageVolume)] = numberInput(QStringLiteral("txtVolume"));
    m_inputs[int(R::TotalActivity)] = numberInput(QStringLiteral("txtActivity"));
    m_inputs[int(R::PhysicalForm)] = textInput(QStringLiteral("txtPhysicalForm"), 10);
    m_inputs[int(R::ManifestNumber)] = textInput(QStringLiteral("txtManifestNumber"), 20);
    m_inputs[int(R::ShippingDate)] = dateInput(QStringLiteral("cboShippingDate"));
    m_inputs[int(R::PackageTypeDescription)] = pickListInput(QStringLiteral("cboPackageTypeCode"), 2, 0, 3000, 8000, {0});
    m_inputs[int(R::WasteDescription)] = pickListInput(QStringLiteral("cboWasteDescription"), 2, 0, 3000, 7000, {0});

    // The captions follow the numeric order of ReportFilterRow, because the loop below pairs
    // captions[row] with m_inputs[row]. Changing the enum's order means changing this list as
    // well.
    const QString captions[kReportFilterRows] = {
        "Generator Name:", "Container ID:",     "Date Received:",   "Physical Location:", "Reason for being held:",
        "Gross Container Weight:", "Disposal Volume:", "Total Activity:", "Physical Form:", "Manifest Number:",
        "Shipping Date:",  "Container Description:", " Waste Description 1:"};
    for (int row = 0; row < kReportFilterRows; ++row)
        addFilterRow(grid, row, captions[row], m_inputs[row]);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    m_lvwPreview = new ListView(this);
    m_lvwPreview->setObjectName(QStringLiteral("lvwPreview"));
    m_lvwPreview->setRootIsDecorated(false);
    m_lvwPreview->setUniformRowHeights(true);
    m_lvwPreview->setMinimumHeight(Twips::toPixelsY(kPreviewHeight, this));
    // Sorting is chosen with the option buttons, which feed the query, so the headings do not
    // react to clicks.
    m_lvwPreview->header()->setSectionsClickable(false);
    connect(m_lvwPreview, &QTreeWidget::itemDoubleClicked, this, [this] { openSelectedPackage(); });
    layout->addWidget(m_lvwPreview, 1);

    auto* buttons = new QHBoxLayout;
    auto* cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    auto* cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Marks Close as not causing validation, so that an entry validateInput refuses need not be
    // corrected just to leave the form.
    SetCausesValidation(cmdClose, false);
    for (QPushButton* button : {cmdPrint, cmdClose}) {
        // Push buttons in a QDialog are auto-default, and pressing Enter in a filter input would
        // otherwise click one of them, such as Print.
        button->setAutoDefault(false);
        button->setFixedWidth(Twips::toPixelsX(1215, this));
    }
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdPrint_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &frmReportQuery::close);

    // The size with every row shown; rows hidden later leave their room to the list.
    const QSize content = layout->totalSizeHint();
    // Takes the larger of the designed size and what the layout needs, so larger fonts do not cut
    // off rows. At 96 dpi, where a pixel is 15 twips, the designed size comes to 676 by 509
    // pixels.
    setFixedSize(qMax(Twips::toPixelsX(kWindowWidth, this), content.width()),
                 qMax(Twips::toPixelsY(kWindowHeight, this), content.height()));
}

// Puts one filter on the grid: its label, its input and, for the rows that can be sorted by, an
// option button in each of the two sort groups.
void frmReportQuery::addFilterRow(QGridLayout* grid, int row, const QString& caption, QWidget* input)
{
    // Grid rows 0 and 1 hold the sort headings and the isotope check box, so filter row 0 lands on
    // grid row 2.
    const int gridRow = row + 2;
    auto* label = new QLabel(caption, this);
    label->setBuddy(input);
    grid->addWidget(label, gridRow, 2);
    grid->addWidget(input, gridRow, 3, Qt::AlignLeft);
    QList<QWidget*> rowWidgets{label, input};
    if (row < kReportSortColumns) {
        for (int group = 0; group < 2; ++group) {
            auto* option = new QRadioButton(this);
            option->setObjectName(QStringLiteral("optSort%1_%2").arg(group + 1).arg(row));
            option->setAccessibleName(QStringLiteral("Sort %1 by %2").arg(group + 1).arg(caption));
            // The filter row serves as the button's id, and that id arrives in sortOptionClicked
            // as the sort index. Sortable rows must therefore come first in ReportFilterRow and in
            // the order ReportOrderBy counts them.
            m_sortGroups[group]->addButton(option, row);
            grid->addWidget(option, gridRow, group, Qt::AlignHCenter);
            rowWidgets << option;
        }
    }
    // These two rows are collected whole, with their sort options if they have them, so that
    // formLoad can hide them when m_hideShipping is set.
    if (row == int(ReportFilterRow::ManifestNumber) || row == int(ReportFilterRow::ShippingDate)) {
        label->setObjectName(row == int(ReportFilterRow::ManifestNumber) ? QStringLiteral("lblManifestNumber")
                                                                         : QStringLiteral("lblShippingDate"));
        m_shippingWidgets << rowWidgets;
    }
}

QLineEdit* frmReportQuery::textInput(const QString& name, int maxLength)
{
    auto* input = new QLineEdit(this);
    input->setObjectName(name);
    WholeCharacterLimit::set(input, maxLength);
    input->setFixedWidth(Twips::toPixelsX(kInputWidth, this));
    watchInput(input, InputKind::Text);
    return input;
}

QLineEdit* frmReportQuery::numberInput(const QString& name)
{
    auto* input = new QLineEdit(this);
    input->setObjectName(name);
    input->setAlignment(Qt::AlignRight);
    input->setFixedWidth(Twips::toPixelsX(kNumberWidth, this));
    watchInput(input, InputKind::Number);
    return input;
}

altCombo* frmReportQuery::pickListInput(const QString& name, int textColumn, int maxLength, int heightTwips,
                                        int widthTwips, const QList<int>& hiddenColumns)
{
    auto* combo = new altCombo(altCombo::Settings{false, 0, textColumn}, this);
    combo->setObjectName(name);
    // A maxLength of 0 means that no limit is set on the combo.
    if (maxLength > 0)
        combo->setMaxLength(maxLength);
    combo->setFixedWidth(Twips::toPixelsX(kInputWidth, this));
    // The values are captured by copy because the handler runs long after this method has
    // returned.
    connect(combo, &altCombo::DropButton, this, [combo, heightTwips, widthTwips, hiddenColumns] {
        if (TakeFocusForPopup(combo))
            ShowPickListForControl(combo, heightTwips, widthTwips, hiddenColumns);
    });
    watchInput(combo, InputKind::Text);
    return combo;
}

altCombo* frmReportQuery::dateInput(const QString& name)
{
    auto* combo = new altCombo(altCombo::Settings{true}, this);
    combo->setObjectName(name);
    combo->setFixedWidth(Twips::toPixelsX(kNumberWidth, this));
    connect(combo, &altCombo::DropButton, this, [combo] {
        if (TakeFocusForPopup(combo))
            ShowCalendarForControl(combo);
    });
    watchInput(combo, InputKind::Date);
    return combo;
}

// Keeps the input's text when the user moves into it, and checks it when the user leaves.
void frmReportQuery::watchInput(QWidget* input, InputKind kind)
{
    // A compound input can pass its focus to an inner editor, and then the focus event reaches
    // that editor. The event filter therefore goes on the proxy, while the validate handler stays
    // on the input itself.
    QWidget* editor = input->focusProxy() ? input->focusProxy() : input;
    editor->installEventFilter(this);
    SetValidateHandler(input, [this, input, kind] { return validateInput(input, kind); });
}

bool frmReportQuery::eventFilter(QObject* watched, QEvent* event)
{
    // Remembers the text under the input from m_inputs, even when the event came from its focus
    // proxy, so that validateInput finds it by the same key. The event is then passed on as usual.
    if (event->type() == QEvent::FocusIn && IsControlFocusChange(static_cast<QFocusEvent*>(event))) {
        for (QWidget* input : m_inputs) {
            if (input && (input == watched || input->focusProxy() == watched))
                m_textOnFocus[input] = inputText(input);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Decides whether the user may leave an input, and rebuilds the list if its text changed.
// Returning false means the entry was refused.
bool frmReportQuery::validateInput(QWidget* input, InputKind kind)
{
    const QString text = inputText(input);
    // Moving through the inputs without changing anything costs no query.
    if (text == m_textOnFocus.value(input))
        return true;
    if (kind != InputKind::Text) {
        // The input's position in m_inputs is its ReportFilterRow, which tells ReadReportInput how
        // to read the text.
        const auto row = ReportFilterRow(std::find(m_inputs.begin(), m_inputs.end(), input) - m_inputs.begin());
        const ReportInput::Reading reading = ReadReportInput(row, text).reading;
        if (reading == ReportInput::Reading::NotANumber || reading == ReportInput::Reading::NotADate) {
            MsgBox(reading == ReportInput::Reading::NotANumber ? QStringLiteral("You need to enter a valid number")
                                                               : QStringLiteral("You need to enter a valid date"));
            // The remembered text is left alone, so the refused entry still counts as changed and
            // is checked again next time.
            return false;
        }
    }
    BuildListView();
    // Records the text just used, so a second check without further typing does not run the query
    // again.
    m_textOnFocus[input] = text;
    return true;
}

QString frmReportQuery::inputText(const QWidget* input) const
{
    if (const auto* combo = qobject_cast<const altCombo*>(input))
        return combo->Text();
    // The cast relies on every input being either an altCombo or a QLineEdit; another kind of
    // widget would need its own branch here.
    return static_cast<const QLineEdit*>(input)->text();
}

QStringList frmReportQuery::inputTexts() const
{
    // The texts come out in ReportFilterRow order, which is how BuildReportWhereClause tells the
    // filters apart.
    QStringList texts;
    for (const QWidget* input : m_inputs)
        texts << inputText(input);
    return texts;
}

void frmReportQuery::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, so the flag keeps a later show from resetting the sort
    // and filling everything again.
    if (!m_loaded) {
        m_loaded = true;
        formLoad();
    }
}

void frmReportQuery::formLoad()
{
    // Only report 0 prints the isotopes along with the packages, so the check box is hidden for
    // the others.
    m_chkUnmanifestedIsotope->setVisible(m_reportToRun == 0);
    fillPickLists();
    ReadListsOnReturn(this, [this] { fillPickLists(); });
    // The indexes and the checked buttons are set side by side and must agree, because
    // BuildListView reads only the indexes. The list itself is built once, at the end.
    m_sortIndexes = {0, 1};
    m_sortGroups[0]->button(0)->setChecked(true);
    m_sortGroups[1]->button(1)->setChecked(true);
    if (m_hideShipping) {
        for (QWidget* widget : m_shippingWidgets)
            widget->hide();
    }
    BuildListView();
}

void frmReportQuery::fillPickLists()
{
    // The column order of each SELECT matters: the text and hidden columns given to pickListInput
    // in buildWindow are positions in these rows.
    const std::pair<ReportFilterRow, QString> lists[] = {
        {ReportFilterRow::GeneratorName, QStringLiteral("SELECT GenKey, GenNumber, GenName FROM tblGenerators")},
        {ReportFilterRow::Location, QStringLiteral("SELECT CodeDescription FROM tblCodes WHERE CodeType = 'LOCATION'")},
        {ReportFilterRow::ReasonForBeingHeld,
         QStringLiteral("SELECT CodeDescription FROM tblCodes WHERE CodeType = 'HOLD REASON'")},
        {ReportFilterRow::PackageTypeDescription,
         QStringLiteral("SELECT CodeKey, CodeName, CodeDescription FROM tblCodes WHERE CodeType = 'CONTAINER CODES'")},
        {ReportFilterRow::WasteDescription,
         QStringLiteral("SELECT CodeKey, CodeName, CodeDescription FROM tblCodes WHERE CodeType = 'WASTE CODES'")},
    };
    // The cast holds because buildWindow made each of the listed rows with pickListInput; a row
    // with a plain text input must not be added here.
    for (const auto& [row, sql] : lists)
        static_cast<altCombo*>(m_inputs[int(row)])->setDataArray(GetRowsFromSql(sql));
}

void frmReportQuery::BuildListView()
{
    // Without a where clause, the list and the kept filter stay as they were after the last
    // successful build.
    const std::optional<ReportWhereClause> where = BuildReportWhereClause(inputTexts());
    if (!where)
        return;
    const std::unique_ptr<ProgressSink> wait = ShowReportProgress(QStringLiteral("Querying data"));
    const ReportOrderBy orderBy{m_sortIndexes[0], m_sortIndexes[1]};
    // The filter and sort are kept only after the query has returned. If it throws, Print still
    // works with the ones that match the list on screen.
    const RowArray rows = QueryReportPreview(*where, orderBy, m_scope);
    m_where = *where;
    m_orderBy = orderBy;

    m_lvwPreview->clear();
    // Clearing a tree widget leaves its headings in place, so they are set on the first build
    // only, and widths the user has dragged survive later builds.
    if (!m_columnsAdded) {
        m_lvwPreview->setHeaderLabels(kColumnHeadings);
        for (int column = 0; column < kColumnHeadings.size(); ++column)
            m_lvwPreview->setColumnWidth(column, Twips::toPixelsX(kPreviewColumnWidths[column], this));
        m_columnsAdded = true;
    }
    // A result without dimensions counts as no rows, which leaves the list empty.
    const int count = rows.isDimensioned() ? rows.rowCount() : 0;
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    // No computed percent equals -1, so the first row always sets the bar.
    int shownPercent = -1;
    for (int row = 0; row < count; ++row) {
        QStringList texts;
        // Starts at 1 to step over the key in column 0, so "Generator", heading 0, shows query
        // column 1. The key goes into the tag, where opening and printing look for it.
        for (int column = 1; column <= kColumnHeadings.size(); ++column)
            texts << CellText(rows.at(column, row));
        auto* item = new ListViewItem(texts);
        item->setTag(rows.at(0, row));
        items << item;
        // The bar moves by whole percents; setting it again at the same percent shows nothing new.
        if (const int percent = qRound(100.0 * (row + 1) / count); percent != shownPercent) {
            // With 1000 rows, the bar is set 101 times, for 0 to 100 percent, instead of 1000
            // times.
            wait->ProgressBarSetting(percent);
            shownPercent = percent;
        }
    }
    // Adding all items in one call spares the view an update for each row.
    m_lvwPreview->addTopLevelItems(items);
}

void frmReportQuery::sortOptionClicked(int group, int index)
{
    // Clicking the option that is already selected would only repeat the same query.
    if (m_sortIndexes[group] == index)
        return;
    // Stored before the build, which reads it. If an input does not read at that moment, the
    // choice is still kept for the next build.
    m_sortIndexes[group] = qint16(index);
    BuildListView();
}

void frmReportQuery::openSelectedPackage()
{
    // The cast is valid because BuildListView puts only ListViewItem objects into the list.
    const auto* item = static_cast<const ListViewItem*>(m_lvwPreview->currentItem());
    if (m_lvwPreview->topLevelItemCount() == 0 || !item)
        return;
    const qint32 packageKey = RecordKey(item->Tag());
    // The editor is shown without blocking, so this form stays usable and several containers can
    // be open at once.
    auto* editor = new frmWastePackage;
    editor->LoadPackage(packageKey);
    editor->show();
}

void frmReportQuery::cmdPrint_Click()
{
    // The preview outlives this form, so it belongs to the form's owner.
    QWidget* owner = parentWidget();
    QList<qint32> keys;
    // Collects the keys in list order for reports 1 and 2; report 0 works from the kept filter and
    // sort instead.
    for (int row = 0; row < m_lvwPreview->topLevelItemCount(); ++row)
        keys << RecordKey(static_cast<const ListViewItem*>(m_lvwPreview->topLevelItem(row))->Tag());

    switch (m_reportToRun) {
    case 0: {
        BusyCursor busy;
        // The preview shows once both reports ran; one that stops leaves none behind.
        auto preview = std::make_unique<frmPreview>(owner);
        rptUnmanifestedPackages packages;
        packages.setWhereClause(m_where);
        packages.setOrderBy(m_orderBy);
        packages.run();
        AppendReportPages(*preview, packages);
        // Uses the same filter and sort as the packages report and appends its pages behind those
        // in the same preview.
        if (m_chkUnmanifestedIsotope->isChecked()) {
            rptUnmanifestedIsotopes isotopes;
            isotopes.setWhereClause(m_where);
            isotopes.setOrderBy(m_orderBy);
            isotopes.run();
            AppendReportPages(*preview, isotopes);
        }
        preview->arv().refresh();
        // Ends the busy cursor before the preview appears rather than at the end of the block.
        busy.restore();
        // Giving up ownership keeps the preview alive after this method returns; until here, an
        // exception would have deleted it.
        preview.release()->show();
        break;
    }
    case 1: {
        auto report = std::make_unique<rptRemainingInventory>();
        report->DrumsToReport() = keys;
        // If the input box returns no answer, the header is empty and the report still runs.
        report->setReportHeader(
            ui().inputBox(QStringLiteral("Enter Report Header:"), QStringLiteral("Header"),
                          QStringLiteral("Halvern Services, Inc."))
                .value_or(QString()));
        ShowReportInPreview(std::move(report), owner);
        break;
    }
    case 2: {
        auto report = std::make_unique<rptAdhocReport>();
        report->DrumsToReport() = keys;
        ShowReportInPreview(std::move(report), owner);
        break;
    }
    // Any other report number prints nothing.
    default:
        break;
    }
}

#include "moc_frmReportQuery.cpp"
