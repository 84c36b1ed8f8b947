#pragma once

#include "core/Database.h"
#include "platform/value/Value.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class AddedGenerators;
class ViewOnlyContainers;
class clsManifest;
class clsWastePackage;

// The container takes the place of the stored row: its key, so that its save writes over that
// row, and the row's manifest, DOT description, bulk and decay links.
void TakeStoredPlace(clsWastePackage& container, const StoredRow& stored);

// Where the containers of an imported manifest go. A manifest of a number already stored takes
// the place of the stored ones of that number that are not view-only, with their containers: each
// incoming container takes the place of the stored container of the replaced manifests that bears
// the number it would be stored under (keeping its key and its bulk and decay links), so that a
// file imported twice leaves what it left once. A container whose number another container of its
// generator holds is stored as "<number>-<manifest number>", then "-2", "-3", ... after that, so
// that no two containers of one generator share a number. A container of such a renamed number
// whose own number the replaced manifests do not hold takes the place of their container of the
// number it was named for, under that number: a manifest that comes back from the site it went to
// holds each of its containers once. The containers of the replaced
// manifests that none took the place of go back to the inventory. A view-only manifest is never
// replaced, and its containers' numbers stay theirs.
class ImportedManifestPlaces
{
public:
    // Deletes the stored manifests the incoming one replaces, keeping their containers aside.
    // `viewOnly` answers for the view-only containers the database holds, `addedGenerators` for
    // the generators the import added; both outlive this.
    ImportedManifestPlaces(const clsManifest& incoming, const ViewOnlyContainers& viewOnly, const AddedGenerators& addedGenerators);

    // Gives the container the number it is stored under; when it takes the place of a stored
    // container, that container's key and links too, and the row to save it over.
    StoredRow place(clsWastePackage& container);

    // Whether the incoming manifest took the place of stored ones.
    bool replacesStored() const { return m_replacedManifests > 0; }
    // The numbers of the containers of the replaced manifests that nothing took the place of and
    // that are back in the inventory, in key order.
    QStringList leftInInventory() const;

private:
    // A generator and a number as the database compares them (letter case aside).
    static QString placeKey(const Value& genKey, const QString& number);
    // Takes the released container at that place over, which the caller marks placed; its row.
    StoredRow takeOver(QHash<QString, qsizetype>::const_iterator found);
    // The number that this program's import renamed "<number>-<manifest number>" or that followed by
    // "-n" (n from 2) was named for, or empty for any other number.
    QString namedFor(const QString& number) const;
    // Whether a container other than the replaced manifests', view-only or not, holds the number
    // (at that place), or one placed here.
    bool taken(const QString& place, const Value& genKey, const QString& number) const;

    const ViewOnlyContainers& m_viewOnly;
    const AddedGenerators& m_addedGenerators;
    QString m_manifestNumber;
    int m_replacedManifests = 0;
    // The active containers of the replaced manifests in key order, the places of those not yet
    // taken over (the first of a place), and the keys of all.
    QList<StoredRow> m_released;
    QHash<QString, qsizetype> m_replaceable;
    QSet<qint64> m_releasedKeys;
    QSet<qsizetype> m_takenOver;   // by position among the released
    QSet<QString> m_placed;
    // By the place of a file's number, the candidate its last container was stored under: 0 the
    // file's number, 1 "<number>-<manifest number>", n that followed by "-n".
    QHash<QString, int> m_attemptsOfFileNumber;
};
