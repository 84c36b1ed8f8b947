#include "container_editor/windows/frmSiteSpecificCodes.h"

#include "controls/windows/DataModeLook.h"
#include "controls/windows/ListsOnReturn.h"
#include "controls/windows/PickerPopups.h"
#include "controls/windows/altCombo.h"
#include "core/Database.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WindowPlacement.h"
#include "platform/windows/WindowFonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// One box: its code list and the pair of container properties it sets.
struct frmSiteSpecificCodes::SiteCode
{
    const char* boxName;
    const char* codeType;
    Value (clsWastePackage::*code)() const;
    void (clsWastePackage::*setCode)(const Value&);
    void (clsWastePackage::*setName)(const Value&);
    const char* invalidMessage;

    altCombo* box = nullptr;
    // The text that stands for the code the container holds: a box still showing it has
    // nothing to write.
    QString shownText{};
};

frmSiteSpecificCodes::frmSiteSpecificCodes(frmWastePackage& editor)
    : QWidget(&editor, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , frmWp(&editor)
{
    setObjectName(QStringLiteral("frmSiteSpecificCodes"));
    setWindowTitle(QStringLiteral("Site Specific Codes"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));
    m_codes = {
        {"cboBarnwell1ACode", "BARNWELL1A CODES", &clsWastePackage::Barnwell1ACode, &clsWastePackage::setBarnwell1ACode,
         &clsWastePackage::setBarnwell1AName, "Barnwell code is invalid"},
        {"cboEnvirocareCode", "ENVIROCARE CODES", &clsWastePackage::EnvirocareCode, &clsWastePackage::setEnvirocareCode,
         &clsWastePackage::setEnvirocarename, "Envirocare code is invalid"},
        {"cboGTS1ACode", "GTS1A", &clsWastePackage::GTS1ACode, &clsWastePackage::setGTS1ACode,
         &clsWastePackage::setGTS1Aname, "GTS 1A code is invalid"},
        {"cboGTS2ACode", "GTS2A", &clsWastePackage::GTS2ACode, &clsWastePackage::setGTS2ACode,
         &clsWastePackage::setGTS2Aname, "GTS 2A code is invalid"},
        {"cboATG1ACode", "ATG1A", &clsWastePackage::ATG1ACode, &clsWastePackage::setATG1ACode,
         &clsWastePackage::setATG1Aname, "ATG 1A code is invalid"},
        {"cboATG2ACode", "ATG2A", &clsWastePackage::ATG2ACode, &clsWastePackage::setATG2ACode,
         &clsWastePackage::setATG2Aname, "ATG 2A code is invalid"},
        {"cboRACE1ACode", "RACE1A", &clsWastePackage::RACE1ACode, &clsWastePackage::setRACE1ACode,
         &clsWastePackage::setRACE1Aname, "RACE 1A code is invalid"},
        {"cboRACE2ACode", "RACE2A", &clsWastePackage::RACE2ACode, &clsWastePackage::setRACE2ACode,
         &clsWastePackage::setRACE2Aname, "RACE 2A code is invalid"},
    };
    buildWindow();
    formLoad();
    showCodes();
}

frmSiteSpecificCodes::~frmSiteSpecificCodes() = default;

void frmSiteSpecificCodes::buildWindow()
{
    const int boxWidth = Twips::toPixelsX(2000, this);
    for (qsizetype i = 0; i < m_codes.size(); ++i) {
        SiteCode& site = m_codes[i];
        site.box = new altCombo({false, 0, 1}, this);
        site.box->setObjectName(QString::fromLatin1(site.boxName));
        site.box->setFont(ArialFont(8.25));
        site.box->setFixedWidth(boxWidth);
        site.box->setFixedHeight(QLineEdit().sizeHint().height());
        SetValidateHandler(site.box, [this, i] { return validateCode(m_codes[i]); });
        connect(site.box, &altCombo::DropButton, this, [box = site.box] {
            // The key column stays hidden: the list shows name and description.
            if (TakeFocusForPopup(box))
                ShowPickListForControl(box, 2000, 0, {0});
        });
    }

    const auto label = [this](const char* name, const QString& text) {
        auto* caption = new QLabel(text, this);
        caption->setObjectName(QString::fromLatin1(name));
        return caption;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Twips::toPixelsX(120, this));
    grid->addWidget(label("lblBarnwell", QStringLiteral("Barnwell   ")), 0, 0, Qt::AlignRight);
    grid->addWidget(m_codes[0].box, 0, 1);
    grid->addWidget(label("lblEnvirocare", QStringLiteral("Envirocare/ EnergySolutions")), 1, 0, Qt::AlignRight);
    grid->addWidget(m_codes[1].box, 1, 1);
    grid->setRowMinimumHeight(2, Twips::toPixelsY(120, this));
    grid->addWidget(label("lbl1A", QStringLiteral("1A")), 3, 1, Qt::AlignHCenter);
    grid->addWidget(label("lbl2A", QStringLiteral("2A")), 3, 2, Qt::AlignHCenter);
    const char* const pairNames[] = {"lblDuratek", "lblATG", "lblRACE"};
    const QString pairCaptions[] = {QStringLiteral("Duratek"), QStringLiteral("ATG"), QStringLiteral("RACE")};
    for (int pair = 0; pair < 3; ++pair) {
        grid->addWidget(label(pairNames[pair], pairCaptions[pair]), 4 + pair, 0, Qt::AlignRight);
        grid->addWidget(m_codes[2 + 2 * pair].box, 4 + pair, 1);
        grid->addWidget(m_codes[3 + 2 * pair].box, 4 + pair, 2);
    }

    auto* cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setMinimumWidth(Twips::toPixelsX(1100, this));
    // A click that does not move the focus (a key, a call) still validates the box first.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (ValidateControls(this))
            close();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(Twips::toPixelsY(120, this));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmSiteSpecificCodes::formLoad()
{
    fillCodeLists();
    ReadListsOnReturn(this, [this] { fillCodeLists(); });
    SetCodesEditable(frmWp && frmWp->DataMode() == QLatin1String("EDIT"));
}

// The lists come in the database's order; a code type without rows leaves its box empty.
void frmSiteSpecificCodes::fillCodeLists()
{
    for (SiteCode& site : m_codes)
        site.box->setDataArray(GetRowsFromSql(
            QStringLiteral("SELECT CodeKey, CodeName, CodeDescription FROM tblCodes WHERE CodeType = '%1'")
                .arg(QLatin1String(site.codeType))));
}

void frmSiteSpecificCodes::SetCodesEditable(bool editable)
{
    static const DataModeRules rules{{QStringLiteral("sha"), QStringLiteral("lbl"), QStringLiteral("cmd")}, {}};
    ApplyDataMode(this, editable, rules);
}

void frmSiteSpecificCodes::showCodes()
{
    if (!frmWp)
        return;
    const clsWastePackage& container = frmWp->objWP();
    for (SiteCode& site : m_codes) {
        site.box->setValue((container.*site.code)());
        site.shownText = site.box->Text();
    }
}

bool frmSiteSpecificCodes::validateCode(SiteCode& site)
{
    if (!frmWp)
        return true;
    clsWastePackage& container = frmWp->objWP();
    const QString text = site.box->Text();
    // Untouched, a box keeps the container's code: a stored code that has left its list
    // shows as its bare key, and of two equal names the first would replace the one stored.
    if (text == site.shownText)
        return true;
    if (text.isEmpty()) {
        (container.*site.setCode)(Value::null());
        (container.*site.setName)(Value::null());
        site.shownText = text;
        return true;
    }
    if (site.box->NotInList() || !site.box->DataArray().isDimensioned()) {
        MsgBox(QString::fromLatin1(site.invalidMessage), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        return false;
    }
    (container.*site.setCode)(site.box->Value());
    (container.*site.setName)(Value(text));
    site.shownText = text;
    return true;
}

void frmSiteSpecificCodes::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_centred && parentWidget()) {
        m_centred = true;
        CentreOnOwner(this);
    }
}

#include "moc_frmSiteSpecificCodes.cpp"
