#include "manifests/clsDotDescription.h"

#include "core/ValueHelpers.h"
#include "platform/value/ValueConvert.h"
#include "schema/cFieldLengths.h"

Value clsDotDescription::DotDescription() const
{
    return LeftOrNull(m_fields[kDotDescription], objFieldLengths().DotDescription());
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
    return LeftOrNull(m_fields[kWasteDescription], objFieldLengths().DOTWasteDescription());
}

Value clsDotDescription::Label() const
{
    return LeftOrNull(m_fields[kLabel], objFieldLengths().Label());
}

Value clsDotDescription::TransportationIndex() const
{
    return LeftOrNull(m_fields[kTransportationIndex], objFieldLengths().TransportationIndex());
}

Value clsDotDescription::PhysicalForm() const
{
    // The container table's width: the one physical-form width the column widths serve.
    return LeftOrNull(m_fields[kPhysicalForm], objFieldLengths().PhysicalForm());
}

Value clsDotDescription::ChemicalForm() const
{
    return LeftOrNull(m_fields[kChemicalForm], objFieldLengths().DOTChemicalForm());
}

Value clsDotDescription::LSA_SCO_Class() const
{
    return LeftOrNull(m_fields[kLSA_SCO_Class], objFieldLengths().LSA_SCO_Class());
}

Value clsDotDescription::WeightAndVolume() const
{
    return LeftOrNull(m_fields[kWeightAndVolume], objFieldLengths().WeightAndVolume());
}

Value clsDotDescription::IdentificationNumber() const
{
    return LeftOrNull(m_fields[kIdentificationNumber], objFieldLengths().IdentificationNumber());
}

Value clsDotDescription::ModelNumber() const
{
    return LeftOrNull(m_fields[kModelNumber], objFieldLengths().ModelNumber());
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
}
