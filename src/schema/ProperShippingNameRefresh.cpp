/*
 * Refreshes the shipping names in tblProperShippingNames by deleting a fixed set of wordings and
 * inserting the current ones again. Two constant tables feed it: pairs of an older wording with
 * its replacement, and retired wordings without one. OlderWordings and CurrentForms turn them into
 * string lists once, and Run works from those lists alone. The delete has to come before the
 * inserts, since the current forms are among the names it removes.
 */
#include "schema/ProperShippingNameRefresh.h"

#include "core/Database.h"

namespace {

// One pair of wordings. Both texts are matched whole against the Description column, so a stored
// name that differs by a space or a comma counts as another name and stays.
struct Rename {
    const char* older;
    const char* current;
};

// Wordings with the UN number at the end, replaced by the forms that lead with it.
constexpr Rename kRenames[] = {
    {"Radioactive material, excepted package-articles manufactured from depleted uranium, 7, UN 2909",
     "UN 2909, Radioactive material, excepted package-articles manufactured from depleted uranium, 7"},
    {"Radioactive material, excepted package-articles manufactured from natural thorium, 7, UN 2909",
     "UN 2909, Radioactive material, excepted package-articles manufactured from natural thorium, 7"},
    {"Radioactive material, excepted package-articles manufactured from natural uranium, 7, UN 2909",
     "UN 2909, Radioactive material, excepted package-articles manufactured from natural uranium, 7"},
    {"Radioactive material, excepted package-articles, 7, UN 2911", "UN 2911, Radioactive material, excepted package-articles, 7"},
    {"Radioactive material, excepted package-empty packaging, 7, UN 2908",
     "UN 2908, Radioactive material, excepted package-empty packaging, 7"},
    {"Radioactive material, excepted package-instruments, 7, UN 2911",
     "UN 2911, Radioactive material, excepted package-instruments, 7"},
    {"Radioactive material, excepted package-limited quantity of material, 7, UN 2910",
     "UN 2910, Radioactive material, excepted package-limited quantity of material, 7"},
    {"Radioactive material, low specific activity (LSA-I), 7, UN 2912",
     "UN 2912, Radioactive material, low specific activity (LSA-I), 7"},
    {"Radioactive material, low specific activity (LSA-II), 7, UN 3321",
     "UN 3321, Radioactive material, low specific activity (LSA-II), 7"},
    {"Radioactive material, low specific activity (LSA-III), 7, UN 3322",
     "UN 3322, Radioactive material, low specific activity (LSA-III), 7"},
    {"Radioactive material, surface contaminated objects (SCO-I), 7, UN 2913",
     "UN 2913, Radioactive material, surface contaminated objects (SCO-I), 7"},
    {"Radioactive material, surface contaminated objects (SCO-II), 7, UN 2913",
     "UN 2913, Radioactive material, surface contaminated objects (SCO-II), 7"},
    {"Radioactive material, transported under special arrangement fissile, 7, UN 3331",
     "UN 3331, Radioactive material, transported under special arrangement fissile, 7"},
    {"Radioactive material, transported under special arrangement, 7, UN 2919",
     "UN 2919, Radioactive material, transported under special arrangement, 7"},
    {"Radioactive material, Type A package, 7, UN 2915", "UN 2915, Radioactive material, Type A package, 7"},
    {"Radioactive material, Type A package, fissile, 7, UN 3327", "UN 3327, Radioactive material, Type A package, fissile, 7"},
    {"Radioactive material, Type A package, special form, 7, UN 3332",
     "UN 3332, Radioactive material, Type A package, special form, 7"},
    {"Radioactive material, Type A package, special form, fissile, 7, UN 3333",
     "UN 3333, Radioactive material, Type A package, special form, fissile, 7"},
    {"Radioactive material, Type B(M) package, 7, UN 2917", "UN 2917, Radioactive material, Type B(M) package, 7"},
    {"Radioactive material, Type B(M) package, fissile, 7, UN 3329", "UN 3329, Radioactive material, Type B(M) package, fissile, 7"},
    {"Radioactive material, Type B(U) package, 7, UN 2916", "UN 2916, Radioactive material, Type B(U) package, 7"},
    {"Radioactive material, Type B(U) package, fissile, 7, UN 3328", "UN 3328, Radioactive material, Type B(U) package, fissile, 7"},
    {"Radioactive material, uranium hexafluoride, 7, (8) UN 2978", "UN 2978, Radioactive material, uranium hexafluoride, 7, (8)"},
    {"Radioactive material, uranium hexafluoride, fissile, 7, (8) UN 2977",
     "UN 2977, Radioactive material, uranium hexafluoride, fissile, 7, (8)"},
};

// Still older wordings with "UN" joined to the number; they have no current form.
constexpr const char* kRetired[] = {
    "Radioactive material, excepted package-articles manufactured from depleted uranium, 7, UN2910",
    "Radioactive material, excepted package-articles manufactured from natural thorium, 7, UN2910",
    "Radioactive material, excepted package-articles manufactured from natural uranium, 7, UN2910",
    "Radioactive material, excepted package-articles, 7, UN2910",
    "Radioactive material, excepted package-instruments, 7, UN2910",
    "Radioactive material, excepted package-limited quantity of material, 7, UN2910",
    "Radioactive material, fissile, n.o.s., 7, UN2918",
    "Radioactive material, low specific activity, n.o.s., 7, UN2912",
    "Radioactive material, n.o.s., 7, UN2982",
    "Radioactive material, special form, n.o.s., 7, UN2974",
    "Radioactive material, surface contaminated object., 7, UN2913",
};

} // namespace

namespace ProperShippingNameRefresh {

// The retired wordings come first, then the older half of each pair: 11 and 24 names, 35 in all.
// For the delete the order makes no difference.
const QStringList& OlderWordings()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList names = [] {
        QStringList list;
        // fromLatin1 reads one character per byte, so the texts in the tables must stay plain
        // ASCII; an accented letter in a UTF-8 source would arrive as two characters.
        for (const char* name : kRetired)
            list << QString::fromLatin1(name);
        for (const Rename& rename : kRenames)
            list << QString::fromLatin1(rename.older);
        return list;
    }();
    return names;
}

// Keeps the order of the pairs, which is also the order in which Run inserts the names. A new pair
// therefore takes its place in the list by where it is added in the table.
const QStringList& CurrentForms()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Rename& rename : kRenames)
            list << QString::fromLatin1(rename.current);
        return list;
    }();
    return names;
}

// Running it again gives the same set of names. The rows themselves are new each time: just
// Description is filled in, so anything else a deleted row held is not carried over. No
// transaction is opened here, so grouping the delete with the inserts is up to the caller.
void Run(const QSqlDatabase& db)
{
    QList<Value> doomed;
    // The sum is a new list; the two static lists stay unchanged.
    for (const QString& name : OlderWordings() + CurrentForms())
        doomed << Value(name);
    // One placeholder stands here before the loop adds the rest, so the count equals the number of
    // names as long as there is at least one. With 35 older and 24 current names that makes 59:
    // this one and 58 from the loop.
    QString placeholders = QStringLiteral("?");
    for (qsizetype i = 1; i < doomed.size(); ++i)
        placeholders += QStringLiteral(", ?");
    // Whether capitals matter in the match follows the collation of the Description column, here
    // and in the check below.
    ExecuteOn(db, QStringLiteral("DELETE FROM tblProperShippingNames WHERE Description IN (%1)").arg(placeholders), doomed);
    // After the delete no current form is left, so the NOT EXISTS test can refuse a name only when
    // an earlier pass of this loop has inserted an equal one. The name is bound twice, once as the
    // value and once for the test.
    for (const QString& name : CurrentForms())
        ExecuteOn(db,
                  QStringLiteral("INSERT INTO tblProperShippingNames (Description) SELECT ? "
                                 "WHERE NOT EXISTS (SELECT 1 FROM tblProperShippingNames WHERE Description = ?)"),
                  {Value(name), Value(name)});
}

} // namespace ProperShippingNameRefresh
