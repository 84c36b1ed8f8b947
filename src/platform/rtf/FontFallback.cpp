#include "platform/rtf/FontFallback.h"

#include "platform/text/FallbackFamilies.h"
#include "platform/text/ScriptFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <bitset>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace FontFallback {

namespace {

// A run of a paragraph's text, in UTF-16 units.
struct Run {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Calls visit(start, length, script) for each run of the paragraph of one script, parted as the
// text layout parts it: characters of no script of their own (common and inherited ones, and
// combining marks of any) belong to the run before them, or at the paragraph's start to the first
// run of a script.
template <typename Visit>
void forEachScriptRun(QStringView paragraph, Visit visit)
{
    qsizetype start = 0;
    QChar::Script script = QChar::Script_Common;
    for (qsizetype i = 0; i < paragraph.size();) {
        char32_t codePoint = paragraph[i].unicode();
        qsizetype units = 1;
        if (paragraph[i].isHighSurrogate() && i + 1 < paragraph.size() && paragraph[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(paragraph[i], paragraph[i + 1]);
            units = 2;
        }
        const QChar::Script next = QChar::script(codePoint);
        const QChar::Category category = QChar::category(codePoint);
        const bool joinsTheRun = next == script || next <= QChar::Script_Common || category == QChar::Mark_NonSpacing
                                 || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
        if (script <= QChar::Script_Common && next > QChar::Script_Common) {
            script = next;
        } else if (!joinsTheRun) {
            visit(start, i - start, script);
            start = i;
            script = next;
        }
        i += units;
    }
    if (start < paragraph.size())
        visit(start, paragraph.size() - start, script);
}

QTextCharFormat withFamilies(const QStringList& families)
{
    QTextCharFormat format;
    format.setFontFamilies(families);
    return format;
}

// A run of a script that Qt sets only with its OpenType tables is given the font that sets it beside
// its own, or, where no font sets it, none: then it is set without fallback, drawn as the boxes the
// fallback would draw. Either way Qt goes straight to the font, at every size.
QTextCharFormat scriptFormat(QChar::Script script, const QFont& font)
{
    if (const std::optional<QString> family = ScriptFonts::familyFor(script, font))
        return withFamilies(font.families() << *family);
    QTextCharFormat format;
    format.setFontStyleStrategy(QFont::NoFontMerging);
    return format;
}

// Characters that no installed font sets Qt draws, having asked for every fallback family, as
// the missing glyph of the font's own face: set without fallback, they are drawn so at once. A
// font without fallback takes the face it is first set up with for every script, and that of the
// runs of scripts set only with their OpenType tables may be none (boxes): so these are told apart
// from them by a strategy that matches alike.
QTextCharFormat inOwnFaceAlone()
{
    QTextCharFormat format;
    format.setFontStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferDefault));
    return format;
}

// The format of a part of a run (FallbackFamilies::partsOf) that Qt's fallback sets alike: its
// characters the font lacks in the families that set them, in Qt's order, or, where no font sets
// them, in the font's own face alone.
QTextCharFormat partFormat(const FallbackFamilies::Part& part, const QFont& font)
{
    return part.noFont ? inOwnFaceAlone() : withFamilies(font.families() + part.families);
}

// Qt lets a font's engines go a while after the last QFont of it is gone, and loads them again
// for the next text in that font: a layout makes its formats' fonts anew for each text. So the
// formats of a font's runs of a script are made once, not for each text, and the font each sets
// its run in is held, its engine for the script loaded, so that it is loaded once. At most this
// many are held; then they are let go and held anew.
constexpr qsizetype kMostHeldFonts = 1024;

class HeldFormats
{
public:
    // The formats that follow are those of runs in this font.
    void setFont(const QFont& font)
    {
        auto found = m_fonts.find(font);
        if (found == m_fonts.end()) {
            if (m_fonts.size() >= kMostHeldFonts)
                clear();
            found = m_fonts.insert(font, OfFont{font, {}});
        }
        m_current = &*found;
    }

    // The format of a run of a script that Qt sets only with its OpenType tables.
    const QTextCharFormat& ofScript(QChar::Script script, QStringView run)
    {
        return held(Key{int(script), {}, false}, run, [&] { return scriptFormat(script, m_current->font); });
    }

    // The format of a part of a run of another script.
    const QTextCharFormat& ofPart(QChar::Script script, const FallbackFamilies::Part& part, QStringView run)
    {
        return held(Key{int(script), part.families, part.noFont}, run.sliced(part.start, part.length),
                    [&] { return partFormat(part, m_current->font); });
    }

private:
    struct Key {
        int script = 0;
        QStringList families;
        bool noFont = false;

        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.script, key.families, key.noFont); }
    };
    struct Format {
        QTextCharFormat format;
        QFont setIn;   // held, its engine for the script loaded
    };
    struct OfFont {
        QFont font;
        QHash<Key, Format> formats;
    };

    template <typename Make>
    const QTextCharFormat& held(Key key, QStringView run, Make make)
    {
        if (const auto found = m_current->formats.constFind(key); found != m_current->formats.constEnd())
            return found->format;
        if (m_held >= kMostHeldFonts) {
            const QFont font = m_current->font;
            clear();
            setFont(font);
        }
        Format held{make(), {}};
        held.setIn = held.format.font().resolve(m_current->font);
        QFontMetricsF(held.setIn).horizontalAdvance(run.toString());
        ++m_held;
        return m_current->formats.insert(std::move(key), std::move(held))->format;
    }

    void clear()
    {
        m_fonts.clear();
        m_held = 0;
    }

    QHash<QFont, OfFont> m_fonts;
    OfFont* m_current = nullptr;
    qsizetype m_held = 0;   // formats, of every font
};

// Calls visit(run, from, fragment, script) for each part of the block's text in one fragment and
// one script run, `from` in the document's positions.
template <typename Visit>
void forEachRunOfFragment(const QTextBlock& block, QStringView text, Visit visit)
{
    struct ScriptRun {
        qsizetype start;
        qsizetype end;
        QChar::Script script;
    };
    std::vector<ScriptRun> runs;
    forEachScriptRun(text, [&](qsizetype start, qsizetype length, QChar::Script script) {
        runs.push_back({block.position() + start, block.position() + start + length, script});
    });
    size_t first = 0;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd() && first < runs.size(); ++it) {
        const QTextFragment fragment = it.fragment();
        const qsizetype fragmentEnd = fragment.position() + fragment.length();
        while (first < runs.size() && runs[first].end <= fragment.position())
            ++first;
        for (size_t r = first; r < runs.size() && runs[r].start < fragmentEnd; ++r) {
            const qsizetype from = qMax<qsizetype>(runs[r].start, fragment.position());
            const qsizetype to = qMin(runs[r].end, fragmentEnd);
            if (from < to)
                visit(text.sliced(from - block.position(), to - from), from, fragment, runs[r].script);
        }
    }
}

// Characters that Qt never looks for a font for.
bool takesNoFallback(char32_t codePoint)
{
    return codePoint == u'\n' || codePoint == u'\r' || codePoint == QChar::LineSeparator
           || codePoint == QChar::ParagraphSeparator;
}

// A font without fallback looks for none. It takes the face it is first asked for in every
// script, so its face is left for the layout to ask for first.
bool fallsBack(const QTextCharFormat& format)
{
    return !(format.fontStyleStrategy() & QFont::NoFontMerging);
}

// Whether each character of the document's text is a Latin-1 one that the font of every
// character format has, or one that takes no fallback: then no run has a character its font
// lacks. Only the characters the text holds are looked up, in each format's font once.
bool ownFontsSetEvery(QStringView text, const QTextDocument& document)
{
    std::bitset<256> used;
    for (const QChar c : text) {
        if (takesNoFallback(c.unicode()))
            continue;
        if (c.unicode() >= 256)
            return false;
        used.set(c.unicode());
    }
    for (const QTextFormat& format : document.allFormats()) {
        if (!format.isCharFormat() || !fallsBack(format.toCharFormat()))
            continue;
        const QRawFont face = QRawFont::fromFont(format.toCharFormat().font().resolve(document.defaultFont()));
        if (!face.isValid())
            return false;
        for (char32_t c = 0; c < 256; ++c)
            if (used[c] && !face.supportsCharacter(c))
                return false;
    }
    return true;
}

// Qt sets a font's engine up, matching it against every installed font through fontconfig, each
// time a text needs it after its cache let it go, and the cache lets go of every engine that no font
// in use holds once a few hundred fonts were asked for: a document of such scripts' runs in many
// sizes had each engine set up again for its height check, its layout and its drawing. Where the
// run's own family lacks the script, Qt sets that family's engine up first, finds it lacks the
// script and throws it away, again each time. So the fonts of a document's runs of such scripts are
// held as long as the document is, on its layout's device, each set up once: the run's own font
// first (then Qt finds at once that its family lacks the script), then the run's font for its
// script. A document's fonts are held to a page's ceiling as it is read, so these are at most that
// many for each such script; they are held anew each time the document's runs are given fonts.
class HeldRunFonts
{
public:
    // On the device of the document's layout, if it has one yet (asking for it would make one).
    explicit HeldRunFonts(const QTextDocument& document)
    {
        if (const auto* layout = document.findChild<QAbstractTextDocumentLayout*>(QString(), Qt::FindDirectChildrenOnly))
            m_device = layout->paintDevice();
    }

    void hold(const QFont& own, const QFont& run, QChar::Script script)
    {
        const QFont ownOnDevice = onDevice(own);
        if (!m_keys.contains(ownOnDevice.key())) {
            QFontMetricsF(ownOnDevice).ascent();   // loads its engine for text of no script of its own
            m_keys.insert(ownOnDevice.key());
            m_fonts.append(ownOnDevice);
        }
        const QFont runOnDevice = onDevice(run);
        const QString runKey = runOnDevice.key() + u'/' + QString::number(int(script));
        if (!m_keys.contains(runKey)) {
            const char32_t sample = ScriptFonts::sampleOf(script);
            QFontMetricsF(runOnDevice).horizontalAdvance(QString::fromUcs4(&sample, 1));
            m_keys.insert(runKey);
            m_fonts.append(runOnDevice);
        }
    }

    // Held by the document, in place of the fonts it held before.
    void keepWith(QTextDocument& document) const
    {
        if (!m_fonts.isEmpty() || document.property(kProperty).isValid())
            document.setProperty(kProperty, m_fonts.isEmpty() ? QVariant() : QVariant::fromValue(m_fonts));
    }

private:
    static constexpr const char* kProperty = "heldRunFonts";

    QFont onDevice(const QFont& font) const { return m_device ? QFont(font, m_device) : font; }

    QPaintDevice* m_device = nullptr;
    QSet<QString> m_keys;   // of the fonts held; of a run's with its script
    QList<QFont> m_fonts;
};

// A run of a document given its font beside its own.
struct RunFont {
    Run run;
    QTextCharFormat format;
    QFont own;                                     // the run's font before
    QChar::Script script = QChar::Script_Unknown;  // a script set only with its OpenType tables
};

std::vector<RunFont> runFontsOf(const QTextDocument& document)
{
    std::vector<RunFont> runFonts;
    const QString text = document.toRawText();
    // Text of Latin-1 characters that every font has sets no run otherwise: mostly the case.
    if (ownFontsSetEvery(text, document))
        return runFonts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QStringView paragraph = QStringView(text).sliced(block.position(), block.length() - 1);
        forEachRunOfFragment(block, paragraph, [&](QStringView run, qsizetype from, const QTextFragment& fragment, QChar::Script script) {
            const QFont font = fragment.charFormat().font().resolve(document.defaultFont());
            if (font.styleStrategy() & QFont::NoFontMerging)
                return;
            if (ScriptFonts::needsOpenType(script)) {
                runFonts.push_back({Run{from, run.size()}, scriptFormat(script, font), font, script});
                return;
            }
            for (const FallbackFamilies::Part& part : FallbackFamilies::partsOf(run, script, font))
                if (!part.families.isEmpty() || part.noFont)
                    runFonts.push_back({Run{from + part.start, part.length}, partFormat(part, font), font});
        });
    }
    return runFonts;
}

void mergeInto(QTextDocument& document, const std::vector<RunFont>& runFonts)
{
    const bool undo = document.isUndoRedoEnabled();
    const bool modified = document.isModified();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const RunFont& runFont : runFonts) {
        cursor.setPosition(int(runFont.run.start));
        cursor.setPosition(int(runFont.run.start + runFont.run.length), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(runFont.format);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(modified);   // the fonts that set the text are no edit of it
}

}

QList<QTextLayout::FormatRange> formatsOf(QStringView text, const QFont& font)
{
    QList<QTextLayout::FormatRange> formats;
    thread_local HeldFormats held;
    bool fontSet = false;
    const auto heldFormats = [&]() -> HeldFormats& {
        if (!std::exchange(fontSet, true))
            held.setFont(font);
        return held;
    };
    forEachScriptRun(text, [&](qsizetype start, qsizetype length, QChar::Script script) {
        const QStringView run = text.sliced(start, length);
        if (!ScriptFonts::needsOpenType(script)) {
            // Latin-1 is left to the font's own fallback: every font the program sets text in has it.
            if (std::all_of(run.begin(), run.end(), [](QChar c) { return c.unicode() < 256; }))
                return;
            for (const FallbackFamilies::Part& part : FallbackFamilies::partsOf(run, script, font)) {
                if (part.families.isEmpty() && !part.noFont)
                    continue;
                formats.append(QTextLayout::FormatRange{int(start + part.start), int(part.length),
                                                        heldFormats().ofPart(script, part, run)});
            }
            return;
        }
        formats.append(QTextLayout::FormatRange{int(start), int(length), heldFormats().ofScript(script, run)});
    });
    return formats;
}

void setRunFonts(QTextDocument& document)
{
    const std::vector<RunFont> runFonts = runFontsOf(document);
    if (!runFonts.empty())
        mergeInto(document, runFonts);
    HeldRunFonts held(document);
    for (const RunFont& runFont : runFonts)
        if (runFont.script != QChar::Script_Unknown)
            held.hold(runFont.own, runFont.format.font().resolve(runFont.own), runFont.script);
    held.keepWith(document);
}

void shapeEveryRun(QTextLayout& layout)
{
    // The widest line the text layout takes, in device units: it holds lengths in 64ths of a unit
    // in 32 bits, and lines no wider than a quarter of that.
    constexpr qreal kWidestLine = std::numeric_limits<int>::max() / 256;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(kWidestLine);
    layout.endLayout();
}

QTextCharFormat withoutRunFonts(QTextCharFormat format)
{
    if (const QStringList families = format.fontFamilies().toStringList(); families.size() > 1)
        format.setFontFamilies(QStringList{families.first()});
    format.clearProperty(QTextFormat::FontStyleStrategy);
    return format;
}

}
