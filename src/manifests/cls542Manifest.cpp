/*
 * Reduces a given shipping date to a date or Null, and lists the two values in the order of their
 * columns.
 */
#include "manifests/cls542Manifest.h"

#include "manifests/ChildRowStatements.h"
#include "platform/value/ValueConvert.h"

void cls542Manifest::setShippingDate(const Value& v)
{
    const std::optional<QDateTime> date = DateOf(v);
    m_shippingDate = date ? Value(*date) : Value::null();
}

QList<Value> cls542Manifest::SavedValues() const
{
    return {SavedValue(m_manifestId), SavedValue(m_shippingDate)};
}
