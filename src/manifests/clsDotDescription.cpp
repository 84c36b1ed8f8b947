#include "manifests/clsDotDescription.h"

#include "core/ValueHelpers.h"
#include "platform/value/ValueConvert.h"
#include "schema/cFieldLengths.h"

Value clsDotDescription::DotDescription() const
{
    return text(kDotDescription, objFieldLengths().DotDescription());
}

namespace {

// Each CR LF as one blank, in one pass: the Qt of the build replaces a two-character text by
// a shorter one in time quadratic in the number of matches.
QString lineBreaksAsBlanks(const QString& text)
{
    const auto breakAt = [&text](qsizetype c) { return text.at(c) == u'\r' && c + 1 < text.size() && text.at(c + 1) == u'\n'; };
    qsizetype breaks = 0;
    for (qsizetype c = 0; c < text.size(); c += breakAt(c) ? 2 : 1)
        breaks += breakAt(c);
    if (breaks == 0)
        return text;
    QString joined(text.size() - breaks, Qt::Uninitialized);
    QChar* out = joined.data();
    for (qsizetype c = 0; c < text.size(); ++c) {
        const bool lineBreak = breakAt(c);
        *out++ = lineBreak ? QChar(u' ') : text.at(c);
        c += lineBreak;
    }
    return joined;
}

} // namespace

void clsDotDescription::setDotDescription(const Value& v)
{
    m_fields[kDotDescription] = v.isNull() ? QString() : lineBreaksAsBlanks(CStr(v));
}

Value clsDotDescription::WasteDescription() const
{
    return text(kWasteDescription, objFieldLengths().DOTWasteDescription());
}

Value clsDotDescription::Label() const
{
    return text(kLabel, objFieldLengths().Label());
}

Value clsDotDescription::TransportationIndex() const
{
    return text(kTransportationIndex, objFieldLengths().TransportationIndex());
}

Value clsDotDescription::PhysicalForm() const
{
    // The container table's width: the one physical-form width the column widths serve.
    return text(kPhysicalForm, objFieldLengths().PhysicalForm());
}

Value clsDotDescription::ChemicalForm() const
{
    return text(kChemicalForm, objFieldLengths().DOTChemicalForm());
}

Value clsDotDescription::LSA_SCO_Class() const
{
    return text(kLSA_SCO_Class, objFieldLengths().LSA_SCO_Class());
}

Value clsDotDescription::WeightAndVolume() const
{
    return text(kWeightAndVolume, objFieldLengths().WeightAndVolume());
}

Value clsDotDescription::IdentificationNumber() const
{
    return text(kIdentificationNumber, objFieldLengths().IdentificationNumber());
}

Value clsDotDescription::ModelNumber() const
{
    return text(kModelNumber, objFieldLengths().ModelNumber());
}

Value clsDotDescription::SortOrder() const
{
    const Value& sortOrder = m_fields[kSortOrder];
    if (sortOrder.isMissing() || (sortOrder.isString() && sortOrder.stringValue().isEmpty())
        || (IsNumeric(sortOrder) && CDbl(sortOrder) == 0))
        return Value::null();
    return sortOrder;
}

const QStringList& clsDotDescription::SavedColumns()
{
    static const QStringList columns{
        QStringLiteral("DotDescription"),       QStringLiteral("WasteDescription"), QStringLiteral("Label"),
        QStringLiteral("TransportationIndex"),  QStringLiteral("PhysicalForm"),     QStringLiteral("ChemicalForm"),
        QStringLiteral("LSA_SCO_Class"),        QStringLiteral("WeightAndVolume"),  QStringLiteral("IdentificationNumber"),
        QStringLiteral("ModelNumber"),          QStringLiteral("DotDescriptionRTF"), QStringLiteral("SortOrder"),
    };
    return columns;
}

QList<Value> clsDotDescription::SavedValues() const
{
    return {NullIfBlank(DotDescription()),     NullIfBlank(WasteDescription()),
            NullIfBlank(Label()),              NullIfBlank(TransportationIndex()),
            NullIfBlank(PhysicalForm()),       NullIfBlank(ChemicalForm()),
            NullIfBlank(LSA_SCO_Class()),      NullIfBlank(WeightAndVolume()),
            NullIfBlank(IdentificationNumber()), NullIfBlank(ModelNumber()),
            NullIfBlank(DotDescriptionRTF()),  SortOrder()};
}

QList<Value> clsDotDescription::HeldValues() const
{
    QList<Value> values;
    for (int field = kDotDescription; field <= kSortOrder; ++field)
        values << m_fields[field];
    return values;
}

void clsDotDescription::setStoredValues(const RowArray& rows, int row)
{
    int column = 0;
    const auto next = [&] { return rows.at(column++, row); };
    setManifestKey(next());
    setDOTKey(next());
    setDotDescription(next());
    setWasteDescription(next());
    setLabel(next());
    setTransportationIndex(next());
    setPhysicalForm(next());
    setChemicalForm(next());
    setLSA_SCO_Class(next());
    setWeightAndVolume(next());
    setIdentificationNumber(next());
    setModelNumber(next());
    setDotDescriptionRTF(next());
    setSortOrder(next());
    m_stored = std::make_shared<const std::array<Value, kFieldCount>>(m_fields);
}

Value clsDotDescription::text(Field field, int width) const
{
    const Value& held = m_fields[field];
    if (m_stored) {
        const Value& stored = (*m_stored)[field];
        if (held.isString() && stored.isString() && held.stringValue() == stored.stringValue())
            return held;
    }
    return LeftOrNull(held, width);
}
