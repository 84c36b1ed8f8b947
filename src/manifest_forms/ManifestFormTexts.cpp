#include "manifest_forms/ManifestFormTexts.h"

#include "core/AppPaths.h"
#include "platform/error/VsError.h"
#include "platform/file/FileNames.h"
#include "platform/report/PictureGate.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kBuiltInTexts = QStringLiteral(":/layouts/ManifestFormTexts.json");
const QString kTextsKey = QStringLiteral("texts");

// What the layout reader takes: the texts become part of the layouts that print them.
constexpr qint64 kMaxFormFileSize = 16 * 1024 * 1024;

[[noreturn]] void refuse(const QString& path, const QString& fault, long number = VsErrorNumber::InvalidFileFormat)
{
    throw VsError(number, QStringLiteral("The form texts cannot be printed from %1: %2").arg(path, fault),
                  QStringLiteral("ManifestForms"));
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(path, QStringLiteral("the file cannot be read (%1)").arg(file.errorString()), VsErrorNumber::FileNotFound);
    if (file.size() > kMaxFormFileSize)
        refuse(path, QStringLiteral("the file is larger than 16 MB"));
    return file.readAll();
}

// The "texts" object of a file in the built-in file's shape, each entry a text.
QMap<QString, QString> readEntries(const QString& path)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(readWhole(path), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        refuse(path, QStringLiteral("it is not valid JSON in UTF-8 (%1 at offset %2)")
                         .arg(parseError.errorString())
                         .arg(parseError.offset));
    const QJsonObject root = document.object();
    if (!document.isObject() || root.keys() != QStringList{kTextsKey} || !root.value(kTextsKey).isObject())
        refuse(path, QStringLiteral("it must hold one object, \"texts\", that names each entry with its text"));
    QMap<QString, QString> entries;
    const QJsonObject texts = root.value(kTextsKey).toObject();
    for (auto entry = texts.begin(); entry != texts.end(); ++entry) {
        if (!entry.value().isString())
            refuse(path, QStringLiteral("the entry %1 is not a text").arg(entry.key()));
        entries.insert(entry.key(), entry.value().toString());
    }
    return entries;
}

// A picture file kept as stored, once it reads as a PNG picture.
QByteArray readPicture(const QString& path)
{
    QByteArray bytes = readWhole(path);
    if (bytes.size() > kMostPictureBytes)
        refuse(path, QStringLiteral("the picture is larger than %1 bytes, the most a report prints").arg(kMostPictureBytes));
    if (const QString fault = PictureGate::faultOf(bytes); !fault.isEmpty())
        refuse(path, fault);
    return bytes;
}

}

const QString ManifestFormTexts::kTextsFileName = QStringLiteral("ManifestFormTexts.json");
const QString ManifestFormTexts::kSealFileName = QStringLiteral("NRCSeal.png");

ManifestFormTexts ManifestFormTexts::BuiltIn()
{
    ManifestFormTexts texts;
    texts.m_texts = readEntries(kBuiltInTexts);
    return texts;
}

ManifestFormTexts ManifestFormTexts::Load()
{
    ManifestFormTexts texts = BuiltIn();
    const QString folder = AppPaths::programFolder();
    if (const QString path = FindFileNoCase(folder, kTextsFileName); !path.isEmpty())
        texts.readTextsFile(path);
    if (const QString path = FindFileNoCase(folder, kSealFileName); !path.isEmpty())
        texts.m_seal = readPicture(path);
    return texts;
}

// Every entry must be one the built-in file holds: an entry that no layout prints is a
// misspelt name, whose text would silently never print.
void ManifestFormTexts::readTextsFile(const QString& path)
{
    const QMap<QString, QString> entries = readEntries(path);
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (!m_texts.contains(entry.key()))
            refuse(path, QStringLiteral("the entry %1 is printed by no form layout").arg(entry.key()));
        m_texts.insert(entry.key(), entry.value());
    }
}

void ManifestFormTexts::ApplyTo(Report& layout) const
{
    for (const auto& section : layout.sections())
        for (const auto& control : section->controls()) {
            if (const auto text = m_texts.constFind(control->textEntry()); text != m_texts.constEnd())
                control->setText(*text);
            const bool isSeal = control->name() == QLatin1String("imgSeal") || control->name() == QLatin1String("imgSeal2");
            if (isSeal && !m_seal.isEmpty())
                control->setImage(m_seal);
        }
}

QStringList PrintedTextEntries(const Report& layout)
{
    QStringList entries;
    for (const auto& section : layout.sections())
        for (const auto& control : section->controls())
            if (!control->textEntry().isEmpty() && !entries.contains(control->textEntry()))
                entries << control->textEntry();
    return entries;
}
