#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class Report;

// The wording of the published forms that the manifest form layouts print by name (a
// control's text entry) and the NRC seal. The program carries what it can know; the
// installation supplies the rest, and the wording of newer editions, in the program folder:
// ManifestFormTexts.json, in the shape of the built-in file and in UTF-8, whose entries take
// the place of the built-in entries of those names for every layout that prints them, and
// NRCSeal.png, the seal of the NRC layouts. Nothing else is read from the folder.
class ManifestFormTexts
{
public:
    static const QString kTextsFileName;   // "ManifestFormTexts.json"
    static const QString kSealFileName;    // "NRCSeal.png"

    // The built-in texts, without a seal.
    static ManifestFormTexts BuiltIn();
    // The built-in texts with the program folder's files in their place. A file that cannot
    // be used (not JSON of the built-in shape, an entry that no layout prints, larger than the
    // layout reader takes, a seal that is not a picture) raises a VsError naming the file and
    // the fault, so that nothing is printed with it.
    static ManifestFormTexts Load();

    // Every entry with its text, by name.
    const QMap<QString, QString>& texts() const { return m_texts; }
    // The seal picture as stored; empty when the installation supplies none.
    const QByteArray& seal() const { return m_seal; }

    // Puts the texts into the layout's controls that print them, and the seal into its seal
    // pictures.
    void ApplyTo(Report& layout) const;

private:
    void readTextsFile(const QString& path);

    QMap<QString, QString> m_texts;
    QByteArray m_seal;
};

// The text entries that the layout's controls print.
QStringList PrintedTextEntries(const Report& layout);
