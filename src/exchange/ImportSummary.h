#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class clsWastePackage;

// What an import stored, for the message that closes it: so many containers added or put in
// place of stored ones, with their waste descriptions and nuclides, and each container stored
// under a number other than the file's (a manifest's duplicate, or one the user renamed),
// so that the user can find both and keep the one meant.
class ImportSummary
{
public:
    struct Renamed {
        QString fileNumber;
        QString storedNumber;
    };

    // The container as it is saved with its `nuclides`: in place of a stored one of its
    // generator and number, or added; under the file's number or another.
    void addContainer(const clsWastePackage& container, qsizetype nuclides, bool replacesStored, const QString& fileNumber);

    int added() const { return m_added; }
    int replaced() const { return m_replaced; }
    int wasteDescriptions() const { return m_wasteDescriptions; }
    qsizetype nuclides() const { return m_nuclides; }
    const QList<Renamed>& renamed() const { return m_renamed; }

    // "Import completed", then the counts and the first `listed` renamed containers, with how
    // many more the log holds.
    QString Message(int listed) const;
    // One line for each renamed container, "<file's number> -> <number stored>".
    QStringList RenamedLines() const;

private:
    int m_added = 0;
    int m_replaced = 0;
    int m_wasteDescriptions = 0;
    qsizetype m_nuclides = 0;
    QList<Renamed> m_renamed;
};
