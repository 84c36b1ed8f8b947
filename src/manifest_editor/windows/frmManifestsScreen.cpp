// Filling the manifest editor from its record: every input, the options through their own
// handlers, the captions of the manifest type and the DOT and Form 542 lists.
#include "manifest_editor/windows/frmManifests.h"

#include "controls/windows/ListView.h"
#include "controls/windows/altCombo.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "manifest_editor/windows/frmManifestsControls.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Keeps a list's columns at their shares of its width less 300 twips, as the list is laid
// out and resized.
class ListColumnShares : public QObject
{
public:
    // Reuses the keeper already among the list's children, so a list that is filled again gets new
    // shares without a second event filter. The list is the keeper's parent and deletes it.
    static void apply(ListView* list, const QList<double>& shares)
    {
        ListColumnShares* keeper = nullptr;
        // The class has no Q_OBJECT, so qobject_cast could not tell a keeper from other children;
        // dynamic_cast can.
        for (QObject* child : list->children()) {
            if (auto* found = dynamic_cast<ListColumnShares*>(child))
                keeper = found;
        }
        if (!keeper) {
            keeper = new ListColumnShares(list);
            list->installEventFilter(keeper);
        }
        keeper->m_shares = shares;
        keeper->resize(list);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the list handle its own resize as well. The cast holds because
        // apply() installs the filter on a ListView only.
        if (event->type() == QEvent::Resize)
            resize(static_cast<ListView*>(watched));
        return false;
    }

private:
    using QObject::QObject;
    void resize(ListView* list) const
    {
        // With 400 usable pixels, shares of 0.2 and 0.8 give columns of 80 and 320. Fractions are
        // cut off, and a list narrower than the margin gets columns of width 0 instead of negative
        // ones.
        const int usable = list->width() - Twips::toPixelsX(300, list);
        for (int column = 0; column < m_shares.size(); ++column)
            list->setColumnWidth(column, qMax(0, int(usable * m_shares.at(column))));
    }

    QList<double> m_shares;
};

} // namespace

// Copies the record into the inputs from top to bottom. Some later steps read what an earlier one
// put into a control, and selecting an option runs its handler at once, so the order of the steps
// matters.
void frmManifests::RefreshScreen()
{
    Controls& c = *m_controls;
    c.cboManType->setText(CellText(m_manifest.ManifestType()));
    c.shownTexts.keep(c.cboManType, c.cboManType->Text());

    const bool epaManifest = FlagIsSet(m_manifest.EPAManifest());
    selectOption(epaManifest ? static_cast<QAbstractButton*>(c.optEPAYes) : c.optEPANo);
    selectOption(FlagIsSet(m_manifest.ExclusiveUse()) ? static_cast<QAbstractButton*>(c.optExclYes) : c.optExclNo);

    // A null field is shown as an empty text.
    for (const Controls::TextInput& input : c.textInputs)
        c.shownTexts.show(input.input, CellText(NzValue(m_manifest.Whole(input.field), QString())));
    c.cboCarrierName->setText(CellText(NzValue(m_manifest.CarrierName(), QString())));
    c.cboGenName->setText(CellText(NzValue(m_manifest.GenName(), QString())));
    for (const altCombo* name : {c.cboCarrierName, c.cboGenName})
        c.shownTexts.keep(name, name->Text());
    // The Form 542 page repeats the generator name from the combo, so this has to follow the
    // filling of cboGenName.
    SetInputText(c.txtGenName_542, c.cboGenName->Text());

    const Value genType = m_manifest.GenType();
    // "C" and "P" pick their own options and leave the cboGenType text alone. Any other value,
    // null included, goes into the combo as text before the generator option's handler runs.
    if (genType == Value("C")) {
        selectOption(c.optCollector);
    } else if (genType == Value("P")) {
        selectOption(c.optProcessor);
    } else {
        c.cboGenType->setText(CellText(NzValue(genType, QString())));
        c.shownTexts.keep(c.cboGenType, c.cboGenType->Text());
        selectOption(c.optGenerator);
    }

    c.txtShippingDate->setDateValue(m_manifest.ShippingDate());
    // Taken from the first date box, not from the record, so both pages show the date in the same
    // form.
    c.txtShippingDate_542->setText(c.txtShippingDate->Text());
    selectOption(FlagIsSet(m_manifest.RadiationLevelsInMilliSv()) ? static_cast<QAbstractButton*>(c.optMilli)
                                                                    : c.optMicro);
    c.chkEnvirocareHazard->setChecked(FlagIsSet(m_manifest.EnvirocareHazardCheck()));
    // The box was already set above; for a check box this call only runs the handler.
    selectOption(c.chkEnvirocareHazard);
    c.lblNumPkgs->setText(QString::number(m_manifest.Packages().Count()));
    ApplyManifestTypeLabels();
    // Sorting must come before the lists are filled, since fillDOTList() adds lines in the order
    // of the collection.
    if (m_dataMode == QLatin1String("EDIT") && objOptions->AutoSortDOT())
        m_manifest.DOT().AutoSort();
    FillDOTAndGeneratorLists();
}

// Checks a radio button and then calls its registered handler directly, because setChecked() does
// not emit clicked(). The handler therefore runs even if the option was already checked. A button
// with no entry in m_optionHandlers gets no further action.
void frmManifests::selectOption(QAbstractButton* option)
{
    if (qobject_cast<QRadioButton*>(option))
        option->setChecked(true);
    if (const auto handler = m_optionHandlers.constFind(option); handler != m_optionHandlers.cend())
        (*handler)();
}

void frmManifests::ApplyManifestTypeLabels()
{
    m_typeInfo = GetManifestTypeInfo(CellText(m_manifest.ManifestType()), false);
    m_controls->lblPermitText->setText(m_typeInfo.PermitTitle);
    m_controls->lblManifestRevision->setText(m_typeInfo.RevisionNote);
    growToShowWholeTabs();
}

// A longer caption of the type (a site's permit title) would otherwise squeeze the inputs beside
// it below what they show: the window was sized before the type was known.
void frmManifests::growToShowWholeTabs()
{
    // The new captions have to be laid out first, or sizeHint() could still describe the old ones.
    if (QLayout* whole = layout())
        whole->activate();
    // Takes the larger value in each direction, so the window never shrinks here: 800 by 600 with
    // a hint of 900 by 500 becomes 900 by 600.
    const QSize needed = size().expandedTo(sizeHint());
    if (needed != size())
        resize(needed);
}

void frmManifests::FillDOTAndGeneratorLists()
{
    fillDOTList();
    fillGeneratorList();
}

// Rebuilds the list from the record and tries to return the highlight to the line that had it,
// found again by its DOT key.
void frmManifests::fillDOTList()
{
    ListView* list = m_controls->lvwDOTDesc;
    const auto* current = static_cast<const ListViewItem*>(list->currentItem());
    // The key must be read before clear(), which deletes the item that current points to.
    const Value remembered = current ? current->Tag() : Value();
    list->clear();
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("ID #"), QStringLiteral("DOT Description")});
    ListColumnShares::apply(list, {0.2, 0.8});
    ListViewItem* highlighted = nullptr;
    for (const clsDotDescription& description : m_manifest.DOT()) {
        auto* line = new ListViewItem(
            {CellText(NzValue(description.IdentificationNumber(), QString())),
             CellText(NzValue(description.DotDescription(), QString()))});
        line->setTag(description.DOTKey());
        list->addTopLevelItem(line);
        // Keys are matched by their text, not as Values.
        if (!remembered.isEmpty() && CellText(description.DOTKey()) == CellText(remembered))
            highlighted = line;
    }
    if (list->topLevelItemCount() == 0)
        return;
    // The first line is chosen only when nothing was highlighted before. If the remembered key is
    // gone, for example because that description was deleted, highlighted stays null and no line
    // is selected here.
    if (remembered.isEmpty())
        highlighted = static_cast<ListViewItem*>(list->topLevelItem(0));
    if (highlighted) {
        list->setCurrentItem(highlighted);
        list->scrollToItem(highlighted);
    }
}

void frmManifests::fillGeneratorList()
{
    ListView* list = m_controls->lvw542Gens;
    list->clear();
    list->setColumnCount(3);
    list->setHeaderLabels({QStringLiteral("Generator #"), QStringLiteral("Generator Name"), QStringLiteral("Waste Desc")});
    list->showSortIndicator(0, Qt::AscendingOrder);
    ListColumnShares::apply(list, {0.3, 0.4, 0.3});
    for (const cls542Generator& line : m_manifest.Gen542()) {
        auto* row = new ListViewItem({CellText(NzValue(line.GenNumber(), QString())),
                                      CellText(NzValue(line.GenName(), QString())),
                                      CellText(NzValue(line.WasteDescription(), QString()))});
        row->setTag(line.F542GenKey());
        list->addTopLevelItem(row);
    }
    // Sorting waits until the rows are in. A list not yet sorted gets its starting order once it
    // has rows; a list already sorted has its current sort applied to the new rows.
    if (list->topLevelItemCount() > 0 && !list->Sorted())
        list->setSort(1, Qt::AscendingOrder);
    else if (list->Sorted())
        list->applySort();
}
