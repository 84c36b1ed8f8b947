#include "container_editor/windows/frmWastePackage.h"

#include "container_editor/ContainerDisplay.h"
#include "container_editor/NuclideEntry.h"
#include "container_editor/windows/EditorLists.h"
#include "container_editor/windows/dlgPackageEntryOptions.h"
#include "container_editor/windows/frmWastePackageInputs.h"
#include "controls/windows/DataModeLook.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListsOnReturn.h"
#include "controls/windows/altCombo.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WholeCharacterLimit.h"
#include "platform/windows/WindowFonts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QList<QPointer<frmWastePackage>>& openEditors()
{
    static QList<QPointer<frmWastePackage>> editors;
    return editors;
}

// What the mode walk leaves to the editor: the controls whose state follows their own rules.
const DataModeRules& editorRules()
{
    static const DataModeRules rules{
        {QStringLiteral("lvw"), QStringLiteral("fra"), QStringLiteral("lbl"), QStringLiteral("lin"),
         QStringLiteral("sha"), QStringLiteral("pic")},
        {QStringLiteral("cmdEditSave"), QStringLiteral("cmdSiteSpecific"), QStringLiteral("cmdViewBulk"),
         QStringLiteral("cmdClose"), QStringLiteral("imgSecure"), QStringLiteral("cmdZedided"),
         QStringLiteral("cmdRecalcSNMSource"), QStringLiteral("cmdEditWd"), QStringLiteral("cmdEditNuc"),
         QStringLiteral("cmdNext"), QStringLiteral("cmdPrev"), QStringLiteral("txtTempPkgActivity")}};
    return rules;
}

// Keeps the 1-based position of a list's selected row across a refill.
int selectedPosition(const ListView* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? 0 : list->indexOfTopLevelItem(selected.first()) + 1;
}

void restoreSelection(ListView* list, int position)
{
    if (position == 0)
        return;
    list->clearSelection();
    if (list->topLevelItemCount() >= position) {
        list->setCurrentItem(list->topLevelItem(position - 1));
        list->topLevelItem(position - 1)->setSelected(true);
    }
}

// Columns at their share of the list's width less the scroll bar's allowance; the first
// `autoSized` of them are then widened or narrowed to their contents and header.
void sizeColumns(ListView* list, const QList<double>& shares, int autoSized)
{
    const int usable = list->width() - Twips::toPixelsX(310, list);
    for (int column = 0; column < shares.size(); ++column) {
        if (shares.at(column) > 0)
            list->setColumnWidth(column, int(usable * shares.at(column)));
    }
    for (int column = 0; column < autoSized; ++column)
        list->resizeColumnToContents(column);
}

} // namespace

frmWastePackage::frmWastePackage(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_packageList(std::make_shared<QList<Value>>())
    , m_inputs(std::make_unique<Inputs>())
{
    setObjectName(QStringLiteral("frmWastePackage"));
    setWindowTitle(QStringLiteral("Waste Containers"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));
    buildWindow();
    openEditors().append(this);
}

frmWastePackage::~frmWastePackage()
{
    openEditors().removeAll(this);
    openEditors().removeAll(nullptr);
}

QList<frmWastePackage*> frmWastePackage::OpenEditors()
{
    QList<frmWastePackage*> editors;
    for (const QPointer<frmWastePackage>& editor : openEditors()) {
        if (editor)
            editors.append(editor);
    }
    return editors;
}

frmWastePackage* frmWastePackage::EditorOf(const Value& packageKey)
{
    if (packageKey.isMissing())
        return nullptr;
    for (frmWastePackage* editor : OpenEditors()) {
        const Value& key = editor->objWP().PackageKey();
        if (!key.isMissing() && CDbl(key) == CDbl(packageKey))
            return editor;
    }
    return nullptr;
}

void frmWastePackage::buildWindow()
{
    Inputs& in = *m_inputs;
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    const auto lineEdit = [&](const char* name, int maxLength, bool rightAligned) {
        auto* edit = new QLineEdit(this);
        named(edit, name);
        edit->setFont(ArialFont(8.25));
        if (maxLength > 0)
            WholeCharacterLimit::set(edit, maxLength);
        if (rightAligned)
            edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    const auto lookup = [&](const char* name, altCombo::Settings settings, int maxLength) {
        auto* combo = new altCombo(settings, this);
        named(combo, name);
        combo->setFont(ArialFont(8.25));
        combo->setMaxLength(maxLength);
        // As tall as the text boxes, so the rows line up.
        combo->setFixedHeight(QLineEdit().sizeHint().height());
        return combo;
    };
    const auto caption = [&](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        named(label, name);
        return label;
    };
    const auto button = [&](const char* name, const QString& text) {
        auto* cmd = new QPushButton(text, this);
        named(cmd, name);
        return cmd;
    };

    in.lblHeading = caption("lblHeading", QStringLiteral("WASTE CONTAINER FORM"));
    in.lblHeading->setFont(ArialFont(12, true));
    in.lblHeading->setAlignment(Qt::AlignCenter);
    in.picNote = new QToolButton(this);
    named(in.picNote, "picNote");
    in.picNote->setIcon(QIcon(QStringLiteral(":/images/accessories-text-editor.png")));
    in.picNote->setIconSize(QSize(32, 32));
    in.picNote->setAutoRaise(true);
    in.picNote->setToolTip(QStringLiteral("Note"));
    in.picNote->setFocusPolicy(Qt::ClickFocus);   // typing starts in the first input, not on the icon
    in.imgSecure = caption("imgSecure", QString());
    in.imgSecure->setPixmap(QPixmap(QStringLiteral(":/images/system-lock-screen.png")));
    in.lblDecayed = caption("lblDecayed", QStringLiteral("Decayed"));
    QFont decayedFont = ArialFont(12, true);
    decayedFont.setItalic(true);
    in.lblDecayed->setFont(decayedFont);
    in.lblDecayed->setStyleSheet(QStringLiteral("color: red"));
    in.lblDecayed->hide();
    in.imgSecure->hide();

    auto* heading = new QHBoxLayout;
    heading->addWidget(in.picNote);
    heading->addWidget(in.lblDecayed);
    heading->addStretch();
    heading->addWidget(in.lblHeading);
    heading->addStretch();
    heading->addWidget(in.imgSecure);

    in.txtPackageNumber = lineEdit("txtPackageNumber", 25, false);
    in.cboGenKey = lookup("cboGenKey", {false, 0, 3}, 0);
    in.txtPackageReceived = lookup("txtPackageReceived", {true, 0, 0}, 0);
    in.cboLocation = lookup("cboLocation", {}, 50);
    in.cboReasonForBeingHeld = lookup("cboReasonForBeingHeld", {}, 50);
    in.txtTempPkgWeight = lineEdit("txtTempPkgWeight", 0, true);
    in.txtTempPkgVolume = lineEdit("txtTempPkgVolume", 0, true);
    in.txtTempPkgActivity = lineEdit("txtTempPkgActivity", 0, true);
    in.txtAsOfDate = lookup("txtAsOfDate", {true, 0, 0}, 0);
    in.txtPhysicalForm = lineEdit("txtPhysicalForm", 10, false);
    in.cboFormClass = new QComboBox(this);
    named(in.cboFormClass, "cboFormClass");
    in.cboFormClass->setEditable(true);
    in.cboFormClass->setInsertPolicy(QComboBox::NoInsert);
    in.cboFormClass->setFont(ArialFont(8.25));
    in.cboPackageTypeCode = lookup("cboPackageTypeCode", {false, 0, 2}, 0);
    in.chkOverpack = new QCheckBox(QStringLiteral("Overpack"), this);
    named(in.chkOverpack, "chkOverpack");
    in.txtTempSurfRadLevel = lineEdit("txtTempSurfRadLevel", 0, true);
    in.cboHICInfo = lookup("cboHICInfo", {}, 40);
    in.txtPackageSerialNumber = lineEdit("txtPackageSerialNumber", 40, false);
    in.txtTempSurfCont = lineEdit("txtTempSurfCont", 0, true);
    in.txtTempBetaGamma = lineEdit("txtTempBetaGamma", 0, true);

    in.lblPkgWeightUnit = caption("lblPkgWeightUnit", QString());
    in.lblPkgVolUnit = caption("lblPkgVolUnit", QString());
    in.lblPkgActivityUnit = caption("lblPkgActivityUnit", QString());
    in.lblDoseUnit = caption("lblDoseUnit", QString());
    in.lblSurfContUnit = caption("lblSurfContUnit", QString());

    const int wide = Twips::toPixelsX(3300, this);
    const int narrow = Twips::toPixelsX(1700, this);
    const int unitWidth = Twips::toPixelsX(1300, this);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    const auto field = [&](QGridLayout* grid, const char* labelName, const QString& text, QWidget* input, int width,
                           QLabel* unit = nullptr) {
        const int row = grid->rowCount();
        QLabel* label = caption(labelName, text);
        label->setBuddy(input);
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        input->setFixedWidth(width);
        auto* line = new QHBoxLayout;
        line->addWidget(input);
        if (unit) {
            unit->setMinimumWidth(unitWidth);
            line->addWidget(unit);
        }
        line->addStretch();
        grid->addLayout(line, row, 1);
    };
    field(left, "lblPackageNumber", QStringLiteral("Container ID:"), in.txtPackageNumber, wide);
    field(left, "lblGenKey", QStringLiteral("Generator Number and Name:"), in.cboGenKey, wide);
    field(left, "lblPackageReceived", QStringLiteral("Date Received:"), in.txtPackageReceived, narrow);
    field(left, "lblLocation", QStringLiteral("Physical Location:"), in.cboLocation, wide);
    field(left, "lblReasonForBeingHeld", QStringLiteral("Reason for being held:"), in.cboReasonForBeingHeld, wide);
    field(left, "lblPkgWeight", QStringLiteral("Gross Container Weight:"), in.txtTempPkgWeight, narrow, in.lblPkgWeightUnit);
    field(left, "lblPkgVolume", QStringLiteral("Gross Disposal Volume:"), in.txtTempPkgVolume, narrow, in.lblPkgVolUnit);
    field(left, "lblPkgActivity", QStringLiteral("Total Activity:"), in.txtTempPkgActivity, narrow, in.lblPkgActivityUnit);
    field(left, "lblAsOfDate", QStringLiteral("Decay Date:"), in.txtAsOfDate, narrow);

    field(right, "lblPhysicalForm", QStringLiteral("Physical Form:"), in.txtPhysicalForm, narrow);
    field(right, "lblFormClass", QStringLiteral("Form Class:"), in.cboFormClass, narrow);
    field(right, "lblPackageTypeCode", QStringLiteral("Container Description:"), in.cboPackageTypeCode, wide);
    right->addWidget(in.chkOverpack, right->rowCount(), 1);
    field(right, "lblSurfRadLevel", QStringLiteral("Surface Radiation Level:"), in.txtTempSurfRadLevel, narrow, in.lblDoseUnit);
    field(right, "lblHICInfo", QStringLiteral("Manufacturer / Model #:"), in.cboHICInfo, wide);
    field(right, "lblPackageSerialNumber", QStringLiteral("Serial Number:"), in.txtPackageSerialNumber, wide);
    right->addWidget(caption("lblSurfCont", QStringLiteral("Contamination Surface:")), right->rowCount(), 0, 1, 2);
    // One unit label serves both contamination boxes.
    field(right, "lblAlpha", QStringLiteral("Alpha:"), in.txtTempSurfCont, narrow, in.lblSurfContUnit);
    field(right, "lblBetaGamma", QStringLiteral("Beta-Gamma:"), in.txtTempBetaGamma, narrow);
    left->setRowStretch(left->rowCount(), 1);
    right->setRowStretch(right->rowCount(), 1);

    auto* fields = new QHBoxLayout;
    fields->addLayout(left);
    fields->addSpacing(Twips::toPixelsX(300, this));
    fields->addLayout(right);
    fields->addStretch();

    auto* tools = new QHBoxLayout;
    in.cmdPkgEntryOptions = button("cmdPkgEntryOptions", QStringLiteral("Entry Options"));
    tools->addWidget(in.cmdPkgEntryOptions);
    tools->addWidget(button("cmdCalcClass", QStringLiteral("Calc. Class")));
    tools->addWidget(button("cmdSiteSpecific", QStringLiteral("Site-specific descriptors")));
    in.cmdZedided = button("cmdZedided", QStringLiteral("Zedided Co-60 Calcs"));
    tools->addWidget(in.cmdZedided);
    in.cmdRecalcSNMSource = button("cmdRecalcSNMSource", QStringLiteral("Recalc Source /SNM"));
    tools->addWidget(in.cmdRecalcSNMSource);
    in.cmdViewBulk = button("cmdViewBulk", QStringLiteral("View Bulk"));
    tools->addWidget(in.cmdViewBulk);
    tools->addStretch();

    // A list under its white caption band, with its Add, Edit and Delete buttons.
    const auto listBlock = [&](QLabel* header, ListView* list, const char* add, const char* edit,
                               const char* remove, QPushButton*& editButton) {
        header->setAutoFillBackground(true);
        QPalette palette = header->palette();
        palette.setColor(QPalette::Window, Qt::white);
        header->setPalette(palette);
        list->setFont(ArialFont(8.25));
        list->setRootIsDecorated(false);
        list->setMinimumSize(Twips::toPixelsX(5000, this), Twips::toPixelsY(2200, this));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(button(add, QStringLiteral("Add")));
        editButton = button(edit, QStringLiteral("Edit"));
        buttons->addWidget(editButton);
        buttons->addWidget(button(remove, QStringLiteral("Delete")));
        auto* block = new QVBoxLayout;
        block->setSpacing(0);
        block->addWidget(header);
        block->addWidget(list);
        block->addSpacing(4);
        block->addLayout(buttons);
        return block;
    };
    in.lvwWasteDescs = new ListView(this);
    named(in.lvwWasteDescs, "lvwWasteDescs");
    in.lvwPkgNuclides = new ListView(this);
    named(in.lvwPkgNuclides, "lvwPkgNuclides");
    in.lblNuclideHeader = caption("lblNuclideHeader", QStringLiteral("Container Nuclides"));
    in.lblNuclideHeader->setCursor(Qt::PointingHandCursor);
    in.lblNuclideHeader->installEventFilter(this);
    auto* lists = new QHBoxLayout;
    lists->addLayout(listBlock(caption("lblWasteDescs", QStringLiteral("  Waste Descriptions")), in.lvwWasteDescs,
                               "cmdAddWd", "cmdEditWd", "cmdDeleteWd", in.cmdEditWd));
    lists->addLayout(listBlock(in.lblNuclideHeader, in.lvwPkgNuclides, "cmdAddNuc", "cmdEditNuc", "cmdDeleteNuc",
                               in.cmdEditNuc));

    auto* commands = new QHBoxLayout;
    in.cmdPrev = button("cmdPrev", QStringLiteral("Prev"));
    in.cmdNext = button("cmdNext", QStringLiteral("Next"));
    in.cmdEditSave = button("cmdEditSave", QStringLiteral("Edit"));
    in.cmdClose = button("cmdClose", QStringLiteral("Close"));
    commands->addWidget(in.cmdPrev);
    commands->addWidget(in.cmdNext);
    commands->addStretch();
    commands->addWidget(in.cmdEditSave);
    commands->addWidget(in.cmdClose);
    for (QPushButton* cmd : findChildren<QPushButton*>())
        cmd->setMinimumWidth(Twips::toPixelsX(1100, this));

    // These never validate the input that has the focus.
    for (QWidget* control : {static_cast<QWidget*>(in.cmdClose), static_cast<QWidget*>(in.cmdViewBulk),
                             static_cast<QWidget*>(in.cmdRecalcSNMSource)})
        SetCausesValidation(control, false);

    connectInputs();
    connectDropButtons();
    connectCommands();
    connectWasteDescriptionCommands();
    connect(in.cmdPkgEntryOptions, &QPushButton::clicked, this, &frmWastePackage::openEntryOptions);
    connectChildLists();
    connectLinkedWindows();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(fields);
    layout->addLayout(tools);
    layout->addLayout(lists, 1);
    layout->addLayout(commands);
}

QComboBox* frmWastePackage::cboFormClass() const
{
    return m_inputs->cboFormClass;
}

void frmWastePackage::LoadPackage(qint32 packageKey)
{
    m_dataMode = QStringLiteral("VIEW");
    m_package.Load(packageKey, true);
    m_newContainer = false;
}

void frmWastePackage::AddPackage(std::optional<qint32> copyOf)
{
    if (copyOf)
        m_package.CopyPackage(*copyOf);
    else
        m_package.Blank();
    m_dataMode = QStringLiteral("EDIT");
    m_newContainer = true;
}

void frmWastePackage::setPackageList(std::shared_ptr<QList<Value>> keys)
{
    m_packageList = keys ? std::move(keys) : std::make_shared<QList<Value>>();
}

void frmWastePackage::AddChildWindow(QWidget* window, std::function<void()> refreshWithEditor)
{
    m_childWindows.append({window, std::move(refreshWithEditor)});
}

QList<QWidget*> frmWastePackage::ChildWindows() const
{
    QList<QWidget*> windows;
    for (const ChildWindow& child : m_childWindows) {
        if (child.window)
            windows.append(child.window);
    }
    return windows;
}

void frmWastePackage::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        formLoad();
    }
    QWidget::showEvent(event);
}

void frmWastePackage::closeEvent(QCloseEvent* event)
{
    if (m_dataMode == QLatin1String("EDIT")) {
        MsgBox(QStringLiteral("Save or cancel the current edit before closing this form"));
        event->ignore();
        return;
    }
    for (QWidget* child : ChildWindows())
        child->close();
    QWidget::closeEvent(event);
}

void frmWastePackage::formLoad()
{
    m_showAllNuclides = objOptions->ShowAllNuclides();
    fillPickLists();
    FillWasteClassCombo(m_inputs->cboFormClass);
    ReadListsOnReturn(this, [this] { fillPickLists(); });
    RefreshScreen();
    applyControlStates();
    enablePrevNextByPosition();
}

void frmWastePackage::fillPickLists()
{
    Inputs& in = *m_inputs;
    in.cboGenKey->setDataArray(
        GetRowsFromSql(QStringLiteral("SELECT GenKey, GenNumber, GenName, GenNumber || ' - ' || GenName AS FullGen "
                                      "FROM tblGenerators")));
    in.cboPackageTypeCode->setDataArray(GetRowsFromSql(
        QStringLiteral("SELECT CodeKey, CodeName, CodeDescription FROM tblCodes WHERE CodeType = 'CONTAINER CODES'")));
    const auto descriptions = [](const char* codeType) {
        return GetRowsFromSql(
            QStringLiteral("SELECT CodeDescription FROM tblCodes WHERE CodeType = '%1'").arg(QLatin1String(codeType)));
    };
    in.cboHICInfo->setDataArray(descriptions("HIGH INTEGRITY"));
    in.cboLocation->setDataArray(descriptions("LOCATION"));
    in.cboReasonForBeingHeld->setDataArray(descriptions("HOLD REASON"));
}

void frmWastePackage::RefreshScreen()
{
    if (!m_package.IsPercentEntry())
        m_package.CalculateActivity();
    showFields();
    showUnitsAndMeasuredValues();
    m_inputs->cmdPkgEntryOptions->setText(EntryOptionsCaption(m_package));
    refillLists();
    applyControlStates();
    for (const ChildWindow& child : m_childWindows) {
        if (child.window && child.refreshWithEditor)
            child.refreshWithEditor();
    }
}

void frmWastePackage::showFields()
{
    Inputs& in = *m_inputs;
    const QString number = CellText(m_package.PackageNumber());
    setWindowTitle(number.isEmpty() ? QStringLiteral("NEW CONTAINER") : number);
    SetInputText(in.txtPackageNumber, CellText(m_package.Whole(clsWastePackage::kPackageNumber)));
    in.txtPackageReceived->setDateValue(m_package.PackageReceived());
    in.cboGenKey->setValue(m_package.GenKey());
    in.shownTexts.insert(in.cboGenKey, in.cboGenKey->Text());
    in.cboReasonForBeingHeld->setValue(m_package.Whole(clsWastePackage::kReasonForBeingHeld));
    in.txtAsOfDate->setDateValue(m_package.AsOfDate());
    SetInputText(in.txtPhysicalForm, CellText(m_package.Whole(clsWastePackage::kPhysicalForm)));
    SetInputText(in.cboFormClass, CellText(m_package.FormClass()));
    in.cboPackageTypeCode->setValue(m_package.PackageTypeCode());
    in.chkOverpack->setChecked(m_package.Overpack());
    in.cboHICInfo->setValue(m_package.Whole(clsWastePackage::kHICInfo));
    SetInputText(in.txtPackageSerialNumber, CellText(m_package.Whole(clsWastePackage::kPackageSerialNumber)));
    in.cboLocation->setValue(m_package.Whole(clsWastePackage::kLocation));
}

void frmWastePackage::showUnitsAndMeasuredValues()
{
    Inputs& in = *m_inputs;
    const ContainerUnits units = DisplayUnits(m_package.UnitOfMeasureType());
    in.lblPkgWeightUnit->setText(units.weight);
    in.lblPkgVolUnit->setText(units.volume);
    in.lblPkgActivityUnit->setText(units.activity);
    in.lblDoseUnit->setText(units.dose);
    in.lblSurfContUnit->setText(units.surfaceContamination);

    const MeasuredTexts texts = DisplayMeasuredValues(m_package, units);
    showConverted(in.txtTempPkgWeight, texts.weight);
    showConverted(in.txtTempPkgVolume, texts.volume);
    showConverted(in.txtTempPkgActivity, texts.totalActivity);
    showConverted(in.txtTempSurfRadLevel, texts.surfaceDose);
    showConverted(in.txtTempSurfCont, texts.surfaceContamination);
    showConverted(in.txtTempBetaGamma, texts.betaGamma);
}

void frmWastePackage::refillLists()
{
    Inputs& in = *m_inputs;
    const int wasteDescriptionRow = selectedPosition(in.lvwWasteDescs);
    const int nuclideRow = selectedPosition(in.lvwPkgNuclides);
    fillWasteDescriptionList();
    fillNuclideList();
    restoreSelection(in.lvwWasteDescs, wasteDescriptionRow);
    restoreSelection(in.lvwPkgNuclides, nuclideRow);
}

void frmWastePackage::fillWasteDescriptionList()
{
    ListView* list = m_inputs->lvwWasteDescs;
    list->clear();
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Waste Desc."), QStringLiteral("Generator")});
    for (const clsWasteDescription& wasteDescription : m_package.WasteDescriptions()) {
        auto* row = new ListViewItem({CellText(wasteDescription.WasteDesc1()), CellText(wasteDescription.GenNumber())});
        row->setTag(wasteDescription.WasteDescKey());
        list->addTopLevelItem(row);
    }
    sizeColumns(list, {0.7, 0.3}, 2);
}

void frmWastePackage::fillNuclideList()
{
    ListView* list = m_inputs->lvwPkgNuclides;
    const QString unit = m_inputs->lblPkgActivityUnit->text();
    const Value total = m_package.TotalActivity();
    const auto cells = [&](const NuclideRecord& nuclide, const QString& wasteDescription) {
        QStringList texts{CellText(nuclide.NuclideName())};
        if (m_showAllNuclides)
            texts << wasteDescription;
        texts << FormatNuclideEntry(nuclide.ActivityCi(), unit, total);
        return texts;
    };

    list->clear();
    QStringList headers{QStringLiteral("Nuclide")};
    if (m_showAllNuclides)
        headers << QStringLiteral("Waste Desc.");
    headers << QStringLiteral("Activity (%1)").arg(unit);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);

    for (const clsPackageNuclide& nuclide : m_package.Nuclides()) {
        auto* row = new ListViewItem(cells(nuclide, QStringLiteral("CONTAINER")));
        row->setTag(nuclide.PackageNuclideKey());
        list->addTopLevelItem(row);
    }
    if (m_showAllNuclides) {
        for (clsWasteDescription& wasteDescription : m_package.WasteDescriptions()) {
            const QString owner = CellText(wasteDescription.WasteDesc1()) + QLatin1Char('/') + CellText(wasteDescription.GenName());
            for (const clsWasteDescriptionNuclide& nuclide : wasteDescription.Nuclides()) {
                auto* row = new ListViewItem(cells(nuclide, owner));
                row->setTag(Value(CellText(wasteDescription.WasteDescKey()) + QLatin1Char(',') +
                                  CellText(nuclide.WasteDescNuclideKey())));
                list->addTopLevelItem(row);
            }
        }
        sizeColumns(list, {0.35, 0, 0.65}, 2);
    } else {
        sizeColumns(list, {0.35, 0.65}, 2);
    }
}

void frmWastePackage::applyControlStates()
{
    Inputs& in = *m_inputs;
    const bool editing = m_dataMode == QLatin1String("EDIT");
    ApplyDataMode(this, editing, editorRules());

    in.cmdEditWd->setText(editing ? QStringLiteral("Edit") : QStringLiteral("View"));
    in.cmdEditNuc->setText(in.cmdEditWd->text());
    in.cmdNext->setEnabled(!editing);
    in.cmdPrev->setEnabled(!editing);
    in.picNote->setVisible(!m_newContainer);
    SetInputLocked(in.txtTempPkgActivity, !(editing && CellText(m_package.PercentOrActual()) == QLatin1String("P")));
    in.cmdViewBulk->setVisible(m_package.CreatedFromBulking());
    in.cmdEditSave->setText(editing ? QStringLiteral("Save") : QStringLiteral("Edit"));
    SetCausesValidation(in.cmdEditSave, editing);
    in.cmdEditSave->setEnabled(m_package.OriginalPackage().isMissing() && m_package.BulkedIntoPackageKey().isMissing() &&
                               !m_package.ViewOnly());
    in.cmdClose->setText(editing ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    in.imgSecure->setVisible(m_package.ViewOnly());
    in.lblDecayed->setVisible(!m_package.OriginalPackage().isNull());
    in.cmdZedided->setVisible(objOptions->ShipYardUser());
    in.cmdZedided->setEnabled(editing);
    in.cmdRecalcSNMSource->setVisible(objOptions->AutoCalcSourceSNM());
    in.cmdRecalcSNMSource->setEnabled(editing);
    in.lblNuclideHeader->setText(m_showAllNuclides ? QStringLiteral("All Nuclides") : QStringLiteral("Container Nuclides"));
}

int frmWastePackage::containerListIndex() const
{
    const Value& key = m_package.PackageKey();
    if (key.isMissing())
        return 0;
    for (int i = 0; i < m_packageList->size(); ++i) {
        if (!m_packageList->at(i).isMissing() && CDbl(m_packageList->at(i)) == CDbl(key))
            return i + 1;
    }
    return 0;
}

void frmWastePackage::enablePrevNextByPosition()
{
    const int position = containerListIndex();
    m_inputs->cmdPrev->setEnabled(position > 1);
    m_inputs->cmdNext->setEnabled(position < m_packageList->size());
}

bool frmWastePackage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_inputs->lblNuclideHeader) {
        switch (event->type()) {
        case QEvent::Enter:
            setHeaderHighlighted(true);
            break;
        case QEvent::Leave:
            setHeaderHighlighted(false);
            break;
        case QEvent::MouseButtonRelease:
            toggleAllNuclides();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmWastePackage::setHeaderHighlighted(bool highlighted)
{
    QLabel* header = m_inputs->lblNuclideHeader;
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, highlighted ? QColor(Qt::yellow) : QColor(Qt::white));
    header->setPalette(palette);
    header->setFrameShape(highlighted ? QFrame::Box : QFrame::NoFrame);
}

void frmWastePackage::toggleAllNuclides()
{
    m_showAllNuclides = !m_showAllNuclides;
    applyControlStates();
    fillNuclideList();
}

void frmWastePackage::openEntryOptions()
{
    dlgPackageEntryOptions dialog(this);
    const QString method = CellText(m_package.PercentOrActual());
    const QString system = CellText(m_package.UnitOfMeasureType());
    dialog.strActualOrPerc = method.isEmpty() ? QStringLiteral("A") : method;
    dialog.strMeasStd = system.isEmpty() ? QStringLiteral("US") : system;
    dialog.exec();
    if (dialog.strResponse == QLatin1String("Ok")) {
        m_package.setPercentOrActual(Value(dialog.strActualOrPerc));
        m_package.setUnitOfMeasureType(Value(dialog.strMeasStd));
    }
    RefreshScreen();
}

#include "moc_frmWastePackage.cpp"
