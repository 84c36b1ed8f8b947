/*
 * Converts an amount between units of activity, volume or weight in two steps, through a pivot
 * unit. The chosen radio button selects a Quantity, whose unit list fills both combo boxes and
 * whose first unit is the pivot. Leaving the amount, picking a unit or clicking another quantity
 * leads to ConvertDisplayedValue, which reads its input from the widgets each time. The
 * constructor must build the radio buttons before it connects them or fills the lists, since both
 * steps walk m_quantities.
 */
#include "core/windows/frmConverter.h"

#include "core/UnitConversion.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WindowFonts.h"
#include "platform/windows/Named.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The pivot amount keeps 16 decimals, the result 10.
constexpr int kPivotDigits = 16;
constexpr int kResultDigits = 10;

template <typename Widget>
Widget* boldNamed(Widget* widget, const char* name)
{
    widget->setFont(ArialFont(8.25, true));
    return Named(widget, QString::fromLatin1(name));
}

} // namespace

frmConverter::frmConverter(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmConverter"));
    setWindowTitle(QStringLiteral("Unit Converter"));
    // Closing the window deletes it, so it has to be created with new, and a plain pointer to it
    // is invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25));

    m_txtFromValue = boldNamed(new QLineEdit(this), "txtFromValue");
    m_txtToValue = boldNamed(new QLineEdit(this), "txtToValue");
    m_txtToValue->setReadOnly(true);
    QPalette grey = m_txtToValue->palette();
    // A read-only line edit keeps its normal background, so it is given the window's colour to
    // show that it takes no input.
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    m_txtToValue->setPalette(grey);
    m_cboFromUnit = boldNamed(new QComboBox(this), "cboFromUnit");
    m_cboToUnit = boldNamed(new QComboBox(this), "cboToUnit");
    auto* cmdExit = boldNamed(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");

    auto* grid = new QGridLayout;
    grid->addWidget(buildUnitTypeFrame(), 0, 0, 2, 1);
    grid->addWidget(m_txtFromValue, 0, 1);
    grid->addWidget(m_cboFromUnit, 0, 2);
    grid->addWidget(m_txtToValue, 1, 1);
    grid->addWidget(m_cboToUnit, 1, 2);
    grid->setColumnMinimumWidth(1, Twips::toPixelsX(1815, this));
    grid->setColumnMinimumWidth(2, Twips::toPixelsX(1455, this));
    grid->setHorizontalSpacing(8);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(cmdExit, 0, Qt::AlignHCenter);
    cmdExit->setMinimumWidth(Twips::toPixelsX(1215, this));

    // The signal is clicked, which Qt sends for the user's clicks and not for setChecked. The
    // lists are refilled first, because the conversion reads the units from them.
    for (const Quantity& quantity : m_quantities)
        connect(quantity.option, &QRadioButton::clicked, this, [this] {
            FillUnitLists();
            ConvertDisplayedValue();
        });
    // Qt sends activated only when the user picks an entry. Refilling the lists in code therefore
    // starts no conversion while one list is still empty or holds the old units.
    for (QComboBox* list : {m_cboFromUnit, m_cboToUnit})
        connect(list, &QComboBox::activated, this, &frmConverter::ConvertDisplayedValue);
    // Leaving the amount converts it; the focus is never held back.
    SetValidateHandler(m_txtFromValue, [this] {
        ConvertDisplayedValue();
        return true;
    });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // Checking the first option in code sends no clicked signal, so the lists have to be filled
    // here once.
    FillUnitLists();
    m_txtToValue->clear();
    // Comes last, since the size hint depends on the finished layout and the filled lists.
    setFixedSize(sizeHint());
}

QWidget* frmConverter::buildUnitTypeFrame()
{
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("fraUnitType"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto option = [frame, layout](const char* name, const char* caption) {
        auto* button = boldNamed(new QRadioButton(QString::fromLatin1(caption), frame), name);
        layout->addWidget(button);
        return button;
    };
    // The first unit of each list is the pivot: CI, FT3 and LBS. Putting another unit first
    // changes the route of every conversion of that quantity, and also the units selected at the
    // start.
    m_quantities = {
        {option("optActivity", "Activity"),
         {"CI", "MCI", "NCI", "PCI", "UCI", "BQ", "KBQ", "MBQ", "GBQ", "TBQ", "DPS", "DPM"}},
        {option("optVolume", "Volume"), {"FT3", "GAL", "M3", "L", "ML"}},
        {option("optWeight", "Weight"), {"LBS", "KGS", "OZ", "TONS", "GMS"}},
    };
    // Radio buttons with the same parent exclude each other, so one checked here means that
    // exactly one stays checked.
    m_quantities.front().option->setChecked(true);
    return frame;
}

const frmConverter::Quantity* frmConverter::selectedQuantity() const
{
    for (const Quantity& quantity : m_quantities)
        if (quantity.option->isChecked())
            return &quantity;
    return nullptr;
}

void frmConverter::FillUnitLists()
{
    m_cboFromUnit->clear();
    m_cboToUnit->clear();
    if (const Quantity* quantity = selectedQuantity()) {
        m_cboFromUnit->addItems(quantity->units);
        m_cboToUnit->addItems(quantity->units);
    }
    // Both lists return to the pivot unit, so after a change of quantity the amount is first shown
    // converted from the pivot to itself.
    m_cboFromUnit->setCurrentIndex(0);
    m_cboToUnit->setCurrentIndex(0);
}

void frmConverter::ConvertDisplayedValue()
{
    const QString amount = m_txtFromValue->text();
    // An amount that is not a number empties the result, so no figure from an earlier amount stays
    // beside it.
    if (!IsNumeric(amount)) {
        m_txtToValue->clear();
        return;
    }
    const Quantity* quantity = selectedQuantity();
    if (!quantity)
        return;
    const QString& pivot = quantity->units.front();
    const QString fromUnit = m_cboFromUnit->currentText();
    // An amount already in the pivot unit skips the first step. From L to GAL the amount goes from
    // L to FT3 here and from FT3 to GAL below; from FT3 to GAL only the second step runs.
    const double pivotAmount = fromUnit == pivot ? CDbl(amount)
                                                 : CDbl(ConvertUnits(fromUnit, pivot, amount, kPivotDigits));
    // This step also runs when the target is the pivot itself, so every result comes out of the
    // same call with the same number of digits.
    const Value result = ConvertUnits(pivot, m_cboToUnit->currentText(), pivotAmount, kResultDigits);
    m_txtToValue->setText(CStr(result));
}

#include "moc_frmConverter.cpp"
