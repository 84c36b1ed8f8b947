#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>

// Moves chosen containers from the manifest they are on to another manifest, alone or
// together with the DOT descriptions that group them and every other container under those
// descriptions. One object serves one transfer, written to the database at once.
// A manifest key of -1 means none.
class cPackageTransfer
{
public:
    // The containers to move; also reads the DOT descriptions that hold them.
    void setListOfContainers(const QList<qint32>& packageKeys);

    // Writing a key looks up its manifest's number, writing a number its key; a failed
    // lookup is told through errorMessage, a successful one empties it.
    qint32 CurrentManifestKey() const { return m_current.key; }
    void setCurrentManifestKey(qint32 manifestKey);
    const QString& CurrentManifestNumber() const { return m_current.number; }
    void setCurrentManifestNumber(const QString& manifestNumber);
    qint32 NewManifestKey() const { return m_new.key; }
    void setNewManifestKey(qint32 manifestKey);
    const QString& NewManifestNumber() const { return m_new.number; }
    void setNewManifestNumber(const QString& manifestNumber);

    // True when a DOT description of a listed container holds more than one container,
    // listed or not.
    bool IsMultipleContainerDOTs() const;
    const QString& errorMessage() const { return m_errorMessage; }

    // With copyDOTs the listed containers, every container sharing a DOT description with
    // them, and those DOT descriptions move; without, only the listed containers move, each
    // leaving its DOT description. Refused, with errorMessage set, while either manifest is
    // -1. All moves run in one transaction: on a failure nothing moves and the error reaches
    // the caller.
    void ExecuteTransfer(bool copyDOTs);

private:
    struct Manifest {
        qint32 key = -1;
        QString number;
    };

    void lookUpNumber(Manifest& manifest, qint32 manifestKey);
    void lookUpKey(Manifest& manifest, const QString& manifestNumber, const QString& notFoundMessage);
    // The distinct DOT keys of the listed containers, as the database holds them now.
    QList<Value> listedDotKeys() const;

    QList<Value> m_packageKeys;
    // For each DOT description holding a listed container, the count of all its containers.
    QList<qint64> m_dotGroupCounts;
    Manifest m_current;
    Manifest m_new;
    QString m_errorMessage;
};
