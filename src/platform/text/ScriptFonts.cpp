#include "platform/text/ScriptFonts.h"

#include "platform/text/FallbackFamilies.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtEndian>

#include <fontconfig/fontconfig.h>

#include <array>
#include <utility>

namespace ScriptFonts {

namespace {

// A script that Qt sets only with its OpenType tables: a letter each of its fonts has, and the
// tags that name it in a font's substitutions (the Indic scripts have two newer ones beside the
// first).
struct OpenTypeScript {
    QChar::Script script;
    char32_t sample;
    std::array<const char*, 3> tags;
};

constexpr OpenTypeScript kOpenTypeScripts[] = {
    {QChar::Script_Syriac, 0x0710, {"syrc"}},
    {QChar::Script_Thaana, 0x0780, {"thaa"}},
    {QChar::Script_Devanagari, 0x0915, {"deva", "dev2", "dev3"}},
    {QChar::Script_Bengali, 0x0995, {"beng", "bng2", "bng3"}},
    {QChar::Script_Gurmukhi, 0x0A15, {"guru", "gur2", "gur3"}},
    {QChar::Script_Gujarati, 0x0A95, {"gujr", "gjr2", "gjr3"}},
    {QChar::Script_Oriya, 0x0B15, {"orya", "ory2", "ory3"}},
    {QChar::Script_Tamil, 0x0B95, {"taml", "tml2", "tml3"}},
    {QChar::Script_Telugu, 0x0C15, {"telu", "tel2", "tel3"}},
    {QChar::Script_Kannada, 0x0C95, {"knda", "knd2", "knd3"}},
    {QChar::Script_Malayalam, 0x0D15, {"mlym", "mlm2", "mlm3"}},
    {QChar::Script_Sinhala, 0x0D9A, {"sinh"}},
    {QChar::Script_Khmer, 0x1780, {"khmr"}},
    {QChar::Script_Nko, 0x07CA, {"nko "}},
};

const OpenTypeScript* openTypeScriptOf(QChar::Script script)
{
    for (const OpenTypeScript& known : kOpenTypeScripts)
        if (known.script == script)
            return &known;
    return nullptr;
}

// Reads big-endian numbers from a font file, each read checked.
class FontFile
{
public:
    explicit FontFile(const QString& path) : m_file(path) { m_open = m_file.open(QIODevice::ReadOnly); }

    QByteArray bytes(qint64 at, qint64 count)
    {
        if (!m_open || at < 0 || count < 0 || count > m_file.size() || !m_file.seek(at))
            return {};
        QByteArray read = m_file.read(count);
        return read.size() == count ? read : QByteArray();
    }

    static quint16 u16(const QByteArray& bytes, qsizetype at) { return qFromBigEndian<quint16>(bytes.constData() + at); }
    static quint32 u32(const QByteArray& bytes, qsizetype at) { return qFromBigEndian<quint32>(bytes.constData() + at); }

private:
    QFile m_file;
    bool m_open = false;
};

// Whether the face of the file (an OpenType font, or one of a collection) names one of the tags
// among the scripts of its substitutions, or lays text out by Apple's tables, which Qt takes as
// setting every script. A file of another kind, or cut short, names none.
bool substitutesScript(const QString& path, int faceIndex, const std::array<const char*, 3>& tags)
{
    FontFile file(path);
    qint64 face = 0;
    if (const QByteArray head = file.bytes(0, 12); head.startsWith("ttcf")) {
        if (quint32(faceIndex) >= FontFile::u32(head, 8))
            return false;
        const QByteArray offset = file.bytes(12 + 4 * qint64(faceIndex), 4);
        if (offset.isEmpty())
            return false;
        face = FontFile::u32(offset, 0);
    }
    const QByteArray directory = file.bytes(face, 12);
    if (directory.isEmpty())
        return false;
    const QByteArray records = file.bytes(face + 12, 16 * qint64(FontFile::u16(directory, 4)));
    qint64 gsub = -1;
    for (qsizetype at = 0; at + 16 <= records.size(); at += 16) {
        const QByteArray tag = records.mid(at, 4);
        if (tag == "mort" || tag == "morx")
            return true;
        if (tag == "GSUB")
            gsub = FontFile::u32(records, at + 8);
    }
    if (gsub < 0)
        return false;
    const QByteArray header = file.bytes(gsub, 10);
    if (header.isEmpty())
        return false;
    const qint64 scriptList = gsub + FontFile::u16(header, 4);
    const QByteArray count = file.bytes(scriptList, 2);
    if (count.isEmpty())
        return false;
    const QByteArray scripts = file.bytes(scriptList + 2, 6 * qint64(FontFile::u16(count, 0)));
    for (qsizetype at = 0; at + 6 <= scripts.size(); at += 6)
        for (const char* tag : tags)
            if (tag && scripts.mid(at, 4) == tag)
                return true;
    return false;
}

// The fonts in the order Qt's fallback takes them for the family, slant and script: fontconfig's
// sort of every font for them and the language Qt gives the script. Qt tries each family once, in the face of the slant asked for, and
// takes the first whose font names the script; only the faces with the script's letter are read.
std::optional<QString> lookUp(const OpenTypeScript& script, const QString& family, bool italic)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcLangSet* languages = FcLangSetCreate();
    const QByteArray language = FallbackFamilies::languageOf(script.script);
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language.constData()));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!sorted)
        return std::nullopt;
    std::optional<QString> found;
    QSet<QString> tried;
    for (int i = 0; i < sorted->nfont && !found; ++i) {
        FcPattern* face = sorted->fonts[i];
        FcChar8* name = nullptr;
        FcChar8* file = nullptr;
        FcCharSet* letters = nullptr;
        int index = 0;
        if (FcPatternGetString(face, FC_FAMILY, 0, &name) != FcResultMatch)
            continue;
        // The family's first face in the order is the one of the slant asked for, as Qt takes it.
        const QString faceFamily = QString::fromUtf8(reinterpret_cast<const char*>(name));
        if (tried.contains(faceFamily.toCaseFolded()))
            continue;
        tried.insert(faceFamily.toCaseFolded());
        if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch
            || FcPatternGetCharSet(face, FC_CHARSET, 0, &letters) != FcResultMatch || !FcCharSetHasChar(letters, script.sample))
            continue;
        FcPatternGetInteger(face, FC_INDEX, 0, &index);
        if (substitutesScript(QFile::decodeName(reinterpret_cast<const char*>(file)), index & 0xFFFF, script.tags))
            found = faceFamily;
    }
    FcFontSetDestroy(sorted);
    return found;
}

// Far more than the program's families (its four Liberation and DejaVu ones) in both slants for
// each script: past it the answers are forgotten and looked up again.
constexpr qsizetype kMostKept = 4096;

}

bool needsOpenType(QChar::Script script)
{
    return openTypeScriptOf(script) != nullptr;
}

char32_t sampleOf(QChar::Script script)
{
    const OpenTypeScript* known = openTypeScriptOf(script);
    return known ? known->sample : 0;
}

QList<QByteArray> tagsOf(QChar::Script script)
{
    QList<QByteArray> tags;
    if (const OpenTypeScript* known = openTypeScriptOf(script))
        for (const char* tag : known->tags)
            if (tag)
                tags << QByteArray(tag);
    return tags;
}

std::optional<QString> familyFor(QChar::Script script, const QFont& font)
{
    const OpenTypeScript* known = openTypeScriptOf(script);
    if (!known)
        return std::nullopt;
    static QMutex mutex;
    static QHash<std::pair<QString, int>, std::optional<QString>> kept;   // by family, and script and slant
    const std::pair<QString, int> key{font.family(), 2 * int(script) + int(font.italic())};
    const QMutexLocker lock(&mutex);
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return *found;
    if (kept.size() >= kMostKept)
        kept.clear();
    return *kept.insert(key, lookUp(*known, font.family(), font.italic()));
}

}
