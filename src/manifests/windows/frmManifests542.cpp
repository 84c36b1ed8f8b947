/*
 * Shows one manifest reference of a Form 542 generator line and writes changes to its ID and
 * shipping date straight into the line in memory. The window keeps the reference's key, not the
 * object, and looks it up through m_gen when needed, so a reference removed elsewhere is noticed
 * at the next action. After a change is stored the line editor is refreshed, because it lists the
 * same references.
 */
#include "manifests/windows/frmManifests542.h"

#include "controls/windows/DataModeLook.h"
#include "controls/windows/PickerPopups.h"
#include "controls/windows/altCombo.h"
#include "core/RecordKeys.h"
#include "core/ValueHelpers.h"
#include "manifests/windows/ManifestEditorOwner.h"
#include "manifests/windows/frmGenerators542.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Named.h"
#include "platform/windows/PlainTextBox.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Validation.h"
#include "platform/windows/WindowFonts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frmManifests542::frmManifests542(frmGenerators542& frmGen)
    : QWidget(&frmGen, Qt::Window),
      m_gen(frmGen),
      m_pager(
          this, [this] { return obj542Man() ? Value(m_key) : Value::null(); },
          [this](qint32 key, int position) {
              // The key has to change first, since showReference looks up by it. The second lookup
              // is needed because showReference does not report that the reference was gone.
              m_key = key;
              showReference();
              if (obj542Man())
                  m_pager.updateButtons(position);
          })
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Form 542 Manifest"));
    setFont(ArialFont(8.25));
    buildWindow();
}

void frmManifests542::buildWindow()
{
    m_manifestId = Named(new QLineEdit, QStringLiteral("txtManifestID"));
    m_manifestId->setMaxLength(20);
    // Storing is followed by keep, so that leaving the box again without a change stores nothing.
    // The result is true even when the reference is gone, as a closing window must not hold the
    // focus.
    SetValidateHandler(m_manifestId, [this] {
        if (m_shownTexts.leftAsShown(m_manifestId))
            return true;
        if (const auto reference = obj542Man()) {
            reference->setManifestID(Value(m_manifestId->text()));
            m_shownTexts.keep(m_manifestId);
            m_gen.RefreshScreen();
        }
        return true;
    });
    m_shippingDate = Named(new altCombo(altCombo::Settings{true, 0, 0}), QStringLiteral("cboShippingDate"));
    connect(m_shippingDate, &altCombo::DropButton, this, [this] {
        if (TakeFocusForPopup(m_shippingDate))
            ShowCalendarForControl(m_shippingDate);
    });
    SetValidateHandler(m_shippingDate, [this] { return validateDate(); });

    auto* fields = new QGridLayout;
    fields->addWidget(Named(new QLabel(QStringLiteral("Manifest ID:")), QStringLiteral("lblManifestID")), 0, 0);
    fields->addWidget(m_manifestId, 0, 1);
    fields->addWidget(Named(new QLabel(QStringLiteral("Shipping Date:")), QStringLiteral("lblShippingDate")), 1, 0);
    fields->addWidget(m_shippingDate, 1, 1);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(m_pager.buttonRow());
    setMinimumWidth(Twips::toPixelsX(4200, this));
}

void frmManifests542::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends show events again, for example when a minimised window is restored; loading twice
    // would overwrite text not yet stored.
    if (m_loaded)
        return;
    m_loaded = true;
    // Key 0 means the opener named no reference: the line supplies one, and its key is kept so
    // that later lookups find the same one.
    if (m_key == 0) {
        if (const auto line = m_gen.obj542Gen()) {
            const auto reference = line->Man542().Item(0, true);
            reference->setF542GenKey(line->F542GenKey());
            m_key = RecordKey(reference->F542ManKey());
        }
    }
    showReference();
    m_pager.updateButtons(m_pager.position());
}

cls542Manifests::Pointer frmManifests542::obj542Man()
{
    const auto line = m_gen.obj542Gen();
    auto reference = line ? line->Man542().Item(m_key, false) : nullptr;
    // With WA_DeleteOnClose the window is deleted later, from the event loop, so the running
    // method can finish; callers have to test the result for null.
    if (!reference)
        close();
    return reference;
}

void frmManifests542::showReference()
{
    const auto reference = obj542Man();
    if (!reference)
        return;
    m_shownTexts.show(m_manifestId, CStr(NzValue(reference->ManifestID(), QString())));
    m_shippingDate->setDateValue(reference->ShippingDate());
    const bool editable = m_gen.frmMan().DataMode() == QLatin1String("EDIT");
    SetCausesValidation(m_pager.closeButton(), editable);
    ApplyDataMode(this, editable,
                  {{QStringLiteral("fra"), QStringLiteral("lbl"), QStringLiteral("cmd"), QStringLiteral("lvw"),
                    QStringLiteral("tsd")},
                   {}});
}

bool frmManifests542::validateDate()
{
    const auto reference = obj542Man();
    if (!reference || m_shippingDate->ShowsDate(reference->ShippingDate()))
        return true;
    // Blank text passes and is stored as null, while text that yields no date value is refused and
    // the reference keeps its old date.
    if (!m_shippingDate->Text().trimmed().isEmpty() && m_shippingDate->DateValue().isNull()) {
        MsgBox(QStringLiteral("Invalid Date"), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
        return false;
    }
    reference->setShippingDate(NullIfBlank(m_shippingDate->DateValue()));
    m_gen.RefreshScreen();
    return true;
}

#include "moc_frmManifests542.cpp"
