/*
 * Shows a container's waste class and the fractions behind it, and copies the class to the
 * container editor on request. The constructor builds two calculation pages from the shared table
 * of classification rows and two pages of plain text, then presses the button that matches the
 * shipper preference. Each calculation page keeps its labels in a hash under names made from row
 * and column; building and filling use the same name functions, which is how a result finds its
 * box. m_shownCalculation points to the page that Copy to Container reads, and is null on a text
 * page.
 */
#include "inventory/windows/frmCalculateWasteClass.h"

#include "core/cOptions.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/WindowFonts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Both the text shown when there is no class and the mark by which cmdCopy_Click recognises that
// case.
const QString kNoClass = QStringLiteral("?");
// Indexed by class column, so the order must match the columns of the limits, fractions and
// totals.
constexpr const char* kColumnNames[kClassColumnCount] = {"ClassA", "ClassB", "ClassC"};

// The key of a box in CalculationPage::cells. Row key "Table1_Total" with column 2 gives
// "lblTable1_Total_ClassC".
QString cellName(const QString& rowKey, int column)
{
    return QStringLiteral("lbl%1_%2").arg(rowKey, QLatin1String(kColumnNames[column]));
}

QString totalName(int table, int column)
{
    return cellName(QStringLiteral("Table%1_Total").arg(table), column);
}

// Created without a parent; the layout it is added to hands it to the page's frame, which then
// owns it.
QLabel* textLabel(const QString& text, bool bold = false)
{
    auto* label = new QLabel(text);
    label->setFont(ArialFont(8.25, bold));
    return label;
}

// A fraction's box: sunken, wide enough for the longest default text of a double.
QLabel* valueLabel(const QString& objectName)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setFont(ArialFont(8.25));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0.0000000E-00")) + 8);
    return label;
}

QPushButton* button(const QString& objectName, const QString& caption)
{
    auto* cmd = new QPushButton(caption);
    cmd->setObjectName(objectName);
    cmd->setFont(ArialFont(8.25, true));
    return cmd;
}

} // namespace

// Needs a host whose container is ready: the last step already calculates, before the window is on
// screen, when the preference selects a calculation page.
frmCalculateWasteClass::frmCalculateWasteClass(WasteClassHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_host(host)
{
    setObjectName(QStringLiteral("frmCalculateWasteClass"));
    setWindowTitle(QStringLiteral("Waste Class Calculation"));
    setFont(ArialFont(8.25));

    auto* methods = new QVBoxLayout;
    methods->addWidget(textLabel(QStringLiteral("Calculation Method"), true));
    auto* cmd10CFR61 = button(QStringLiteral("cmd10CFR61"), QStringLiteral("10 CFR 61"));
    auto* cmdEnergySolutions = button(QStringLiteral("cmdEnergySolutions"), QStringLiteral("EnergySolutions"));
    auto* cmdBarnwell = button(QStringLiteral("cmdBarnwell"), QStringLiteral("Barnwell, SC"));
    auto* cmdHanford = button(QStringLiteral("cmdHanford"), QStringLiteral("Hanford, WA"));
    m_cmdCopy = button(QStringLiteral("cmdCopy"), QStringLiteral("Copy to Container"));
    auto* cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("Close"));
    // One width for all, so hiding "Copy to Container" does not narrow the column.
    const int buttonWidth = m_cmdCopy->sizeHint().width();
    for (QPushButton* cmd : {cmd10CFR61, cmdEnergySolutions, cmdBarnwell, cmdHanford, m_cmdCopy, cmdOK})
        cmd->setFixedWidth(buttonWidth);
    for (QPushButton* cmd : {cmd10CFR61, cmdEnergySolutions, cmdBarnwell, cmdHanford})
        methods->addWidget(cmd);
    methods->addStretch();
    methods->addWidget(m_cmdCopy);
    methods->addWidget(cmdOK);

    // The pages are stored in members before the buttons are connected, because the connections
    // and m_shownCalculation refer to these members and not to copies.
    m_cfr61 = buildCalculationPage(ClassificationMethod::Cfr61, QStringLiteral("fra10CFR61"), QStringLiteral(" 10CFR-61 "));
    m_energySolutions = buildCalculationPage(ClassificationMethod::EnergySolutions, QStringLiteral("fraEnergySolutions"),
                                             QStringLiteral(" EnergySolutions"));
    m_fraBarnwell = buildSitePage(QStringLiteral("fraBarnwell"), QStringLiteral(" Barnwell "),
                                  QStringLiteral("You will need to contact Barnwell for specific instructions."));
    m_fraHanford = buildSitePage(QStringLiteral("fraHanford"), QStringLiteral(" Hanford "),
                                 QStringLiteral("You will need to contact Hanford in Washington for specific instructions."));
    m_pages = new QStackedWidget;
    m_pages->addWidget(m_cfr61.frame);
    m_pages->addWidget(m_energySolutions.frame);
    m_pages->addWidget(m_fraBarnwell);
    m_pages->addWidget(m_fraHanford);
    // The pages share one place of the size of the largest (the EnergySolutions tables).
    QSize pageSize;
    for (int page = 0; page < m_pages->count(); ++page)
        pageSize = pageSize.expandedTo(m_pages->widget(page)->sizeHint());
    m_pages->setFixedSize(pageSize);

    auto* layout = new QHBoxLayout(this);
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(methods);
    layout->addWidget(m_pages);

    connect(cmd10CFR61, &QPushButton::clicked, this, [this] { calculate(m_cfr61); });
    connect(cmdEnergySolutions, &QPushButton::clicked, this, [this] { calculate(m_energySolutions); });
    connect(cmdBarnwell, &QPushButton::clicked, this, [this] { showPage(m_fraBarnwell); });
    connect(cmdHanford, &QPushButton::clicked, this, [this] { showPage(m_fraHanford); });
    connect(m_cmdCopy, &QPushButton::clicked, this, &frmCalculateWasteClass::cmdCopy_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The preference names its site exactly; any other text opens on the regulation's tables.
    const QString preference = objOptions->ShipperPreference();
    if (preference == QLatin1String("Barnwell"))
        cmdBarnwell->click();
    else if (preference == QLatin1String("EnergySolutions"))
        cmdEnergySolutions->click();
    else if (preference == QLatin1String("Hanford"))
        cmdHanford->click();
    else
        cmd10CFR61->click();
}

// Walks the classification rows once and lays out headings, captions, boxes and totals as the
// table number changes. The rows of a table must stand together: if a table came up twice, its
// totals would be added twice under the same names, and the hash would keep only the later boxes.
frmCalculateWasteClass::CalculationPage frmCalculateWasteClass::buildCalculationPage(ClassificationMethod method,
                                                                                       const QString& objectName,
                                                                                       const QString& caption)
{
    CalculationPage page;
    page.method = method;
    page.frame = new QGroupBox(caption);
    page.frame->setObjectName(objectName);
    auto* grid = new QGridLayout(page.frame);
    grid->setHorizontalSpacing(6);

    // Puts a box into both the hash and the grid. Grid column 0 holds the captions, so class
    // column 0 goes to grid column 1.
    const auto addCell = [&](const QString& name, int gridRow, int column) {
        QLabel* cell = valueLabel(name);
        page.cells.insert(name, cell);
        grid->addWidget(cell, gridRow, column + 1);
    };
    int gridRow = 0;
    int shownTable = 0;
    // Works on the current values of shownTable and gridRow, which it captures by reference, so it
    // must run before shownTable moves to the next table.
    const auto addTotals = [&] {
        grid->addWidget(textLabel(QStringLiteral("Totals"), true), gridRow, 0, Qt::AlignRight);
        for (int column = 0; column < kClassColumnCount; ++column) {
            // Table 1 gets no Class B total: its totals row has boxes for A and C, while that of
            // table 2 has all three.
            if (shownTable == 2 || column != kClassB)
                addCell(totalName(shownTable, column), gridRow, column);
        }
        ++gridRow;
    };
    for (const ClassificationRow& row : ClassificationRows()) {
        // A row the method does not use gets no boxes on this page, and calculate then finds none
        // to fill for it.
        if (!MethodHasRow(method, row))
            continue;
        if (row.table != shownTable) {
            // shownTable is 0 before the first table, when there are no totals to close yet.
            if (shownTable != 0) {
                addTotals();
                grid->setRowMinimumHeight(gridRow++, 12);
            }
            shownTable = row.table;
            grid->addWidget(textLabel(QStringLiteral("Table %1").arg(shownTable), true), gridRow++, 0);
            const QStringList headings{QStringLiteral("Radionuclides"), QStringLiteral("Class A"),
                                       QStringLiteral("Class B"), QStringLiteral("Class C")};
            for (int column = 0; column < headings.size(); ++column)
                grid->addWidget(textLabel(headings.at(column), true), gridRow, column,
                                column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
            ++gridRow;
        }
        grid->addWidget(textLabel(row.caption), gridRow, 0);
        for (int column = 0; column < kClassColumnCount; ++column) {
            // Only a column with a limit in this row gets a box; the others stay blank.
            if (row.limits[column])
                addCell(cellName(row.displayKey, column), gridRow, column);
        }
        ++gridRow;
    }
    // The loop adds totals only when a new table begins, so those of the last table are added
    // here.
    addTotals();

    auto* result = new QHBoxLayout;
    result->addStretch();
    result->addWidget(textLabel(QStringLiteral("Waste Classification ="), true));
    page.wasteClass = textLabel(kNoClass, true);
    page.wasteClass->setObjectName(QStringLiteral("lblWasteClass"));
    // Room for the longest class text is reserved now, since the pages' fixed size is taken while
    // the label still shows "?".
    page.wasteClass->setMinimumWidth(page.wasteClass->fontMetrics().horizontalAdvance(QStringLiteral("GTCC")) + 4);
    result->addWidget(page.wasteClass);
    grid->setRowMinimumHeight(gridRow++, 8);
    // Spans the caption column and the class columns.
    grid->addLayout(result, gridRow, 0, 1, 1 + kClassColumnCount);
    return page;
}

QGroupBox* frmCalculateWasteClass::buildSitePage(const QString& objectName, const QString& caption, const QString& text)
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(objectName);
    auto* layout = new QVBoxLayout(frame);
    QLabel* label = textLabel(text, true);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return frame;
}

// Every press calculates afresh on the container as the editor now holds it; a stopped
// calculation leaves the fractions of the last completed one and no class.
void frmCalculateWasteClass::calculate(CalculationPage& page)
{
    // Classification works on the editor's container in memory and returns either a message or a
    // full set of fractions, totals and a class.
    const WasteClassResult result = ClassifyWaste(m_host.EditedPackage(), page.method);
    if (result.stopped()) {
        MsgBox(result.message);
        page.wasteClass->setText(kNoClass);
    } else {
        const auto& rows = ClassificationRows();
        for (int row = 0; row < kClassificationRowCount; ++row) {
            for (int column = 0; column < kClassColumnCount; ++column) {
                // A hash lookup for a missing name gives null, which skips the fractions that have
                // no box on this page: rows the method leaves out and columns without a limit.
                if (QLabel* cell = page.cells.value(cellName(rows[row].displayKey, column)))
                    cell->setText(CStr(result.fractions[row][column]));
            }
        }
        // Table numbers start at 1 in the names and at 0 in the totals: the boxes of
        // "Table2_Total" take totals[1].
        for (int table = 1; table <= 2; ++table) {
            for (int column = 0; column < kClassColumnCount; ++column) {
                if (QLabel* cell = page.cells.value(totalName(table, column)))
                    cell->setText(CStr(result.totals[table - 1][column]));
            }
        }
        page.wasteClass->setText(result.wasteClass);
    }
    // Set after a stopped calculation too: the page is shown either way, and the "?" in its class
    // label keeps Copy to Container from copying.
    m_shownCalculation = &page;
    showPage(page.frame);
}

// Switches the page and keeps the copy button in step: it shows only on a calculation page. A text
// page also clears m_shownCalculation, so no class of a page out of sight can be copied.
void frmCalculateWasteClass::showPage(QWidget* page)
{
    const bool calculation = page == m_cfr61.frame || page == m_energySolutions.frame;
    if (!calculation)
        m_shownCalculation = nullptr;
    m_pages->setCurrentWidget(page);
    m_cmdCopy->setVisible(calculation);
}

// A calculated "A" is the container's "AU"; without a class nothing is copied.
void frmCalculateWasteClass::cmdCopy_Click()
{
    if (!m_shownCalculation)
        return;
    // The class is read back from the label, so what is copied is what the user sees on the page.
    const QString wasteClass = m_shownCalculation->wasteClass->text();
    if (wasteClass == kNoClass)
        return;
    m_host.setFormClassText(wasteClass == QLatin1String("A") ? QStringLiteral("AU") : wasteClass);
    // Copying also closes the calculator; the focus then returns to the form-class box.
    accept();
}

// However the dialog ends, the focus goes to the form-class box, so the result of exec() is not
// needed.
void ShowWasteClassCalculator(WasteClassHost& host, QWidget* parent)
{
    {
        // The inner block destroys the dialog before the focus is set, so the focus moves in the
        // editor with no calculator left over it.
        frmCalculateWasteClass calculator(host, parent);
        calculator.exec();
    }
    host.focusFormClass();
}

#include "moc_frmCalculateWasteClass.cpp"
