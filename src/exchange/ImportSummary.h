#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class clsWastePackage;

// What an import stored, for the message that closes it: the manifests put in place of stored
// ones, so many containers added or put in place of stored ones, with their waste descriptions
// and nuclides, each container stored under a number other than the file's (a manifest's
// duplicate, or one the user renamed), so that the user can find both and keep the one meant,
// the containers of replaced manifests that went back to the inventory, and the manifests left
// out because a view-only manifest of their number is held.
class ImportSummary
{
public:
    struct Renamed {
        QString fileNumber;
        QString storedNumber;
        bool inPlaceOfStored;
    };

    // The container as it is saved with its `nuclides`: in place of a stored one of its
    // generator and number, or added; under the file's number or another.
    void addContainer(const clsWastePackage& container, qsizetype nuclides, bool replacesStored, const QString& fileNumber);

    // A manifest put in place of the stored ones of its number, whose containers that none of
    // its own took the place of went back to the inventory under the numbers `left`.
    void addReplacedManifest(const QString& number, const QStringList& left);

    // A view-only manifest left out because a view-only manifest of its number is held; a
    // container of a container file left out because a view-only one of its generator and
    // number is held.
    // A manifest put in place of one of its number that this import stored from earlier in the
    // file; its containers that none of its own took the place of went back to the inventory.
    void addReplacedEarlierInFile(const QString& number, const QStringList& left);
    void addViewOnlyManifestHeld(const QString& number) { m_viewOnlyManifestsHeld << number; }
    void addViewOnlyContainerHeld(const QString& number) { m_viewOnlyContainersHeld << number; }

    int added() const { return m_added; }
    int replaced() const { return m_replaced; }
    int wasteDescriptions() const { return m_wasteDescriptions; }
    qsizetype nuclides() const { return m_nuclides; }
    const QList<Renamed>& renamed() const { return m_renamed; }
    const QStringList& replacedManifests() const { return m_replacedManifests; }
    const QStringList& leftInInventory() const { return m_leftInInventory; }

    // "Import completed", then the manifests and containers left out and the manifests replaced,
    // the counts, the renamed containers and the containers left in the inventory: of each list
    // the first `listed`, with how many more the log holds.
    QString Message(int listed) const;
    // Every entry of each list, under its heading naming the file, for the log.
    QStringList LogLines(const QString& source) const;
    // One line for each renamed container, "<file's number> -> <number stored>", followed by
    // ", in place of the stored container of that number" for one that took a stored one's place.
    QStringList RenamedLines() const;

private:
    static inline const QString kViewOnlyManifestsHeld =
        QStringLiteral("Manifests already held as view-only, left as they stand and not imported: ");
    static inline const QString kViewOnlyContainersHeld =
        QStringLiteral("Containers already held as view-only, left as they stand and not imported: ");
    static inline const QString kReplacedManifests = QStringLiteral("Manifests put in place of the stored manifests of the same number: ");
    static inline const QString kReplacedEarlierInFile =
        QStringLiteral("Manifests put in place of a manifest of the same number earlier in the file: ");
    static inline const QString kLeftInInventory = QStringLiteral("Containers of the replaced manifests left in the inventory, on no manifest: %1");

    int m_added = 0;
    int m_replaced = 0;
    int m_wasteDescriptions = 0;
    qsizetype m_nuclides = 0;
    QList<Renamed> m_renamed;
    QStringList m_replacedManifests;
    QStringList m_replacedEarlierInFile;
    QStringList m_leftInInventory;
    QStringList m_viewOnlyManifestsHeld;
    QStringList m_viewOnlyContainersHeld;
};
