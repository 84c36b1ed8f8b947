/*
 * Builds display text from typed names and stored address fields. Both functions return a new text
 * and keep no state between calls.
 */
#include "core/NameFormatting.h"

#include "core/TextHelpers.h"
#include "platform/value/ValueConvert.h"

namespace {

QString properCase(const QString& text)
{
    // An empty text stays empty, so a name that begins with a digit gets nothing before its dash.
    return text.left(1).toUpper() + text.mid(1).toLower();
}

} // namespace

QString NormalizeNuclideName(const QString& name)
{
    const QStringView searched = QStringView(name).left(TrimSpaces(name).size());
    const qsizetype dash = searched.indexOf(u'-');
    // What follows the dash keeps its case: the m in "CO-60m" stays small.
    if (dash >= 0)
        return properCase(name.left(dash + 1)) + name.mid(dash + 1);
    for (qsizetype i = 0; i < searched.size(); ++i) {
        if (searched.at(i) >= u'0' && searched.at(i) <= u'9')
            return properCase(name.left(i)) + u'-' + name.mid(i);
    }
    return name;
}

QString FormatAddressBlock(const Value& name, const Value& line1, const Value& line2, const Value& city,
                           const Value& state, const Value& zip)
{
    QString block;
    for (const Value* line : {&name, &line1, &line2}) {
        if (!line->isNull())
            block += CStr(*line) + QStringLiteral("\r\n");
    }
    if (city.isNull())
        return block;
    block += CStr(city);
    if (!state.isNull())
        block += QStringLiteral(", ") + CStr(state);
    // The space belongs to the zip: city "Reno", Null state and zip "89501" give "Reno 89501".
    if (!zip.isNull())
        block += u' ' + CStr(zip);
    return block;
}
