/*
 * Turns a JSON layout into the settings, sections and controls of a Report, changing the report in
 * place as it reads. Each layout has a Loader of its own; a base layout's Loader works on the same
 * report and finishes before the derived layout's settings are applied, so the later values win.
 * Absent keys mostly fall back on what the report already holds, which lets a layout list only its
 * differences. A fault throws where it is found, and what was applied by then stays in the report.
 */
#include "platform/report/LayoutLoader.h"

#include "platform/error/VsError.h"
#include "platform/report/PictureGate.h"
#include "platform/report/Report.h"
#include "platform/rtf/FontCeiling.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

namespace LayoutLoader {

namespace {

// Far above any real layout.
constexpr qint64 kMaxLayoutSize = 16 * 1024 * 1024;

QByteArray readLayoutFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VsError(VsErrorNumber::FileNotFound, QStringLiteral("Report layout %1 cannot be read").arg(path),
                      QStringLiteral("Report"));
    // Tested before readAll, so a file above the limit is not loaded into memory. One of exactly
    // 16777216 bytes still passes.
    if (file.size() > kMaxLayoutSize)
        throw VsError(VsErrorNumber::InvalidFileFormat,
                      QStringLiteral("Report layout %1 is larger than 16 MB and cannot be read").arg(path),
                      QStringLiteral("Report"));
    return file.readAll();
}

// Reads one layout. The report is held by reference and must outlive the loader. Fonts and
// pictures are counted afresh for each layout, so those of a base do not count against the layout
// that starts from it.
class Loader
{
public:
    // folder: where the layouts this one starts from are found (empty: none can be named);
    // chain: the bare names of the layouts that start from this one, itself last.
    Loader(Report& report, const QString& layoutName, const QString& folder, const QStringList& chain = {})
        : m_report(report), m_name(layoutName), m_folder(folder), m_chain(chain)
    {
    }

    // The order matters. The base comes first, so that its values are there to be overridden; the
    // texts come before the sections, because controls look them up as they load; the sections go
    // in array order, so a later entry can change a section that an earlier one added.
    void load(const QByteArray& json)
    {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
        // JSON that parses but has an array at its top level is refused as well.
        if (parseError.error != QJsonParseError::NoError || !doc.isObject())
            fail(QStringLiteral("not a layout definition (%1 at offset %2)")
                     .arg(parseError.errorString())
                     .arg(parseError.offset));
        const QJsonObject root = doc.object();
        // A base that is present but not a string becomes an empty name, which loadBase refuses
        // instead of passing over.
        if (root.contains(QLatin1String("base")))
            loadBase(root.value(QLatin1String("base")).toString());
        const QJsonObject texts = root.value(QLatin1String("texts")).toObject();
        // insert replaces, so a text given here wins over a base's text of the same name.
        for (auto entry = texts.begin(); entry != texts.end(); ++entry)
            m_texts.insert(entry.key(), entry.value().toString());
        // The present title stays when the key is missing or does not hold a string.
        const QString title = root.value(QLatin1String("title")).toString(m_report.title());
        if (title.size() > kMostTitleCharacters)
            fail(QStringLiteral("its title is longer than %1 characters").arg(kMostTitleCharacters));
        m_report.setTitle(title);
        m_report.setPrintWidth(length(root.value(QLatin1String("printWidth")), m_report.printWidth(),
                                      QStringLiteral("printWidth")));
        // choose has no default and refuses an empty text, so the key is tested first; without it
        // the report's present paper stays. The same goes for the orientation.
        if (root.contains(QLatin1String("paper")))
            m_report.setPaperSize(choose<PaperSize>(root.value(QLatin1String("paper")).toString(),
                                                    {{"letter", PaperSize::Letter}, {"legal", PaperSize::Legal}},
                                                    QStringLiteral("paper")));
        if (root.contains(QLatin1String("orientation")))
            m_report.setOrientation(choose<Orientation>(
                root.value(QLatin1String("orientation")).toString(),
                {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}},
                QStringLiteral("orientation")));
        if (root.contains(QLatin1String("margins"))) {
            // numbers has made sure of exactly four entries, so the indexes 0 to 3 exist.
            const QList<int> m = numbers(root.value(QLatin1String("margins")), 4, QStringLiteral("margins"));
            m_report.margins() = Margins{m[0], m[1], m[2], m[3]};
        }
        m_report.setFixedPageBreaks(root.value(QLatin1String("fixedPageBreaks")).toBool(m_report.fixedPageBreaks()));
        // A missing list gives an empty array: nothing is loaded, and the base's sections stay as
        // they are.
        for (const QJsonValue& section : root.value(QLatin1String("sections")).toArray())
            loadSection(section.toObject());
    }

private:
    // The layout this one starts from: loaded first, from the same folder, so this one
    // lists only its differences. Its named texts serve this layout's controls too.
    void loadBase(const QString& base)
    {
        // No slash is allowed and the first character cannot be a dot, so the name stays within
        // the folder: "notes-v1.2" matches, while "../notes" and an empty name do not.
        static const QRegularExpression bareName(QStringLiteral(R"(^[A-Za-z0-9_][A-Za-z0-9_.-]*$)"));
        if (!bareName.match(base).hasMatch())
            fail(QStringLiteral("the base layout must be named by a bare layout name, not \"%1\"").arg(base));
        // Tested before the path is put together: with an empty folder it would begin at the root,
        // as in "/notes.json".
        if (m_folder.isEmpty())
            fail(QStringLiteral("names the base layout %1 but is not read from a folder").arg(base));
        // Without this test a cycle would recurse without end. If A starts from B and B from A,
        // the chain is A while A loads and A, B while B loads; B's request for A is then refused
        // with "A -> B -> A".
        if (m_chain.contains(base))
            fail(QStringLiteral("starts from %1 in a cycle of base layouts (%2)")
                     .arg(base, (m_chain + QStringList{base}).join(QStringLiteral(" -> "))));
        const QString path = m_folder + QLatin1Char('/') + base + QStringLiteral(".json");
        if (!QFileInfo::exists(path))
            fail(QStringLiteral("starts from the layout %1, which does not exist").arg(base));
        Loader baseLoader(m_report, path, m_folder, (m_chain + QStringList{base}));
        baseLoader.load(readLayoutFile(path));
        // The base's texts already include those of its own bases. As insert replaces, this has to
        // run before load adds this layout's texts, or the base's would win.
        m_texts.insert(baseLoader.m_texts);
    }

    // Finds the value whose name equals the text without regard to case, so "Legal" gives
    // PaperSize::Legal. No match throws; that covers a missing key too, which arrives here as an
    // empty text.
    template <typename T>
    T choose(const QString& text, std::initializer_list<std::pair<const char*, T>> choices, const QString& what) const
    {
        for (const auto& [name, value] : choices)
            if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return value;
        fail(QStringLiteral("unknown %1 \"%2\"").arg(what, text));
    }

    // A length or position in twips; anything but a whole number a page can hold is refused.
    int length(const QJsonValue& value, int defaultValue, const QString& what) const
    {
        // Only a missing key takes the default. An explicit null, like a string, becomes NaN below
        // and is refused.
        if (value.isUndefined())
            return defaultValue;
        const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        // The range test is written as a negation because comparisons with NaN are false: NaN then
        // counts as out of range. 90 and 90.0 pass, 90.5 does not. The conversion to int follows
        // both tests, so it cuts off no fraction.
        if (!(number >= -kMaxPageTwips && number <= kMaxPageTwips) || number != std::trunc(number))
            fail(QStringLiteral("%1 is not a length a page can hold").arg(what));
        return int(number);
    }

    QList<int> numbers(const QJsonValue& value, int count, const QString& what) const
    {
        // A value that is not an array gives an empty one and fails the count, so a missing "rect"
        // and one of three numbers are refused alike.
        const QJsonArray array = value.toArray();
        if (array.size() != count)
            fail(QStringLiteral("%1 needs %2 numbers").arg(what).arg(count));
        QList<int> result;
        // One bad entry refuses the whole list. The default of 0 does not come into play, since an
        // entry of an array is not undefined.
        for (const QJsonValue& n : array)
            result.append(length(n, 0, what));
        return result;
    }

    // A new section, or the differences to a section of the base layout: its settings given,
    // controls removed, controls added, and controls of the base changed in what they give.
    void loadSection(const QJsonObject& object)
    {
        using K = Section::Kind;
        const QString name = object.value(QLatin1String("name")).toString();
        if (name.isEmpty())
            fail(QStringLiteral("a section has no name"));
        // A section found by its name is changed, and its "kind" is then not read: an entry cannot
        // turn a base's section into one of another kind.
        Section* section = m_report.findSection(name);
        if (!section && !object.contains(QLatin1String("kind")))
            fail(QStringLiteral("changes the section %1, which the layout it starts from lacks").arg(name));
        if (!section) {
            const K kind = choose<K>(object.value(QLatin1String("kind")).toString(),
                                     {{"reportHeader", K::ReportHeader}, {"pageHeader", K::PageHeader},
                                      {"groupHeader", K::GroupHeader}, {"detail", K::Detail},
                                      {"groupFooter", K::GroupFooter}, {"pageFooter", K::PageFooter},
                                      {"reportFooter", K::ReportFooter}},
                                     QStringLiteral("section kind"));
            section = &m_report.addSection(kind, name);
        }
        // The fallback in each of these settings is the section's present value. A section of the
        // base keeps what the entry leaves out, and a new section keeps the values it was created
        // with.
        section->setHeight(length(object.value(QLatin1String("height")), section->height(), name + QStringLiteral(" height")));
        section->setGroupField(object.value(QLatin1String("groupField")).toString(section->groupField()));
        section->setNewPageBefore(object.value(QLatin1String("newPageBefore")).toBool(section->newPageBefore()));
        section->setNewPageAfter(object.value(QLatin1String("newPageAfter")).toBool(section->newPageAfter()));
        section->setVisible(object.value(QLatin1String("visible")).toBool(section->isVisible()));
        // Tested after the settings are merged, so a group header that has its field from the base
        // need not repeat it.
        if (section->kind() == K::GroupHeader && section->groupField().isEmpty())
            fail(QStringLiteral("group header %1 names no group field").arg(name));
        // A section laid out anew: none of the base's controls stays.
        if (object.value(QLatin1String("replaceControls")).toBool())
            while (!section->controls().empty())
                section->removeControl(section->controls().front()->name());
        // Shifting comes before the controls are loaded, so it moves only those already held.
        // Positions given under "controls" are final and must not have the shift worked in.
        if (object.contains(QLatin1String("shift")))
            shiftControls(*section, object.value(QLatin1String("shift")).toObject());
        for (const QJsonValue& removed : object.value(QLatin1String("removeControls")).toArray()) {
            // A name listed twice fails the second time, because the control is gone by then.
            if (!section->findControl(removed.toString()))
                fail(QStringLiteral("section %1 has no control %2 to remove").arg(name, removed.toString()));
            section->removeControl(removed.toString());
        }
        // Loaded after the removals, so a control can be removed and added again under the same
        // name with another type.
        for (const QJsonValue& control : object.value(QLatin1String("controls")).toArray())
            loadControl(*section, control.toObject());
    }

    // Moves the section's controls that begin at or below "from" down by "by" twips (up when
    // negative), so a section made taller or shorter keeps its lower rows together.
    void shiftControls(Section& section, const QJsonObject& shift)
    {
        const QString what = section.name() + QStringLiteral(" shift");
        // Both numbers default to 0: without "from" the shift takes in controls from the section's
        // top edge down, and without "by" nothing moves.
        const int from = length(shift.value(QLatin1String("from")), 0, what);
        const int by = length(shift.value(QLatin1String("by")), 0, what);
        for (const auto& control : section.controls()) {
            // The edge itself counts as below. With from 300 and by 120, a control at 290 stays
            // and one at 300 moves to 420.
            if (control->rect().top() < from)
                continue;
            // A line is placed by its two end points, as in configure. Both move by the same
            // amount, so its length and slope stay.
            if (control->kind() == ReportControl::Kind::Line)
                control->setLine(control->line().translated(0, by));
            else
                control->setRect(control->rect().translated(0, by));
        }
    }

    void loadControl(Section& section, const QJsonObject& object)
    {
        using K = ReportControl::Kind;
        const QString name = object.value(QLatin1String("name")).toString();
        if (name.isEmpty())
            fail(QStringLiteral("a control of section %1 has no name").arg(section.name()));
        if (name.size() > kMostControlNameCharacters)
            fail(QStringLiteral("the name of control %1 is longer than %2 characters").arg(name).arg(kMostControlNameCharacters));
        // The name decides, not the type: an entry for a control the section already holds is a
        // change even when it gives a "type", which is then not read.
        if (ReportControl* existing = section.findControl(name)) {
            configure(*existing, object, false);
            return;
        }
        // A change names a control of the base; only a control with a type is new.
        if (!object.contains(QLatin1String("type")))
            fail(QStringLiteral("section %1 has no control %2 to change").arg(section.name(), name));
        const K kind = choose<K>(object.value(QLatin1String("type")).toString(),
                                 {{"label", K::Label}, {"textBox", K::TextBox}, {"checkBox", K::CheckBox},
                                  {"richText", K::RichText}, {"line", K::Line}, {"rectangle", K::Rectangle},
                                  {"image", K::Image}, {"subReport", K::SubReport}},
                                 QStringLiteral("control type"));
        // The control is in the section before its settings are read, so a fault in them leaves it
        // there, partly set.
        configure(section.addControl(kind, name), object, true);
    }

    // Sets what the definition gives; a new control needs its place, and takes the defaults
    // for the rest.
    void configure(ReportControl& control, const QJsonObject& object, bool isNew)
    {
        using K = ReportControl::Kind;
        const QString& name = control.name();
        // For a new control each key counts as given, so a missing one is still read and meets the
        // refusal or default below. A new label without "rect" fails for want of four numbers,
        // while a change without it keeps its place.
        const auto given = [&object, isNew](const char* key) { return isNew || object.contains(QLatin1String(key)); };
        if (control.kind() == K::Line) {
            if (given("line")) {
                const QList<int> l = numbers(object.value(QLatin1String("line")), 4, name + QStringLiteral(" line"));
                control.setLine(QLine(l[0], l[1], l[2], l[3]));
            }
        } else if (given("rect")) {
            // Left, top, width and height, not two corners: [2160, 90, 8280, 270] reaches from
            // 2160 to 10440 across and from 90 to 360 down.
            const QList<int> r = numbers(object.value(QLatin1String("rect")), 4, name + QStringLiteral(" rect"));
            control.setRect(QRect(r[0], r[1], r[2], r[3]));
        }
        if (object.contains(QLatin1String("font"))) {
            const QJsonObject font = object.value(QLatin1String("font")).toObject();
            // Starts from the control's present font, so a change that gives only "bold" keeps the
            // family and the size.
            FontSpec spec = control.font();
            spec.family = font.value(QLatin1String("family")).toString(spec.family);
            if (spec.family.size() > kMostFontNameCharacters)
                fail(QStringLiteral("the font name of %1 is longer than %2 characters").arg(name).arg(kMostFontNameCharacters));
            spec.pointSize = font.value(QLatin1String("size")).toDouble(spec.pointSize);
            // The merged size is tested, whether it was given here or kept from before.
            if (!IsFontSize(spec.pointSize))
                fail(QStringLiteral("the font size of %1 is not one a font can have").arg(name));
            spec.bold = font.value(QLatin1String("bold")).toBool(spec.bold);
            spec.italic = font.value(QLatin1String("italic")).toBool(spec.italic);
            spec.underline = font.value(QLatin1String("underline")).toBool(spec.underline);
            // A layout is a page's worth of controls: no more fonts than a page may ask for.
            if (m_fonts.count(twipFontOf(spec)) != FontCeiling::DistinctFonts::Count::Within)
                fail(QStringLiteral("its controls ask for %1").arg(FontCeiling::beyondPage()));
            // Reached only by a font within the ceiling. A control without a "font" entry keeps
            // the font it has, and that one is not counted here.
            control.setFont(spec);
        }
        // A new control without "align" is read as "left"; a change without it keeps the
        // alignment.
        if (given("align"))
            control.setAlignment(choose<TextAlign>(object.value(QLatin1String("align")).toString(QStringLiteral("left")),
                                                   {{"left", TextAlign::Left}, {"right", TextAlign::Right},
                                                    {"center", TextAlign::Center}},
                                                   QStringLiteral("alignment")));
        // From here to the pen width the present value is the fallback, so no test for the key is
        // needed: an absent one writes back what was there.
        control.setDataField(object.value(QLatin1String("dataField")).toString(control.dataField()));
        control.setOutputFormat(object.value(QLatin1String("format")).toString(control.outputFormat()));
        control.setCanGrow(object.value(QLatin1String("canGrow")).toBool(control.canGrow()));
        control.setWordWrap(object.value(QLatin1String("wordWrap")).toBool(control.wordWrap()));
        control.setVisible(object.value(QLatin1String("visible")).toBool(control.isVisible()));
        control.setPenWidth(length(object.value(QLatin1String("penWidth")), control.penWidth(), name + QStringLiteral(" penWidth")));
        // The key has to be tested, because toBool makes an absent one False and would overwrite
        // the value the control holds.
        if (object.contains(QLatin1String("checked")))
            control.setValue(Value(object.value(QLatin1String("checked")).toBool()));
        // A named text wins when the entry gives "text" as well.
        if (object.contains(QLatin1String("textEntry"))) {
            const QString entry = object.value(QLatin1String("textEntry")).toString();
            // The lookup throws on an unknown name before the control's text is changed.
            control.setText(namedText(entry, name));
            control.setTextEntry(entry);
        } else if (given("text")) {
            control.setText(object.value(QLatin1String("text")).toString());
            // Plain text ends the tie to a named one. Without this, a base's control changed to
            // plain text would still carry the old entry's name.
            control.setTextEntry(QString());
        }
        // A new image gets in here even with neither key, and imageData then refuses the empty
        // resource name, so it cannot go without a picture source. A change with neither key keeps
        // the picture.
        if (control.kind() == K::Image && (given("data") || object.contains(QLatin1String("resource")))) {
            control.setImage(imageData(object, name));
            // The limit applies to the decoded bytes, not to the base64 text, which is about a
            // third longer.
            if (control.image().size() > kMostPictureBytes)
                fail(QStringLiteral("the picture of %1 is larger than %2 bytes").arg(name).arg(kMostPictureBytes));
            // Read from its header: a picture is decoded only as it is drawn.
            if (const std::optional<PictureGate::Refusal> refusal = m_pictures.add(control.image()))
                fail(QStringLiteral("the picture of %1 cannot be printed: the layout holds %2").arg(name, refusal->beyond));
        }
        // A summary is replaced as a whole: "running" and "distinctField" do not fall back on the
        // control's present ones, so a change has to repeat them or they become false and empty.
        if (object.contains(QLatin1String("summary"))) {
            const QJsonObject summary = object.value(QLatin1String("summary")).toObject();
            using S = ReportControl::SummaryType;
            control.setSummary(choose<S>(summary.value(QLatin1String("type")).toString(),
                                         {{"grandTotal", S::GrandTotal}, {"pageCount", S::PageCount}},
                                         QStringLiteral("summary type")),
                               summary.value(QLatin1String("running")).toBool(),
                               summary.value(QLatin1String("distinctField")).toString());
        }
    }

    // A text kept once under its name in the "texts" of this layout or a layout it starts
    // from, for every layout that prints it.
    QString namedText(const QString& entry, const QString& controlName) const
    {
        // constFind tells a missing text from one that is there but empty; value() would give an
        // empty string for both.
        const auto found = m_texts.constFind(entry);
        if (found == m_texts.constEnd())
            fail(QStringLiteral("the text %1 of %2 is not among the layout's texts").arg(entry, controlName));
        return *found;
    }

    QByteArray imageData(const QJsonObject& object, const QString& name) const
    {
        // Inline data wins when the entry names a resource too.
        if (object.contains(QLatin1String("data")))
            return QByteArray::fromBase64(object.value(QLatin1String("data")).toString().toLatin1());
        // Only a picture of the program's own resources, named without any path.
        const QString resource = object.value(QLatin1String("resource")).toString();
        static const QRegularExpression bareName(QStringLiteral(R"(^[A-Za-z0-9_][A-Za-z0-9_.-]*$)"));
        if (!bareName.match(resource).hasMatch())
            fail(QStringLiteral("the picture of %1 must be named by a resource name, not \"%2\"").arg(name, resource));
        // The ":/" prefix leads into the resources built into the program, not to the disk:
        // "trefoil.png" opens ":/images/trefoil.png".
        QFile file(QStringLiteral(":/images/") + resource);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("the picture of %1 (%2) is not one of the program's pictures").arg(name, resource));
        return file.readAll();
    }

    // Ends loading by a throw, and noreturn lets choose end without a return value. For a base,
    // m_name is that base's own path, so the message names the layout at fault and not the one
    // asked for.
    [[noreturn]] void fail(const QString& message) const
    {
        throw VsError(VsErrorNumber::InvalidProcedureCall,
                      QStringLiteral("Report layout %1: %2").arg(m_name, message), QStringLiteral("Report"));
    }

    Report& m_report;
    QString m_name;
    QString m_folder;
    QStringList m_chain;
    // Filled before the sections load; namedText only reads it.
    QHash<QString, QString> m_texts;
    // startPage is not called on it, so the fonts of all the layout's sections count as one
    // page's.
    FontCeiling::DistinctFonts m_fonts;
    // The layout's pictures, held as a document's are; a layout draws each picture once a page.
    DocumentPictures m_pictures{std::numeric_limits<qint64>::max()};
};

}

void load(Report& report, const QByteArray& json, const QString& layoutName)
{
    // The empty folder is what makes loadBase refuse a base here: bytes alone do not tell where to
    // look for one.
    Loader(report, layoutName, QString()).load(json);
}

void loadFile(Report& report, const QString& path)
{
    const QFileInfo file(path);
    // The chain starts with this file's own name, so a base that leads back to it is caught.
    // completeBaseName drops only the last suffix: "notes.v2.json" gives "notes.v2", the form in
    // which a "base" entry names it.
    Loader(report, path, file.path(), {file.completeBaseName()}).load(readLayoutFile(path));
}

}
