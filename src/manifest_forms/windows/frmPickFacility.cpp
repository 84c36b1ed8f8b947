/*
 * Asks which of a consignee's facilities to use, with one dialog class serving several pickers. A
 * table row gives each picker its texts, sizes and buttons, and the constructor builds the window
 * from that row. A click stores the button's text and number and ends the dialog; the two
 * functions at the end run it modally and read the result from the window. setAllowNoDefault
 * decides between the two button layouts in the table.
 */
#include "manifest_forms/windows/frmPickFacility.h"

#include "platform/windows/Named.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"
#include "platform/windows/WindowPlacement.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kPickerButtonWidth = 1335;
constexpr int kPickerButtonHeight = 495;
constexpr int kPickerMargin = 120;
// The room a button's caption leaves to its border on both sides together.
constexpr int kPickerCaptionInset = 150;

// One button: its caption, what it stores, and its left edge with and without "No Default"
// offered (-1: hidden then).
struct PickerButtonRow {
    const char* name;
    const char* caption;
    // The text reported as the selection, kept apart from the caption, which may be shorter: "Bulk
    // Waste" stores "Bulk Waste Facility".
    const char* selection;
    // The number stored in intFacility. It is 0 for "No Default" and for the ATG buttons, which
    // differ only in their selection text.
    qint16 facility;
    int leftWithNoDefault;
    int leftWithout;
};

// One picker of the family. Sizes are the inner size of the window, in twips.
struct PickerRow {
    FacilityPicker picker;
    const char* name;
    const char* caption;
    const char* prompt;
    int width;
    int height;
    // Top edge of the buttons, which also limits the height of the prompt above them.
    int buttonTop;
    QList<PickerButtonRow> buttons;
};

// Shared by the Envirocare and EnergySolutions pickers. Buttons stand 1560 twips apart, which
// leaves 225 between them at a width of 1335. Without "No Default" the other three move right by
// 773, for example from 180 to 953.
const QList<PickerButtonRow> kClivePickerButtons{
    {"cmdBulkWaste", "Bulk Waste", "Bulk Waste Facility", 1, 180, 953},
    {"cmdContainerized", "Containerized", "Containerized Waste Facility", 2, 1740, 2513},
    {"cmdTreatment", "Treatment", "Treatment Facility", 3, 3300, 4073},
    {"cmdNoDefault", "No Default", "No Default", 0, 4860, -1},
};

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. Equal left edges, as in the WCS rows, mean the button stays put in both layouts.
// Facility numbers needn't follow the button order: Kingston stands first with 2, Oak Ridge second
// with 1.
const QList<PickerRow>& pickerRows()
{
    static const QList<PickerRow> rows{
        {FacilityPicker::ATG, "frmPickATG", "ATG Consignee Selection",
         "ATG, Inc. has two possible consignee addresses.  One is in Richland, WA and the other is in Fremont, CA.  "
         "Which would you like to use?",
         4815, 1920, 1320,
         {{"cmdWashington", " Washington", "Washington", 0, 180, 960},
          {"cmdCalifornia", "California", "California", 0, 1740, 2520},
          {"cmdNoDefault", "No Default", "No Default", 0, 3300, -1}}},
        {FacilityPicker::Envirocare, "frmPickEnvirocare", "Envirocare Consignee Selection",
         "The Envirocare manifest has three possible facility destinations:  Bulk Waste, Containerized Waste, or "
         "Treatment.  Select the facility you wish to use.",
         6240, 1800, 1200, kClivePickerButtons},
        {FacilityPicker::EnergySolutions, "frmPickEnergySolutions", "Energy Solutions Consignee Selection",
         "Energy Solutions has three possible facility destinations:  Bulk Waste, Containerized Waste, or Treatment.  "
         "Select the facility you wish to use.",
         6240, 1800, 1200, kClivePickerButtons},
        {FacilityPicker::WCS, "frmPickWCS", "WCS Consignee Selection",
         "The WCS manifest has three possible facility destinations:  TSD Facility, Federal Waste Facility, or "
         "Compact Waste Facility.  Select the facility you wish to use.",
         6240, 1800, 1200,
         {{"cmdTSDFacility", "TSD Facility", "TSD Facility", 1, 180, 180},
          {"cmdFederalWasteFacility", "Federal Waste Facility", "Federal Waste Facility", 2, 2490, 2490},
          {"cmdCompactWasteFacility", "Compact Waste Facility", "Compact Waste Facility", 3, 4800, 4800}}},
        {FacilityPicker::EnergySolutionsTN, "frmPickEnergySolutionsTN", "Pick Energy Solutions Facility",
         "Energy Solutions Services has two facility destinations: Kingston or Oak Ridge. Select the facility you "
         "wish to use.",
         6240, 2460, 1200,
         {{"cmdKingston", "Kingston", "Kingston", 2, 1440, 1440}, {"cmdOakRidge", "Oak Ridge", "Oak Ridge", 1, 3000, 3000}}},
    };
    return rows;
}

// Every FacilityPicker value passed in needs a row in the table, because running past the loop is
// undefined behaviour.
const PickerRow& pickerRowOf(FacilityPicker picker)
{
    for (const PickerRow& row : pickerRows()) {
        if (row.picker == picker)
            return row;
    }
    Q_UNREACHABLE();
}

// Only the pickers with a "No Default" button have the choice of offering it.
bool offersNoDefault(const PickerRow& row)
{
    // The button is recognised by its negative left edge, not by its name, so the WCS and
    // EnergySolutionsTN pickers give false.
    return std::any_of(row.buttons.begin(), row.buttons.end(),
                       [](const PickerButtonRow& button) { return button.leftWithout < 0; });
}

// A button caption too wide for its button wraps at its blanks onto further lines, as the
// buttons of the original windows do.
QString wrappedCaption(const QString& caption, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        // A word joins the current line only if the whole line still fits. With room for "Federal
        // Waste" but not for a third word, "Federal Waste Facility" becomes two lines. A single
        // word wider than the button gets its own line and isn't split.
        if (lines.isEmpty() || metrics.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) > width)
            lines.append(word);
        else
            lines.last() += QLatin1Char(' ') + word;
    }
    return lines.join(QLatin1Char('\n'));
}

}

// The title bar has no close button, but Escape still rejects a QDialog. In that case no click
// handler runs, and the selection and intFacility keep their initial values.
frmPickFacility::frmPickFacility(FacilityPicker picker, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_picker(picker)
{
    const PickerRow& row = pickerRowOf(picker);
    setObjectName(QLatin1String(row.name));
    setWindowTitle(QLatin1String(row.caption));
    setFont(ArialFont(8.25, true));
    setFixedSize(Twips::toPixelsX(row.width, this), Twips::toPixelsY(row.height, this));

    auto* prompt = Named(new QLabel(QLatin1String(row.prompt), this), QStringLiteral("lblPrompt"));
    prompt->setWordWrap(true);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Leaves a margin on every side of the prompt. For ATG it is 4815 - 240 = 4575 twips wide and
    // 1320 - 240 = 1080 high, ending 120 above the buttons.
    prompt->setGeometry(Twips::toPixelsX(kPickerMargin, this), Twips::toPixelsY(kPickerMargin, this),
                        Twips::toPixelsX(row.width - 2 * kPickerMargin, this),
                        Twips::toPixelsY(row.buttonTop - 2 * kPickerMargin, this));

    for (const PickerButtonRow& spec : row.buttons) {
        auto* button = Named(new QPushButton(this), QLatin1String(spec.name));
        const int width = Twips::toPixelsX(kPickerButtonWidth, this);
        // Measured with the dialog's bold font, so setFont has to come first. The room for text is
        // 1335 - 150 = 1185 twips.
        button->setText(wrappedCaption(QLatin1String(spec.caption), font(), width - Twips::toPixelsX(kPickerCaptionInset, this)));
        button->resize(width, Twips::toPixelsY(kPickerButtonHeight, this));
        // The handler keeps its own copy of the row entry. Both results are stored before
        // accept(), which ends exec() and lets the caller read them.
        connect(button, &QPushButton::clicked, this, [this, selection = QLatin1String(spec.selection), spec] {
            m_selection = selection;
            intFacility = spec.facility;
            accept();
        });
        // Appended in table order, because placeButtons matches m_buttons to row.buttons by index.
        m_buttons.append(button);
    }
    placeButtons();
}

// Pickers without a "No Default" button ignore the call and keep their layout.
void frmPickFacility::setAllowNoDefault(bool allow)
{
    if (!offersNoDefault(pickerRowOf(m_picker)))
        return;
    m_allowNoDefault = allow;
    placeButtons();
}

// Can be called again whenever the choice changes. A negative edge hides the button and leaves its
// position alone; the others are shown and moved.
void frmPickFacility::placeButtons()
{
    const PickerRow& row = pickerRowOf(m_picker);
    for (int i = 0; i < row.buttons.size(); ++i) {
        const int left = m_allowNoDefault ? row.buttons[i].leftWithNoDefault : row.buttons[i].leftWithout;
        m_buttons[i]->setVisible(left >= 0);
        if (left >= 0)
            m_buttons[i]->move(Twips::toPixelsX(left, this), Twips::toPixelsY(row.buttonTop, this));
    }
}

void frmPickFacility::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnOwner(this);
}

// Asks for a facility for one printout, so "No Default" isn't offered. The result of exec() isn't
// used; a dismissed dialog gives back the window's initial values.
FacilityChoice PickFacility(FacilityPicker picker, QWidget* owner)
{
    frmPickFacility window(picker, owner);
    window.setAllowNoDefault(false);
    window.exec();
    return {window.Selection(), window.intFacility};
}

// Asks for a default to store, so "No Default" is offered and comes back as that text. Only the
// text is returned, not the number. Any site other than ATG gets the EnergySolutions picker.
QString PickConsigneeDefault(ConsigneeSite site, QWidget* owner)
{
    frmPickFacility window(site == ConsigneeSite::ATG ? FacilityPicker::ATG : FacilityPicker::EnergySolutions, owner);
    window.setAllowNoDefault(true);
    window.exec();
    return window.Selection();
}

#include "moc_frmPickFacility.cpp"
