// The manifest editor's window: the manifest number on top, the tab strip over its seven
// pages, the commands below. Each page is built by its own function; the controls of its
// commands are kept in Controls.
#include "manifest_editor/windows/frmManifests.h"

#include "controls/windows/ListView.h"
#include "controls/windows/altCombo.h"
#include "controls/windows/ctlPackageList.h"
#include "manifest_editor/windows/frmManifestsControls.h"
#include "platform/windows/Named.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WholeCharacterLimit.h"
#include "platform/windows/WindowFonts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Field = clsManifest::Field;

// Makes the controls of one page and files the text family's inputs with their properties.
class ManifestPageBuilder
{
public:
    // Keeps a pointer to the window and a reference to its Controls without owning either. Each
    // build function makes its own builder on the stack and drops it when the page is done.
    ManifestPageBuilder(QWidget* window, frmManifests::Controls& controls) : m_window(window), m_controls(controls) {}

    // The minimum width of a text box is counted in zeros of its own font, plus a few pixels for
    // the margins.
    static constexpr int kCharactersShownAtLeast = 12;
    static constexpr int kTextBoxMargins = 8;

    // Makes a single-line input. A maxLength of 0 leaves Qt's own limit in place. With a field,
    // the box is also filed in textInputs beside the manifest property it belongs to; with
    // std::nullopt it is not, and the caller must look after its content itself.
    QLineEdit* text(const char* name, int maxLength, std::optional<Field> field)
    {
        auto* edit = Named(new QLineEdit, QString::fromLatin1(name));
        // The font must be set before the width is measured below, since fontMetrics follows the
        // font in force at that moment.
        edit->setFont(ArialFont(8.25));
        if (maxLength > 0)
            WholeCharacterLimit::set(edit, maxLength);
        // The page's columns share its width by their stretch, not by what they hold: a box beside
        // a long caption (a site's permit title) keeps room for the start of its text, and the
        // window opens wide enough for it.
        const int shown = qMin(edit->maxLength(), kCharactersShownAtLeast);
        // A box that allows 2 characters is at least two zeros plus 8 pixels wide. One that allows
        // 80 stops at twelve zeros plus 8, so a long limit does not force a wide window.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(shown, QLatin1Char('0'))) + kTextBoxMargins);
        if (field)
            m_controls.textInputs.append({edit, *field});
        return edit;
    }
    // The several-line counterpart of text(). Its field is required, so a memo is filed in
    // textInputs in every case.
    PlainTextBox* memo(const char* name, Field field)
    {
        auto* edit = Named(new PlainTextBox, QString::fromLatin1(name));
        edit->setFont(ArialFont(8.25));
        // Without this, Tab would type a tab character and the keyboard user could not leave the
        // box with it.
        edit->setTabChangesFocus(true);
        m_controls.textInputs.append({edit, field});
        return edit;
    }
    // Makes a combo box but does not file it in textInputs, so its value has to be moved to and
    // from the manifest separately.
    altCombo* lookup(const char* name, altCombo::Settings settings, int maxLength)
    {
        auto* combo = Named(new altCombo(settings), QString::fromLatin1(name));
        combo->setFont(ArialFont(8.25));
        combo->setMaxLength(maxLength);
        // A temporary line edit is asked for its preferred height, so that combos and text boxes
        // in the same grid have matching rows.
        combo->setFixedHeight(QLineEdit().sizeHint().height());
        return combo;
    }
    // Only captions that are given a name get an object name. The rest are fixed text that no
    // other code has to find.
    static QLabel* caption(const QString& text, const char* name = nullptr)
    {
        auto* label = new QLabel(text);
        if (name)
            label->setObjectName(QString::fromLatin1(name));
        return label;
    }
    static QPushButton* button(const char* name, const QString& text)
    {
        auto* cmd = Named(new QPushButton(text), QString::fromLatin1(name));
        // In a dialog, Qt makes push buttons auto-default, and Enter in an input could then click
        // one of them.
        cmd->setAutoDefault(false);
        return cmd;
    }
    static QRadioButton* option(const char* name, const QString& text)
    {
        return Named(new QRadioButton(text), QString::fromLatin1(name));
    }
    // Two or three options that exclude each other, in a frame of their own.
    static QWidget* optionFrame(const char* name, const QList<QRadioButton*>& options, Qt::Orientation orientation)
    {
        auto* frame = Named(new QWidget, QString::fromLatin1(name));
        QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(frame))
                                                           : new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        // A button group is exclusive by default. Being a child of the frame, it is deleted
        // together with it.
        auto* group = new QButtonGroup(frame);
        for (QRadioButton* option : options) {
            group->addButton(option);
            layout->addWidget(option);
        }
        // The stretch keeps the options together at the left or the top instead of spreading them
        // over the frame.
        layout->addStretch();
        return frame;
    }
    // A captioned field in a grid row: the caption right-aligned before the input.
    static void field(QGridLayout* grid, int row, const QString& text, QWidget* input, int column = 0, int span = 1)
    {
        QLabel* label = caption(text);
        label->setBuddy(input);
        grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(input, row, column + 1, 1, span);
    }
    static QLabel* heading(const QString& text)
    {
        QLabel* label = caption(text);
        label->setFont(ArialFont(9.75, true));
        return label;
    }
    // A name and address block under its heading: name, two address lines, city, then state
    // and zip code on one row; the rows after it are free for the page.
    struct Address
    {
        QWidget* name;
        QLineEdit* line1;
        QLineEdit* line2;
        QLineEdit* city;
        QLineEdit* state;
        QLineEdit* zipCode;
    };
    // The address block fills rows 0 to 5, so 6 is the first free row. Change this together with
    // addressBlock if a row is added.
    static constexpr int kRowsAfterAddress = 6;
    // Lays out inputs that the caller has already made. The returned grid has no parent yet; the
    // caller must add it to a page's layout, which then takes over the grid and its widgets.
    QGridLayout* addressBlock(const QString& title, const Address& address) const
    {
        // Replaces the minimum width that text() set. At 96 dots per inch, 500 twips come to about
        // 33 pixels and 1300 to about 87.
        address.state->setFixedWidth(px(500));
        address.zipCode->setFixedWidth(px(1300));
        auto* grid = new QGridLayout;
        grid->addWidget(heading(title), 0, 0, 1, 4);
        field(grid, 1, QStringLiteral("Name:"), address.name, 0, 3);
        field(grid, 2, QStringLiteral("Address:"), address.line1, 0, 3);
        // The second address line has no caption, so it is placed by hand in column 1 to line up
        // with the inputs above it.
        grid->addWidget(address.line2, 3, 1, 1, 3);
        field(grid, 4, QStringLiteral("City:"), address.city, 0, 3);
        field(grid, 5, QStringLiteral("State:"), address.state);
        field(grid, 5, QStringLiteral("Zip Code:"), address.zipCode, 2);
        // The last column takes the spare width. The name, address and city inputs span it and
        // grow, while the state and zip code boxes keep their fixed widths.
        grid->setColumnStretch(3, 1);
        return grid;
    }
    // A list under its buttons' column.
    static QHBoxLayout* listWithButtons(QWidget* list, const QList<QPushButton*>& buttons)
    {
        auto* column = new QVBoxLayout;
        for (QPushButton* cmd : buttons)
            column->addWidget(cmd);
        // Pushes the buttons to the top, so they keep their place when the window gets taller.
        column->addStretch();
        auto* block = new QHBoxLayout;
        block->addWidget(list, 1);
        block->addLayout(column);
        return block;
    }
    // Sizes are given in twips, 1440 to the inch, and converted for the window's screen. A gap of
    // 200 twips is about 13 pixels at 96 dots per inch.
    int px(int twips) const { return Twips::toPixelsX(twips, m_window); }

private:
    QWidget* m_window;
    frmManifests::Controls& m_controls;
};

// The number in the object name counts from 1, as TabPage does, so the first page is fraData(1).
QWidget* newPage(int index)
{
    return Named(new QFrame, QStringLiteral("fraData(%1)").arg(index));
}

} // namespace

// Creates every control and stores in m_controls those that other code needs. It must run once,
// before signals are connected or the manifest is shown, because those steps use the stored
// pointers. The page functions only build and return their page; the tab strip, the stack and the
// command row are put together here.
void frmManifests::buildWindow()
{
    Controls& c = *m_controls;
    ManifestPageBuilder make(this, c);

    c.picNote = Named(new QToolButton, "picNote");
    c.picNote->setIcon(QIcon(QStringLiteral(":/images/accessories-text-editor.png")));
    c.picNote->setIconSize(QSize(24, 24));
    c.picNote->setAutoRaise(true);
    c.picNote->setToolTip(QStringLiteral("Note"));
    c.picNote->setFocusPolicy(Qt::ClickFocus);   // typing starts in the first input, not on the icon
    c.imgSecure = Named(new QLabel, "imgSecure");
    c.imgSecure->setPixmap(QPixmap(QStringLiteral(":/images/system-lock-screen.png")));
    // Starts hidden, so the lock appears only once other code shows it.
    c.imgSecure->hide();
    // The first box to be filed in textInputs. The others follow in the order in which the pages
    // below are built.
    c.txtManifestNumber = make.text("txtManifestNumber", 20, clsManifest::kManifestNumber);
    c.txtManifestNumber->setFixedWidth(make.px(2500));
    auto* top = new QHBoxLayout;
    top->addWidget(c.picNote);
    top->addStretch();
    top->addWidget(ManifestPageBuilder::caption(QStringLiteral("Manifest Number:")));
    top->addWidget(c.txtManifestNumber);
    top->addStretch();
    top->addWidget(c.imgSecure);

    c.tsData = Named(new QTabBar, "tsData");
    c.tsData->setExpanding(false);
    c.tsData->setDrawBase(false);
    auto* pageHolder = new QFrame;
    pageHolder->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    c.pages = new QStackedLayout(pageHolder);
    // A braced list is evaluated from left to right, so the pages are built in tab order, and that
    // is also the order of their entries in textInputs. In a tab title && shows as a single
    // ampersand, while one alone would mark a shortcut letter.
    const QList<std::pair<QString, QWidget*>> tabs{
        {QStringLiteral("Type && Containers"), buildTypeAndContainersPage()},
        {QStringLiteral("540 Page 1"), buildEmergencyPage()},
        {QStringLiteral("540 Page 2"), buildShipperPage()},
        {QStringLiteral("540 Page 3"), buildCarrierPage()},
        {QStringLiteral("540 Page 4"), buildConsigneePage()},
        {QStringLiteral("542"), buildForm542Page()},
        {QStringLiteral("MSR Data"), buildMSRPage()},
    };
    // The tab, the stacked page and the fraData entry of a page share one index. Add or move a
    // page only through the table above, or a tab would open the wrong page.
    for (const auto& [title, page] : tabs) {
        c.tsData->addTab(title);
        c.pages->addWidget(page);
        c.fraData.append(page);
    }
    // Connected after the tabs are added. Nothing is missed by that, because both the tab strip
    // and the stack make their first entry current by themselves.
    connect(c.tsData, &QTabBar::currentChanged, c.pages, &QStackedLayout::setCurrentIndex);

    c.cmdPrev = ManifestPageBuilder::button("cmdPrev", QStringLiteral("Prev"));
    c.cmdNext = ManifestPageBuilder::button("cmdNext", QStringLiteral("Next"));
    // The window opens with Edit on this button. One button serves for both editing and saving, so
    // the caption has to be changed along with the mode.
    c.cmdEditSave = ManifestPageBuilder::button("cmdEditSave", QStringLiteral("Edit"));
    c.cmdClose = ManifestPageBuilder::button("cmdClose", QStringLiteral("Close"));
    c.cmdEditManifestNotes = ManifestPageBuilder::button("cmdEditManifestNotes", QStringLiteral("Manifest Notes"));
    c.cmdCopyTemplate = ManifestPageBuilder::button("cmdCopyTemplate", QStringLiteral("Copy to Template"));
    // Lets the user close the window without first correcting the input that has the focus.
    SetCausesValidation(c.cmdClose, false);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* cmd : {c.cmdPrev, c.cmdNext, c.cmdEditSave, c.cmdClose, c.cmdEditManifestNotes, c.cmdCopyTemplate}) {
        // A common minimum of about 73 pixels at 96 dots per inch gives the short captions equal
        // buttons. Longer ones such as Copy to Template may still grow.
        cmd->setMinimumWidth(make.px(1100));
        bottom->addWidget(cmd);
    }
    bottom->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(4);
    layout->addWidget(c.tsData);
    // The layout's own spacing is removed, so the tab strip touches the page frame below it. The
    // gaps that remain are the explicit ones, 4 pixels above the tabs and 6 above the buttons.
    layout->setSpacing(0);
    // The page area alone has a stretch, so a taller window enlarges the pages and not the rows
    // around them.
    layout->addWidget(pageHolder, 1);
    layout->addSpacing(6);
    layout->addLayout(bottom);
}

// Tabs count from 1 and fraData from 0, so tab 1 gives entry 0 and tab 7 gives entry 6. A number
// outside that range, such as 0 or 8, gives a null pointer, which the caller must expect.
QWidget* frmManifests::TabPage(int tab) const
{
    return m_controls->fraData.value(tab - 1);
}

// Builds the page with the container list and the manifest type. The handlers for its container
// buttons are connected in connectPackageCommands.
QWidget* frmManifests::buildTypeAndContainersPage()
{
    Controls& c = *m_controls;
    ManifestPageBuilder make(this, c);
    QWidget* page = newPage(1);

    c.lstPackages = Named(new ctlPackageList, "lstPackages");
    // Removing and moving act on all highlighted rows, so the list must allow more than one.
    c.lstPackages->setMultiSelect(true);
    c.cmdAddPkg = ManifestPageBuilder::button("cmdAddPkg", QStringLiteral("Add to list"));
    c.cmdRemovePkg = ManifestPageBuilder::button("cmdRemovePkg", QStringLiteral("Remove from list"));
    c.cmdTransfer = ManifestPageBuilder::button("cmdTransfer", QStringLiteral("Move to Manifest"));
    c.cmdTransfer->setToolTip(QStringLiteral("Transfer container to different manifest"));
    c.cmdEditPkgs = ManifestPageBuilder::button("cmdEditPkgs", QStringLiteral("Edit Containers"));

    // The manifest type is a combo and so is not in textInputs; code that loads or saves the
    // manifest must treat it on its own.
    c.cboManType = make.lookup("cboManType", {}, 0);
    c.lblManifestRevision = ManifestPageBuilder::caption(QStringLiteral("Manifest Revision"), "lblManifestRevision");
    c.lblManifestRevision->setAlignment(Qt::AlignCenter);
    // The revision text may wrap, so a long one makes the label taller rather than the column
    // wider.
    c.lblManifestRevision->setWordWrap(true);
    c.lblManifestRevision->setStyleSheet(QStringLiteral("color: #800000"));
    c.optMicro = ManifestPageBuilder::option("optMicro", QStringLiteral("Microsieverts/hour"));
    c.optMilli = ManifestPageBuilder::option("optMilli", QStringLiteral("Millisieverts/hour"));
    auto* fraRadiation = Named(new QGroupBox(QStringLiteral("Report surface radiation levels in: ")), "fraRadiation");
    auto* radiation = new QVBoxLayout(fraRadiation);
    // The unit options sit in a named frame inside the group box, so they exclude each other and
    // nothing else on the page.
    radiation->addWidget(ManifestPageBuilder::optionFrame("fraRadiationUnits", {c.optMicro, c.optMilli}, Qt::Vertical));

    auto* type = new QVBoxLayout;
    type->addWidget(ManifestPageBuilder::caption(QStringLiteral("Select manifest Type:")));
    type->addWidget(c.cboManType);
    type->addSpacing(8);
    type->addWidget(c.lblManifestRevision);
    type->addSpacing(8);
    type->addWidget(fraRadiation);
    type->addStretch();

    auto* layout = new QHBoxLayout(page);
    // The list block and the type column share the page's width in the ratio 3 to 2.
    layout->addLayout(ManifestPageBuilder::listWithButtons(
                          c.lstPackages, {c.cmdAddPkg, c.cmdRemovePkg, c.cmdTransfer, c.cmdEditPkgs}),
                      3);
    layout->addSpacing(make.px(200));
    layout->addLayout(type, 2);
    return page;
}

// Builds the page in a grid with two equal columns, questions on the left and answers on the
// right.
QWidget* frmManifests::buildEmergencyPage()
{
    Controls& c = *m_controls;
    ManifestPageBuilder make(this, c);
    QWidget* page = newPage(2);

    c.optExclYes = ManifestPageBuilder::option("optExclYes", QStringLiteral("Yes"));
    c.optExclNo = ManifestPageBuilder::option("optExclNo", QStringLiteral("No"));
    c.optEPAYes = ManifestPageBuilder::option("optEPAYes", QStringLiteral("Yes"));
    c.optEPANo = ManifestPageBuilder::option("optEPANo", QStringLiteral("No"));
    // This caption is kept in Controls along with its box, so that other code can treat the two as
    // a pair.
    c.lblEPAManifestNumber = ManifestPageBuilder::caption(QStringLiteral("EPA MANIFEST NUMBER:"), "lblEPAManifestNumber");
    c.txtEPAManifestNumber = make.text("txtEPAManifestNumber", 20, clsManifest::kEPAManifestNumber);
    // Starts at 0 and is filled by showPackages, so the number here changes when containers are
    // added or removed on the first tab.
    c.lblNumPkgs = ManifestPageBuilder::caption(QStringLiteral("0"), "lblNumPkgs");
    c.lblNumPkgs->setFont(ArialFont(9.75, true));

    auto* grid = new QGridLayout;
    grid->addWidget(ManifestPageBuilder::caption(QStringLiteral("EMERGENCY TELEPHONE NUMBER (Include Area Code)")), 0, 0);
    // This box is not stored in Controls by name. It is reached through its textInputs entry,
    // which holds the widget and its property.
    grid->addWidget(make.text("txtGenEmergencyContactPhone", 70, clsManifest::kGenEmergencyContactPhone), 1, 0);
    grid->addWidget(ManifestPageBuilder::caption(QStringLiteral("ORGANIZATION")), 0, 1);
    grid->addWidget(make.text("txtGenEmergencyContact", 40, clsManifest::kGenEmergencyContact), 1, 1);
    // An empty row with a minimum height serves as a gap between the groups of questions.
    grid->setRowMinimumHeight(2, 8);
    grid->addWidget(ManifestPageBuilder::caption(QStringLiteral("IS THIS AN \"EXCLUSIVE USE\" SHIPMENT?")), 3, 0);
    grid->addWidget(ManifestPageBuilder::optionFrame("fraExclusiveUse", {c.optExclYes, c.optExclNo}, Qt::Horizontal), 3, 1);
    auto* epaQuestion = ManifestPageBuilder::caption(
        QStringLiteral("DOES EPA REGULATED WASTE REQUIRING A MANIFEST ACCOMPANY THIS SHIPMENT?"));
    // Wrapping is needed because the long question would otherwise force the whole column, and
    // with it the window, to its full length.
    epaQuestion->setWordWrap(true);
    grid->addWidget(epaQuestion, 4, 0);
    grid->addWidget(ManifestPageBuilder::optionFrame("fraEPAManifest", {c.optEPAYes, c.optEPANo}, Qt::Horizontal), 4, 1);
    // Caption and box go into one cell under the Yes and No answers, which keeps them next to the
    // question they belong to.
    auto* epaNumber = new QHBoxLayout;
    epaNumber->addWidget(c.lblEPAManifestNumber);
    epaNumber->addWidget(c.txtEPAManifestNumber);
    grid->addLayout(epaNumber, 5, 1);
    grid->setRowMinimumHeight(6, 8);
    auto* count = new QHBoxLayout;
    count->addWidget(ManifestPageBuilder::caption(QStringLiteral("TOTAL NUMBER OF CONTAINERS IDENTIFIED ON THIS MANIFEST")));
    count->addWidget(ManifestPageBuilder::caption(QStringLiteral("===========>")));
    count->addWidget(c.lblNumPkgs);
    count->addStretch();
    grid->addLayout(count, 7, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

// Builds the shipper's address at the left, and at the right the shipper type, permit, shipment
// and contact fields. The address inputs are made first because addressBlock only arranges what it
// is given.
QWidget* frmManifests::buildShipperPage()
{
    Controls& c = *m_controls;
    ManifestPageBuilder make(this, c);
    QWidget* page = newPage(3);

    // The shipper's name is a combo, so unlike the address boxes below it has no entry in
    // textInputs.
    c.cboGenName = make.lookup("cboGenName", {false, 0, 1}, 80);
    c.txtGenAddressLine1 = make.text("txtGenAddressLine1", 30, clsManifest::kGenAddressLine1);
    c.txtGenAddressLine2 = make.text("txtGenAddressLine2", 30, clsManifest::kGenAddressLine2);
    c.txtGenCity = make.text("txtGenCity", 30, clsManifest::kGenCity);
    c.txtGenState = make.text("txtGenState", 2, clsManifest::kGenState);
    c.txtGenZipCode = make.text("txtGenZipCode", 10, clsManifest::kGenZipCode);
    c.txtPermitNumber = make.text("txtPermitNumber", 25, clsManifest::kPermitNumber);
    c.txtGenContact = make.text("txtGenContact", 30, clsManifest::kGenContact);
    c.txtGenContactPhone = make.text("txtGenContactPhone", 20, clsManifest::kGenContactPhone);
    c.optCollector = ManifestPageBuilder::option("optCollector", QStringLiteral("Collector"));
    c.optProcessor = ManifestPageBuilder::option("optProcessor", QStringLiteral("Processor"));
    c.optGenerator = ManifestPageBuilder::option("optGenerator", QStringLiteral("Generator Type"));
    c.lblSpecify = ManifestPageBuilder::caption(QStringLiteral("(Specify)"), "lblSpecify");
    c.cboGenType = make.lookup("cboGenType", {}, 15);
    // The permit caption is kept in Controls because its text can differ by site. For that reason
    // it is placed by hand below, as field() makes a caption of its own and does not return it.
    c.lblPermitText = ManifestPageBuilder::caption(QStringLiteral("USER PERMIT NUMBER:"), "lblPermitText");
    QGridLayout* shipper = make.addressBlock(
        QStringLiteral("SHIPPER - NAME AND FACILITY"),
        {c.cboGenName, c.txtGenAddressLine1, c.txtGenAddressLine2, c.txtGenCity, c.txtGenState, c.txtGenZipCode});
    const int idRow = ManifestPageBuilder::kRowsAfterAddress;
    // Row 6, the first below the address, is split in halves: the caption covers columns 0 and 1,
    // the box columns 2 and 3.
    shipper->addWidget(ManifestPageBuilder::caption(QStringLiteral("SHIPPER/SHIPMENT ID NUMBER")), idRow, 0, 1, 2);
    shipper->addWidget(make.text("txtShipperShipmentIdNumber", 20, clsManifest::kShipperShipmentIdNumber), idRow, 2, 1, 2);
    // The empty row below takes the spare height, so the address rows stay together at the top.
    shipper->setRowStretch(idRow + 1, 1);

    auto* genType = new QHBoxLayout;
    genType->addWidget(ManifestPageBuilder::optionFrame("fraGenType", {c.optCollector, c.optProcessor, c.optGenerator},
                                                        Qt::Vertical));
    auto* specify = new QVBoxLayout;
    // The stretch pushes the caption and the combo down, level with the Generator Type option, the
    // last in the frame beside them.
    specify->addStretch();
    specify->addWidget(c.lblSpecify);
    specify->addWidget(c.cboGenType);
    c.cboGenType->setFixedWidth(make.px(1800));
    genType->addLayout(specify);
    genType->addStretch();

    auto* right = new QGridLayout;
    right->addLayout(genType, 0, 0, 1, 2);
    // Uses the same alignment as field(), so this caption lines up with those in the rows below.
    right->addWidget(c.lblPermitText, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(c.txtPermitNumber, 1, 1);
    ManifestPageBuilder::field(right, 2, QStringLiteral("SHIPMENT NUMBER:"),
                               make.text("txtShipmentNumber", 20, clsManifest::kShipmentNumber));
    ManifestPageBuilder::field(right, 3, QStringLiteral("CONTACT:"), c.txtGenContact);
    ManifestPageBuilder::field(right, 4, QStringLiteral("TELEPHONE NUMBER"), c.txtGenContactPhone);
    right->setRowStretch(5, 1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(shipper, 3);
    layout->addSpacing(make.px(200));
    layout->addLayout(right, 2);
    return page;
}

// Builds the carrier's page on the same plan as the shipper's: address block at the left, single
// fields at the right, widths 3 to 2.
QWidget* frmManifests::buildCarrierPage()
{
    Controls& c = *m_controls;
    ManifestPageBuilder make(this, c);
    QWidget* page = newPage(4);

    c.cboCarrierName = make.lookup("cboCarrierName", {false, 0, 1}, 80);
    c.txtCarrierAddressLine1 = make.text("txtCarrierAddressLine1", 30, clsManifest::kCarrierAddressLine1);
    c.txtCarrierAddressLine2 = make.text("txtCarrierAddressLine2", 30, clsManifest::kCarrierAddressLine2);
    c.txtCarrierCity = make.text("txtCarrierCity", 30, clsManifest::kCarrierCity);
    c.txtCarrierState = make.text("txtCarrierState", 2, clsManifest::kCarrierState);
    c.txtCarrierZipCode = make.text("txtCarrierZipCode", 10, clsManifest::kCarrierZipCode);
    c.txtCarrierEPAId = make.text("txtCarrierEPAId", 30, clsManifest::kCarrierEPAId);
    c.txtCarrierContactName = make.text("txtCarrierContactName", 30, clsManifest::kCarrierContactName);
    c.txtCarrierPhone = make.text("txtCarrierPhone", 20, clsManifest::kCarrierPhone);
    // Despite its prefix this is a combo and not a text box. It is therefore absent from
    // textInputs, and its date must be loaded and saved separately.
    c.txtShippingDate = make.lookup("txtShippingDate", {true, 0, 0}, 0);
    c.txtShippingDate->setFixedWidth(make.px(1600));

    QGridLayout* carrier = make.addressBlock(QStringLiteral("CARRIER - Name and Address"),
                                             {c.cboCarrierName, c.txtCarrierAddressLine1, c.txtCarrierAddressLine2,
                                              c.txtCarrierCity, c.txtCarrierState, c.txtCarrierZipCode});
    // The carrier has no extra rows, so the first row after the address, row 6, takes the spare
    // height.
    carrier->setRowStretch(ManifestPageBuilder::kRowsAfterAddress, 1);

    auto* right = new QGridLayout;
    ManifestPageBuilder::field(right, 0, QStringLiteral("EPA ID NUMBER:"), c.txtCarrierEPAId);
    ManifestPageBuilder::field(right, 1, QStringLiteral("CONTACT:"), c.txtCarrierContactName);
    ManifestPageBuilder::field(right, 2, QStringLiteral("TELEPHONE NUMBER:"), c.txtCarrierPhone);
    ManifestPageBuilder::field(right, 3, QStringLiteral("Truck #:"), make.text("txtTruckNumber", 15, clsManifest::kTruckNumber));
    ManifestPageBuilder::field(right, 4, QStringLiteral("Trailer #:"),
                               make.text("txtTrailerNumber", 15, clsManifest::kTrailerNumber));
    ManifestPageBuilder::field(right, 5, QStringLiteral("SHIPPING DATE:"), c.txtShippingDate);
    right->setRowStretch(6, 1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(carrier, 3);
    layout->addSpacing(make.px(200));
    layout->addLayout(right, 2);
    return page;
}

// Builds the consignee's address at the left and the DOT descriptions with their buttons at the
// right, with the hazard check box below both.
QWidget* frmManifests::buildConsigneePage()
{
    Controls& c = *m_controls;
    ManifestPageBuilder make(this, c);
    QWidget* page = newPage(5);

    QGridLayout* consignee = make.addressBlock(
        QStringLiteral("CONSIGNEE - Name and Facility Address"),
        {make.text("ConsigneeName", 80, clsManifest::kConsigneeName),
         make.text("txtConsigneeAddressLine1", 40, clsManifest::kConsigneeAddressLine1),
         make.text("txtConsigneeAddressLine2", 40, clsManifest::kConsigneeAddressLine2),
         make.text("txtConsigneeCity", 30, clsManifest::kConsigneeCity),
         make.text("txtConsigneeState", 2, clsManifest::kConsigneeState),
         make.text("txtConsigneeZipCode", 10, clsManifest::kConsigneeZipCode)});
    // Continues at row 6, directly below the address block. If that block gains a row, the 6, 7, 8
    // and 9 used from here on must move with it.
    ManifestPageBuilder::field(consignee, 6, QStringLiteral("Contact:"),
                               make.text("txtConsigneeContactName", 30, clsManifest::kConsigneeContactName), 0, 3);
    consignee->addWidget(ManifestPageBuilder::caption(QStringLiteral("TELEPHONE NUMBER (Include Area Code):")), 7, 0, 1, 4);
    // Placed in column 1 under a caption that fills the row above, because that text is too long
    // for the caption column.
    consignee->addWidget(make.text("txtConsigneePhone", 20, clsManifest::kConsigneePhone), 8, 1, 1, 3);
    consignee->setRowStretch(9, 1);

    c.cmdAuthSig = ManifestPageBuilder::button("cmdAuthSig", QStringLiteral("Auth. Signature Info"));
    c.lvwDOTDesc = Named(new ListView, "lvwDOTDesc");
    // The list is flat, so the space for expand arrows in front of each row is not wanted.
    c.lvwDOTDesc->setRootIsDecorated(false);
    c.lvwDOTDesc->setFont(ArialFont(8.25));
    c.cmdAddDot = ManifestPageBuilder::button("cmdAddDot", QStringLiteral("Add"));
    c.cmdEditDot = ManifestPageBuilder::button("cmdEditDot", QStringLiteral("Edit"));
    c.cmdDeleteDot = ManifestPageBuilder::button("cmdDeleteDot", QStringLiteral("Delete"));
    c.cmdSetDOTSortOrder = ManifestPageBuilder::button("cmdSetDOTSortOrder", QStringLiteral("Reorder"));
    c.chkEnvirocareHazard = Named(
        new QCheckBox(
            QStringLiteral("Hazardous materials: Check here if this is a hazardous waste as defined in 40 CFR 261:")),
        "chkEnvirocareHazard");
    // The reversed direction puts the check box after its text, where the words "Check here" and
    // the colon lead to it.
    c.chkEnvirocareHazard->setLayoutDirection(Qt::RightToLeft);

    auto* right = new QVBoxLayout;
    auto* signature = new QHBoxLayout;
    signature->addStretch();
    signature->addWidget(c.cmdAuthSig);
    right->addLayout(signature);
    right->addLayout(ManifestPageBuilder::listWithButtons(
        c.lvwDOTDesc, {c.cmdAddDot, c.cmdEditDot, c.cmdDeleteDot, c.cmdSetDOTSortOrder}));

    auto* columns = new QHBoxLayout;
    columns->addLayout(consignee, 4);
    columns->addSpacing(make.px(200));
    columns->addLayout(right, 5);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(columns, 1);
    // Left alignment keeps the control at its natural width. Stretched over the page, the reversed
    // layout would move the text and its box to the far right.
    layout->addWidget(c.chkEnvirocareHazard, 0, Qt::AlignLeft);
    return page;
}

// Builds the form's header above a list with its buttons. Of the three header boxes, only the ID
// number belongs to a manifest property here.
QWidget* frmManifests::buildForm542Page()
{
    Controls& c = *m_controls;
    ManifestPageBuilder make(this, c);
    QWidget* page = newPage(6);

    // This box and the shipping date below repeat values that are edited on other pages. Passing
    // std::nullopt keeps them out of textInputs, so the copy is not taken for a second source of
    // the same property.
    c.txtGenName_542 = make.text("txtGenName_542", 80, std::nullopt);
    c.txtGenName_542->setToolTip(QStringLiteral("This value is editable on 540 Page 2."));
    c.txtGenNumber = make.text("txtGenNumber", 20, clsManifest::kGenNumber);
    c.txtShippingDate_542 = make.text("txtShippingDate_542", 15, std::nullopt);
    c.txtShippingDate_542->setToolTip(QStringLiteral("This value is editable on 540 Page 3."));
    c.txtGenNumber->setFixedWidth(make.px(2000));
    c.txtShippingDate_542->setFixedWidth(make.px(1600));
    c.lvw542Gens = Named(new ListView, "lvw542Gens");
    c.lvw542Gens->setRootIsDecorated(false);
    c.lvw542Gens->setFont(ArialFont(8.25));
    c.cmdAdd542 = ManifestPageBuilder::button("cmdAdd542", QStringLiteral("Add"));
    c.cmdEdit542 = ManifestPageBuilder::button("cmdEdit542", QStringLiteral("Edit"));
    c.cmdDelete542 = ManifestPageBuilder::button("cmdDelete542", QStringLiteral("Delete"));
    c.cmdAutoFill = ManifestPageBuilder::button("cmdAutoFill", QStringLiteral("Auto Fill"));

    auto* header = new QGridLayout;
    // A span of 5 covers columns 1 to 5, so the name reaches across both fields of the row below.
    ManifestPageBuilder::field(header, 0, QStringLiteral("Name:"), c.txtGenName_542, 0, 5);
    ManifestPageBuilder::field(header, 1, QStringLiteral("ID No:"), c.txtGenNumber);
    // Shares row 1 with the ID number: the caption is in column 2 and the box in column 3.
    ManifestPageBuilder::field(header, 1, QStringLiteral("Shipping Date:"), c.txtShippingDate_542, 2);
    // Column 5 holds nothing in row 1, so it takes the spare width and leaves the two fixed boxes
    // close together at the left.
    header->setColumnStretch(5, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(header);
    layout->addLayout(ManifestPageBuilder::listWithButtons(c.lvw542Gens, {c.cmdAdd542, c.cmdEdit542, c.cmdDelete542,
                                                                          c.cmdAutoFill}),
                      1);
    return page;
}

// Builds two halves of equal width: titles, licenses and certification text at the left, the
// bottom section at the right.
QWidget* frmManifests::buildMSRPage()
{
    Controls& c = *m_controls;
    ManifestPageBuilder make(this, c);
    QWidget* page = newPage(7);

    auto* left = new QGridLayout;
    // The text boxes on this page pass 0, so the builder sets no length limit. They still ask for
    // no more than twelve zeros of width, because the minimum is capped.
    ManifestPageBuilder::field(left, 0, QStringLiteral("Title: Line 1"), make.text("txtMSRTitle1", 0, clsManifest::kMSRTitle1));
    ManifestPageBuilder::field(left, 1, QStringLiteral("Line 2"), make.text("txtMSRTitle2", 0, clsManifest::kMSRTitle2));
    left->addWidget(ManifestPageBuilder::caption(QStringLiteral("Shipper's Radioactive Materials Licence")), 2, 0, 1, 2);
    left->addWidget(make.text("txtMSRShippersLicense", 0, clsManifest::kMSRShipperLicense), 3, 0, 1, 2);
    left->addWidget(ManifestPageBuilder::caption(QStringLiteral("Cosignee's Radioactive Materials License")), 4, 0, 1, 2);
    left->addWidget(make.text("txtMSRConsigneesLicense", 0, clsManifest::kMSRConsigneeLicense), 5, 0, 1, 2);
    left->addWidget(ManifestPageBuilder::caption(QStringLiteral("Certification Text")), 6, 0, 1, 2);
    left->addWidget(make.memo("txtMSRCertificationText", clsManifest::kMSRCertificationText), 7, 0, 1, 2);
    // Row 7 holds the certification text, so the memo takes all the height the other rows do not
    // need.
    left->setRowStretch(7, 1);
    left->setColumnStretch(1, 1);

    const Field bottomLines[] = {clsManifest::kMSRBottomLine1, clsManifest::kMSRBottomLine2, clsManifest::kMSRBottomLine3,
                                 clsManifest::kMSRBottomLine4, clsManifest::kMSRBottomLine5};
    auto* right = new QGridLayout;
    right->addWidget(ManifestPageBuilder::caption(QStringLiteral("Bottom Section:")), 0, 0, 1, 2);
    for (int line = 1; line <= 5; ++line) {
        // The name is held in a variable because text() receives a bare pointer into it, which
        // must stay valid during the call.
        const QByteArray name = "txtMSRBottomLine" + QByteArray::number(line);
        ManifestPageBuilder::field(right, line, QStringLiteral("Line %1").arg(line),
                                   make.text(name.constData(), 0, bottomLines[line - 1]));
    }
    c.cmdMSRDefaults = ManifestPageBuilder::button("cmdMSRDefaults", QStringLiteral("Use Defaults"));
    right->addWidget(c.cmdMSRDefaults, 6, 1, Qt::AlignRight);
    // The empty row under the button takes the spare height, so the five lines stay together at
    // the top.
    right->setRowStretch(7, 1);
    right->setColumnStretch(1, 1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addSpacing(make.px(200));
    layout->addLayout(right, 1);
    return page;
}
