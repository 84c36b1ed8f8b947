#include "reference/clsNuclideList.h"

#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "platform/value/ValueConvert.h"

void clsNuclideList::Load()
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT NuclideName, HalfLife, HalfLifeUnit, Weight, AtomicNumber "
                                                   "FROM tblNuclideList ORDER BY NuclideName"));
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Nuclides::Pointer nuclide = Item(CStr(NzValue(rows.at(0, row), QString())), true);
        nuclide->setNuclideName(rows.at(0, row));
        nuclide->setHalfLife(rows.at(1, row));
        nuclide->setHalfLifeUnit(rows.at(2, row));
        nuclide->setWeight(rows.at(3, row));
        nuclide->setAtomicNumber(rows.at(4, row));
    }
}

void clsNuclideList::RemoveAll()
{
    m_items.RemoveAll();
}

clsNuclideList::Nuclides::Pointer clsNuclideList::Item(const QString& name, bool addIfNotFound)
{
    Nuclides::Pointer nuclide = m_items.Item(name);
    if (!nuclide && addIfNotFound) {
        nuclide = std::make_shared<clsNuclide>();
        m_items.Add(name, nuclide);
    }
    return nuclide;
}
