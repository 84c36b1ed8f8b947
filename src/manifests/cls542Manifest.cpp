#include "manifests/cls542Manifest.h"

#include "platform/value/ValueConvert.h"

void cls542Manifest::setShippingDate(const Value& v)
{
    const std::optional<QDateTime> date = DateOf(v);
    m_shippingDate = date ? Value(*date) : Value::null();
}
