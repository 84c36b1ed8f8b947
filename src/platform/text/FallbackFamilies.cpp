#include "platform/text/FallbackFamilies.h"

#include <QFontInfo>
#include <QHash>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace FallbackFamilies {

namespace {

// Qt's fallback languages by QChar::Script; none for the scripts it sorts by the machine's
// language. Qt sorts every script up to Latin as common text.
constexpr const char* kLanguages[] = {
    "", "", "", "en", "el", "ru", "hy", "he", "ar", "syr", "dv", "hi", "bn", "pa", "gu", "or", "ta", "te", "kn", "ml",
    "si", "th", "lo", "bo", "my", "ka", "ko", "am", "chr", "cr", "sga", "non", "km", "mn", "ja", "ja", "zh-TW", "",
    "ii", "ett", "got", "en", "fil", "hnn", "bku", "tbw", "cop", "lif", "tdd", "grc", "uga", "en", "so", "grc", "",
    "bug", "khb", "cu", "shi", "syl", "peo", "pra", "ban", "akk", "phn", "lzh", "man", "su", "lep", "sat", "vai",
    "saz", "eky", "rej", "xlc", "xcr", "xld", "cjm", "nod", "blt", "ae", "egy", "smp", "lis", "bax", "jv", "mni",
    "arc", "xsa", "xpr", "pal", "otk", "bh", "bbc", "pra", "myz", "ccp", "xmr", "xmr", "hmd", "sa", "srb", "doi",
    "lez", "bsq", "fr", "sq", "sa", "hnj", "sd", "lab", "hi", "xmn", "men", "mr", "mru", "xna", "arc", "arc", "ctd",
    "kv", "pal", "sa", "sd", "mai", "hoc"};

}

QByteArray languageOf(QChar::Script script)
{
    if (script > QChar::Script_Latin && size_t(script) < std::size(kLanguages) && *kLanguages[script])
        return kLanguages[script];
    // The machine's language, as fontconfig gives it a pattern by default.
    static const QByteArray machine = [] {
        FcPattern* pattern = FcPatternCreate();
        FcDefaultSubstitute(pattern);
        FcChar8* language = nullptr;
        QByteArray found;
        if (FcPatternGetString(pattern, FC_LANG, 0, &language) == FcResultMatch)
            found = reinterpret_cast<const char*>(language);
        FcPatternDestroy(pattern);
        return found;
    }();
    return machine;
}

namespace {

const char* styleHintFamily(QFont::StyleHint hint)
{
    switch (hint) {
    case QFont::SansSerif:
        return "sans-serif";
    case QFont::Serif:
        return "serif";
    case QFont::TypeWriter:
    case QFont::Monospace:
        return "monospace";
    case QFont::Cursive:
        return "cursive";
    case QFont::Fantasy:
        return "fantasy";
    default:
        return nullptr;
    }
}

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

// A family of the fallback's order and the character sets of its faces in fontconfig's sort,
// which tell at once that a family cannot have a character.
struct Candidate {
    QString family;
    std::vector<FcCharSet*> faces;

    bool mayHave(char32_t c) const
    {
        return std::any_of(faces.begin(), faces.end(), [c](FcCharSet* letters) { return FcCharSetHasChar(letters, c); });
    }
};

// The families Qt's fallback tries, in its order, for a family, slant, style hint and language:
// fontconfig's sort of every font for them, each family once, the font's own family left out.
struct Order {
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted;   // holds the character sets
    std::vector<Candidate> candidates;
    qsizetype fonts = 0;   // installed, each of which a match of a family compares
};

std::unique_ptr<Order> sortedFor(const QString& family, QFont::Style style, QFont::StyleHint hint, const QByteArray& language)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_SLANT,
                        style == QFont::StyleItalic    ? FC_SLANT_ITALIC
                        : style == QFont::StyleOblique ? FC_SLANT_OBLIQUE
                                                       : FC_SLANT_ROMAN);
    if (!language.isEmpty()) {
        FcLangSet* languages = FcLangSetCreate();
        FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language.constData()));
        FcPatternAddLangSet(pattern, FC_LANG, languages);
        FcLangSetDestroy(languages);
    }
    if (const char* generic = styleHintFamily(hint)) {
        FcValue value;
        value.type = FcTypeString;
        value.u.s = reinterpret_cast<const FcChar8*>(generic);
        FcPatternAddWeak(pattern, FC_FAMILY, value, FcTrue);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    auto order = std::make_unique<Order>();
    order->sorted.reset(FcFontSort(nullptr, pattern, FcFalse, nullptr, &result));
    FcPatternDestroy(pattern);
    if (!order->sorted)
        return order;
    order->fonts = order->sorted->nfont;
    QHash<QString, size_t> seen{{family.toCaseFolded(), SIZE_MAX}};
    for (int i = 0; i < order->sorted->nfont; ++i) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(order->sorted->fonts[i], FC_FAMILY, 0, &value) != FcResultMatch)
            continue;
        const QString faceFamily = QString::fromUtf8(reinterpret_cast<const char*>(value));
        auto known = seen.find(faceFamily.toCaseFolded());
        if (known == seen.end()) {
            known = seen.insert(faceFamily.toCaseFolded(), order->candidates.size());
            order->candidates.push_back({faceFamily, {}});
        }
        FcCharSet* letters = nullptr;
        if (*known != SIZE_MAX && FcPatternGetCharSet(order->sorted->fonts[i], FC_CHARSET, 0, &letters) == FcResultMatch)
            order->candidates[*known].faces.push_back(letters);
    }
    return order;
}

// The font's own face and what Qt's fallback for it is looked for by: the family, slant and
// weight it was matched to, and its style hint.
struct Primary {
    QRawFont face;
    QString family;
    QFont::Style style = QFont::StyleNormal;
    QFont::StyleHint hint = QFont::AnyStyle;
    int weight = QFont::Normal;
    int stretch = QFont::Unstretched;
    bool ownFamily = false;   // the font's family is the face's, not one Qt set it in for want of it
};

Primary primaryOf(const QFont& font)
{
    const QFontInfo info(font);
    Primary primary;
    primary.face = QRawFont::fromFont(font);
    primary.family = info.family();
    primary.style = info.style();
    primary.hint = font.styleHint() == QFont::AnyStyle && info.fixedPitch() ? QFont::TypeWriter : font.styleHint();
    primary.weight = info.weight();
    primary.stretch = font.stretch();
    primary.ownFamily = primary.family.compare(font.family(), Qt::CaseInsensitive) == 0;
    return primary;
}

// Past these the answers are forgotten and looked for again: far more than the program's fonts
// (four families in two weights and slants) for each script, and than the characters of a script.
constexpr qsizetype kMostFonts = 256;
constexpr qsizetype kMostOrders = 1024;
constexpr qsizetype kMostFamilies = 4096;
constexpr qsizetype kMostPicks = 1 << 16;

constexpr int kNone = -1;   // no installed font has the character
constexpr int kOwn = -2;    // the font's own face has it

class Finder
{
    // What a font (of any size) and a script are looked up by, found once for each.
    struct Walk {
        std::shared_ptr<Primary> primary;
        std::shared_ptr<Order> order;
        std::shared_ptr<QHash<char32_t, int>> picks;   // by character: a candidate, kNone or kOwn
    };

public:
    std::vector<Part> partsOf(QStringView run, QChar::Script script, const QFont& font)
    {
        const Walk& walk = walkFor(font, script);
        const Primary& primary = *walk.primary;
        if (!primary.face.isValid())
            return {Part{0, run.size(), {}, false}};
        const Order& order = *walk.order;
        std::vector<Part> parts{Part{0, 0, {}, false}};
        std::vector<int> found;   // the candidates of the last part
        std::optional<bool> lacking;   // whether the last part's characters are set in no font; unknown yet
        bool costly = false;           // whether Qt's walk for one of them is
        const auto close = [&] {
            std::sort(found.begin(), found.end());
            if (costly) {
                for (const int candidate : found)
                    parts.back().families << order.candidates[candidate].family;
                parts.back().noFont = lacking.value_or(false) && primary.ownFamily;
            }
            found.clear();
            costly = false;
        };
        for (qsizetype i = 0; i < run.size(); ++i) {
            const qsizetype start = i;
            char32_t c = run[i].unicode();
            if (run[i].isHighSurrogate() && i + 1 < run.size() && run[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(run[i], run[i + 1]);
                ++i;
            }
            const int pick = takesNoFallback(c) ? kOwn : pickOf(walk, c);
            if (pick != kOwn) {
                if (lacking && *lacking != (pick == kNone)) {
                    close();
                    parts.push_back(Part{start, 0, {}, false});
                }
                lacking = pick == kNone;
                const qsizetype familiesWalked = pick == kNone ? qsizetype(order.candidates.size()) : pick + 1;
                costly = costly || familiesWalked * order.fonts > kMostFontsWalked;
                if (pick >= 0 && std::find(found.begin(), found.end(), pick) == found.end())
                    found.push_back(pick);
            }
            parts.back().length = i + 1 - parts.back().start;
        }
        close();
        return parts;
    }

private:
    int pickOf(const Walk& walk, char32_t c)
    {
        QHash<char32_t, int>& picks = *walk.picks;
        auto known = picks.constFind(c);
        if (known == picks.constEnd()) {
            if (picks.size() >= kMostPicks)
                picks.clear();
            known = picks.insert(c, walk.primary->face.supportsCharacter(c) ? kOwn : pickFor(*walk.order, *walk.primary, c));
        }
        return *known;
    }

    // Characters that Qt never looks for a font for.
    static bool takesNoFallback(char32_t c)
    {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    }

    static QString fontKey(const QFont& font)
    {
        return font.families().join(u'\n') + u'/' + QString::number(font.weight()) + u'/' + QString::number(int(font.style()))
               + u'/' + QString::number(font.stretch()) + u'/' + QString::number(int(font.styleHint()));
    }

    static QString orderKey(const Primary& primary, QChar::Script script)
    {
        return primary.family + u'/' + QString::number(int(primary.style)) + u'/' + QString::number(int(primary.hint))
               + u'/' + QString::fromLatin1(languageOf(script));
    }

    static QString pickKey(const Primary& primary, QChar::Script script)
    {
        return orderKey(primary, script) + u'/' + QString::number(primary.weight) + u'/' + QString::number(primary.stretch);
    }

    const Walk& walkFor(const QFont& font, QChar::Script script)
    {
        const std::pair<QFont, int> key{font, int(script)};
        if (const auto known = m_walks.constFind(key); known != m_walks.constEnd())
            return *known;
        if (m_walks.size() >= kMostOrders)
            m_walks.clear();
        Walk walk;
        walk.primary = primaryFor(font);
        walk.order = orderFor(*walk.primary, script);
        std::shared_ptr<QHash<char32_t, int>>& picks = m_picks[pickKey(*walk.primary, script)];
        if (!picks)
            picks = std::make_shared<QHash<char32_t, int>>();
        walk.picks = picks;
        return *m_walks.insert(key, walk);
    }

    std::shared_ptr<Primary> primaryFor(const QFont& font)
    {
        const QString key = fontKey(font);
        if (const auto known = m_primaries.constFind(key); known != m_primaries.constEnd())
            return *known;
        if (m_primaries.size() >= kMostFonts)
            m_primaries.clear();
        return *m_primaries.insert(key, std::make_shared<Primary>(primaryOf(font)));
    }

    std::shared_ptr<Order> orderFor(const Primary& primary, QChar::Script script)
    {
        const QString key = orderKey(primary, script);
        if (const auto known = m_orders.constFind(key); known != m_orders.constEnd())
            return *known;
        if (m_orders.size() >= kMostOrders) {
            m_orders.clear();
            m_picks.clear();
        }
        return *m_orders.insert(key, std::shared_ptr<Order>(sortedFor(primary.family, primary.style, primary.hint, languageOf(script))));
    }

    // The first family of the order whose font, as fontconfig matches the family alone, lists the
    // character and whose face of the primary's weight and slant has it: as Qt's fallback walks.
    int pickFor(const Order& order, const Primary& primary, char32_t c)
    {
        for (size_t i = 0; i < order.candidates.size(); ++i) {
            const Candidate& candidate = order.candidates[i];
            if (candidate.mayHave(c) && matchedHas(candidate.family, c) && faceHas(candidate.family, primary, c))
                return int(i);
        }
        return kNone;
    }

    bool matchedHas(const QString& family, char32_t c)
    {
        auto known = m_matched.find(family);
        if (known == m_matched.end()) {
            if (m_matched.size() >= kMostFamilies)
                m_matched.clear();
            FcPattern* request = FcPatternCreate();
            const QByteArray name = family.toUtf8();
            FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
            FcResult result = FcResultNoMatch;
            known = m_matched.insert(family, std::shared_ptr<FcPattern>(FcFontMatch(nullptr, request, &result), PatternDeleter()));
            FcPatternDestroy(request);
        }
        FcCharSet* letters = nullptr;
        return *known && FcPatternGetCharSet(known->get(), FC_CHARSET, 0, &letters) == FcResultMatch
               && FcCharSetHasChar(letters, c);
    }

    bool faceHas(const QString& family, const Primary& primary, char32_t c)
    {
        const QString key = family + u'/' + QString::number(primary.weight) + u'/' + QString::number(int(primary.style)) + u'/'
                            + QString::number(primary.stretch);
        auto known = m_faces.find(key);
        if (known == m_faces.end()) {
            if (m_faces.size() >= kMostFamilies)
                m_faces.clear();
            QFont font(family);
            font.setWeight(QFont::Weight(primary.weight));
            font.setStyle(primary.style);
            font.setStretch(primary.stretch);
            font.setStyleStrategy(QFont::NoFontMerging);
            known = m_faces.insert(key, QRawFont::fromFont(font));
        }
        return known->isValid() && !known->fontTable("head").isEmpty() && known->supportsCharacter(c);
    }

    QHash<std::pair<QFont, int>, Walk> m_walks;                   // by font and script
    QHash<QString, std::shared_ptr<Primary>> m_primaries;         // by font, whatever its size
    QHash<QString, std::shared_ptr<Order>> m_orders;              // by family, slant, style hint and language
    QHash<QString, std::shared_ptr<QHash<char32_t, int>>> m_picks;   // by order, weight and stretch
    QHash<QString, std::shared_ptr<FcPattern>> m_matched;   // by family
    QHash<QString, QRawFont> m_faces;                    // by family, weight, slant and stretch
};

}

namespace {

Finder& finder()
{
    thread_local Finder kept;
    return kept;
}

}

std::vector<Part> partsOf(QStringView run, QChar::Script script, const QFont& font)
{
    return finder().partsOf(run, script, font);
}

}
