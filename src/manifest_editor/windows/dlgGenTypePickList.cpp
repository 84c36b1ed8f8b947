/*
 * Lets the user edit a comma-separated list of generator type codes as highlighted list entries.
 * The caller sets SelectedElement, calls Load and shows the pop-up; select or cancel writes the
 * result back and hides it. List positions link the entries to the code table, so the fixed types
 * must come first and in table order.
 */
#include "manifest_editor/windows/dlgGenTypePickList.h"

#include "controls/windows/ControlLook.h"
#include "core/ValueText.h"
#include "platform/windows/Named.h"
#include "platform/windows/Twips.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct GeneratorType
{
    const char* entry;
    const char* code;
};

// In the order the list shows them and the code list follows.
constexpr GeneratorType kGeneratorTypes[] = {
    {"Fuel Cycle Industry", "FC"}, {"Government", "G"}, {"Industrial", "I"},           {"Medical", "M"},
    {"Nuclear Power", "NP"},       {"Other", "O"},      {"University (Academic)", "A"},
};
// Also the border in the list: entries below this index stand for table codes, those from it on
// for pieces added by Load.
constexpr int kGeneratorTypeCount = int(std::size(kGeneratorTypes));

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

dlgGenTypePickList::dlgGenTypePickList(QWidget* parent)
    : QFrame(parent), m_list(Named(new QListWidget, QStringLiteral("lstGenType"))),
      m_select(Named(new QPushButton(QStringLiteral("Select")), QStringLiteral("cmdSelect"))),
      m_cancel(Named(new QPushButton(QStringLiteral("Cancel")), QStringLiteral("cmdCancel")))
{
    MakeDropDownPopup(this, QStringLiteral("dlgGenTypePickList"));
    // Each click switches one entry on or off without clearing the others.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (QPushButton* button : {m_select, m_cancel})
        button->setAutoDefault(false);
    connect(m_select, &QPushButton::clicked, this, &dlgGenTypePickList::select);
    connect(m_cancel, &QPushButton::clicked, this, &dlgGenTypePickList::cancel);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_select);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(Twips::toPixelsX(3900, this), Twips::toPixelsY(2500, this));
}

void dlgGenTypePickList::Load()
{
    // Cleared on each Load, so a pop-up hidden without a button leaves this false and
    // SelectedElement as the caller set it.
    blnSelectPushed = false;
    m_list->clear();
    for (const GeneratorType& type : kGeneratorTypes)
        m_list->addItem(QString::fromLatin1(type.entry));
    if (SelectedElement.isNull())
        return;
    for (const QString& piece : CellText(SelectedElement).split(QLatin1Char(','))) {
        if (isBlank(piece))
            continue;
        int found = -1;
        for (int index = 0; index < kGeneratorTypeCount && found < 0; ++index) {
            // The piece is compared untrimmed: in "FC, G" the second piece is " G", which matches
            // no code and becomes an entry of its own.
            if (piece == QLatin1String(kGeneratorTypes[index].code))
                found = index;
        }
        if (found < 0) {
            // Keeps an unknown code from being lost: "G,XY" highlights Government and adds "XY" as
            // entry 7, which select() hands back by its text.
            m_list->addItem(piece);
            found = m_list->count() - 1;
        }
        m_list->item(found)->setSelected(true);
    }
}

void dlgGenTypePickList::select()
{
    QStringList codes;
    for (int index = 0; index < m_list->count(); ++index) {
        const QListWidgetItem* entry = m_list->item(index);
        // Codes come out in list order, not in the order they came in: "NP,G" returns as "G,NP".
        // With nothing highlighted the joined text is empty.
        if (entry->isSelected())
            codes << (index < kGeneratorTypeCount ? QString::fromLatin1(kGeneratorTypes[index].code) : entry->text());
    }
    SelectedElement = Value(codes.join(QLatin1Char(',')));
    blnSelectPushed = true;
    hide();
}

void dlgGenTypePickList::cancel()
{
    // Cancel discards the incoming list too, so a caller must check blnSelectPushed before it
    // takes over SelectedElement.
    SelectedElement = Value::null();
    blnSelectPushed = false;
    hide();
}

#include "moc_dlgGenTypePickList.cpp"
