#include "reference/windows/frmMtnGenerators.h"
#include "core/ColumnValues.h"
#include "platform/error/VsError.h"
#include "platform/text/TextCeiling.h"
#include "reference/windows/MaintenanceWindowDriver.h"
#include "containers/ContainerTestData.h"
#include "exchange/ExchangeTestData.h"
#include "exchange/cImports.h"

#include <QLabel>

#include <tuple>

namespace {

// Member order matters: the connection is set up first, and dialogs must exist before installed,
// which is built from it. Destruction runs the other way, so the scripted dialogs are uninstalled
// before they go.
class GeneratorsWindowTest : public ::testing::Test
{
protected:
    // The body runs after the members are built, so the connection is there for it. Emptying the
    // table lets a test count rows and address list rows by index without regard to what was there
    // before.
    GeneratorsWindowTest() { ExecuteSql(QStringLiteral("DELETE FROM tblGenerators")); }

    // Gives back the result of the insert, which callers use as the GenKey of rows that name this
    // generator. An empty city goes in as Null, not as an empty string.
    static Value addGenerator(const QString& number, const QString& name, const QString& city = QString())
    {
        return ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName, GenCity) VALUES (?, ?, ?)"),
                               {Value(number), Value(name), city.isEmpty() ? Value::null() : Value(city)});
    }
    // Lists the cities in key order, so a row added later comes last. A Null city reads as an
    // empty text, and a result without rows gives an empty list because isDimensioned() is asked
    // before rowCount().
    static QStringList cities()
    {
        const RowArray rows = QueryRows(QStringLiteral("SELECT ifnull(GenCity, '') FROM tblGenerators ORDER BY GenKey"));
        QStringList texts;
        for (int r = 0; rows.isDimensioned() && r < rows.rowCount(); ++r)
            texts << CStr(rows.at(0, r));
        return texts;
    }
    std::unique_ptr<MaintenanceDriver> open() const { return std::make_unique<MaintenanceDriver>(new frmMtnGenerators); }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

} // namespace

// Each contact box ends before the "Phone:" beside it and shows a contact name of its
// longest length whole.
TEST_F(GeneratorsWindowTest, AContactNameNeverRunsUnderThePhoneCaptionBesideIt)
{
    addGenerator(QStringLiteral("G1"), QStringLiteral("Plant"));
    auto window = open();
    // The full name has 33 characters; the cut leaves 30, ending in "Linden-Aberna".
    const QString longest = QStringLiteral("Margaret Van der Linden-Abernathy").left(30);
    // The first entry names std::tuple so that the loop can deduce its element type; the second is
    // bare braces, which convert to that type but could not supply it.
    for (const auto& [contact, phone, phoneLabel] :
         {std::tuple{"txtGenContact", "txtGenContactPhone", "lblGenContactPhone"},
          {"txtGenEmergencyContact", "txtGenEmergencyContactPhone", "lblGenEmergencyContactPhone"}}) {
        SCOPED_TRACE(contact);
        auto* box = window->control<QLineEdit>(contact);
        const QRect caption = window->control<QLabel>(phoneLabel)->geometry();
        // geometry() is relative to the parent widget, so these comparisons mean something only
        // while box, caption and phone box share one parent.
        EXPECT_LE(box->geometry().right(), caption.left());
        EXPECT_LE(caption.right(), window->control(phone)->geometry().left());
        window->type(contact, longest);
        EXPECT_EQ(box->text(), longest);
        // The equal text above proves only that no character was dropped. This compares pixels:
        // the width inside the frame, less 4, must hold the 30 characters in the box's own font.
        EXPECT_GE(box->contentsRect().width() - 4, box->fontMetrics().horizontalAdvance(longest));
    }
}

// Runs one scenario against two tables, since a row in either must block the delete. The message
// speaks of containers in both cases, also when only a waste description was added for the
// generator.
TEST_F(GeneratorsWindowTest, AGeneratorNamedByAContainerOrByAWasteDescriptionCannotBeDeleted)
{
    const struct {
        const char* user;
        QString insert;
    } cases[] = {{"container", QStringLiteral("INSERT INTO tblWastePackages (GenKey) VALUES (?)")},
                 {"waste description", QStringLiteral("INSERT INTO tblPackageWasteDescriptions (GenKey) VALUES (?)")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        ExecuteSql(QStringLiteral("DELETE FROM tblGenerators"));
        // The generator is inserted while the argument list is built, so it already exists when
        // the row naming it is written.
        ExecuteSql(c.insert, {addGenerator(QStringLiteral("G1"), QStringLiteral("Plant"))});
        dialogs.clear();
        auto window = open();
        window->click("cmdDelete");
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("There are containers associated with this generator.  Cannot delete")});
        EXPECT_EQ(dialogs.shown().front().icon, MsgIcon::None);
        EXPECT_EQ(window->rows("lvwGenerators", 0), QStringList{"G1"});
    }
}

// Both saves enter the number G1 and the name Plant. With one such row stored, "Old" becomes "New"
// and the count stays 1; with two stored, neither is touched and "Third" is added.
TEST_F(GeneratorsWindowTest, ANewGeneratorOverwritesItsOnlyMatchButATwiceMatchedOneAddsAThirdRow)
{
    addGenerator(QStringLiteral("G1"), QStringLiteral("Plant"), QStringLiteral("Old"));
    auto window = open();
    window->click("cmdAddNew");
    window->type("txtGenNumber", QStringLiteral("G1"));
    window->type("txtGenName", QStringLiteral("Plant"));
    window->type("txtGenCity", QStringLiteral("New"));
    window->click("cmdSave");
    EXPECT_EQ(cities(), QStringList{"New"});

    // The twin goes straight into the table, because saving it through the window would overwrite
    // the first row, as just shown, and leave no second match.
    addGenerator(QStringLiteral("G1"), QStringLiteral("Plant"), QStringLiteral("Twin"));
    window->click("cmdAddNew");
    window->type("txtGenNumber", QStringLiteral("G1"));
    window->type("txtGenName", QStringLiteral("Plant"));
    window->type("txtGenCity", QStringLiteral("Third"));
    window->click("cmdSave");
    EXPECT_EQ(cities(), (QStringList{"New", "Twin", "Third"}));
}

// The city is edited but not saved before the delete, so the test also shows that deleting asks
// nothing about pending changes. The emptied boxes then count as unchanged, or the close at the
// end would raise a question.
TEST_F(GeneratorsWindowTest, DeletingTheOnlyGeneratorStartsANewOneSilentlyWithTheFocusInTheNumber)
{
    addGenerator(QStringLiteral("G1"), QStringLiteral("Plant"));
    auto window = open();
    window->type("txtGenCity", QStringLiteral("edited"));
    window->click("cmdDelete");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(window->text("txtGenNumber"), QString());
    EXPECT_EQ(window->text("txtGenCity"), QString());
    EXPECT_EQ(QApplication::focusWidget(), window->control("txtGenNumber"));

    window->click("cmdDelete");   // a generator never saved: nothing happens
    window->click("cmdClose");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The same record without a number takes two ways to the database: the Save button refuses it and
// moves the focus, while answering Yes to the question on closing stores it, leaving one row named
// Plant.
TEST_F(GeneratorsWindowTest, TheSaveButtonWantsANumberButTheChangeQuestionDoesNot)
{
    auto window = open();
    dialogs.clear();
    window->type("txtGenName", QStringLiteral("Plant"));
    window->click("cmdSave");
    // Fatal on purpose: front() below needs an entry.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().text, QStringLiteral("You must enter a generator number in order to save."));
    EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("No Generator Number Found"));
    EXPECT_EQ(dialogs.shown().front().icon, MsgIcon::Exclamation);
    EXPECT_EQ(QApplication::focusWidget(), window->control("txtGenNumber"));

    // Queued before the click, because the question comes up and is answered inside it.
    dialogs.answer(MsgResult::Yes);
    window->click("cmdClose");
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT count(*) FROM tblGenerators WHERE GenName = 'Plant'")).at(0, 0).longValue(), 1);
}

// A database from elsewhere holds a city of any length. One longer than the box takes was cut as
// it was shown and the cut text stored when the focus left the box; one far longer took seconds
// to lay out ('a' and 150,000 marks: 2.4 s).
TEST_F(GeneratorsWindowTest, AStoredCityOfAnyLengthIsShownOrRefusedAndKeptThroughTheBoxAndASave)
{
    // One character past the ceiling, which the tooltip below gives as 2048, so 2049.
    const qsizetype beyond = TextCeiling::kMostCharactersInALine + 1;
    // The last two cases differ in where the direction changes. 51 pairs without a blank make one
    // word of 102 letters with 101 changes, over the limit of 100; 100 pairs set apart by blanks
    // change only once inside each word and are shown.
    const struct {
        const char* shape;
        QString city;
        bool shown;
    } cases[] = {{"longer than the box's 30", QStringLiteral("North Augusta, Aiken County, South Carolina"), true},
                 {"longer than the box's 30, ending in blanks", QStringLiteral("North Augusta, Aiken County, South Carolina  "), true},
                 {"a line's ceiling of letters", QString(TextCeiling::kMostCharactersInALine, u'x'), true},
                 {"letters beyond a line", QString(beyond, u'x'), false},
                 {"a letter and marks beyond a line", u'a' + QString(beyond, QChar(0x0301)), false},
                 {"RTL letters and marks beyond a line", QStringLiteral("\u05D0\u05B8").repeated(beyond), false},
                 // As rich text refuses it, and the plain-text box.
                 {"a word of letters of both directions", QStringLiteral("a\u05D0").repeated(51), false},
                 {"words of letters of both directions", QStringLiteral("a\u05D0 ").repeated(100).trimmed(), true}};
    // Hex compares the stored bytes themselves, so trailing blanks or marks lost on the way cannot
    // hide behind the way a text is read back.
    const auto storedCity = [] { return CellText(QueryRows(QStringLiteral("SELECT hex(GenCity) FROM tblGenerators")).at(0, 0)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        ExecuteSql(QStringLiteral("DELETE FROM tblGenerators"));
        addGenerator(QStringLiteral("G1"), QStringLiteral("Plant"), c.city);
        const QString before = storedCity();
        dialogs.clear();
        auto window = open();
        auto* box = window->control<QLineEdit>("txtGenCity");
        // Holds for refused cities too: text() still gives the whole value, and the box is made
        // read-only with a tooltip saying why.
        EXPECT_EQ(box->text(), c.city);
        EXPECT_EQ(box->isReadOnly(), !c.shown);
        // Length decides first. The one refused city within the ceiling is the 102-letter word, so
        // it alone gets the direction wording; for shown cities the text goes unused.
        const QString why = c.city.size() > TextCeiling::kMostCharactersInALine
                                ? QStringLiteral("has more characters than the 2048 that one line may show")
                                : QStringLiteral("changes its direction more than 100 times inside one word");
        EXPECT_EQ(box->toolTip(), c.shown ? QString() : QStringLiteral("This text %1 and is not shown; it is kept as it is.").arg(why));
        if (!c.shown) {
            QTest::keyClicks(box, QStringLiteral("typed"));
            EXPECT_EQ(box->text(), c.city);
        }
        // Entering and leaving the box runs whatever it does on losing the focus, before the save
        // writes the record.
        box->setFocus();
        window->control("txtGenState")->setFocus();
        window->click("cmdSave");
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(storedCity(), before);
    }
}

// A site's converted file holds a name and comments whose bytes are not UTF-8 (a Windows-1252 'é'
// as E9, a lone FF) and a column of its own: the window shows each text as it reads best, and a
// generator passed through and saved keeps every byte; a name the user changes is stored as typed.
TEST_F(GeneratorsWindowTest, TextsOfBytesThatAreNotUtf8AreShownAsTheyReadBestAndKeptUntilChanged)
{
    ExecuteSql(QStringLiteral("ALTER TABLE tblGenerators ADD COLUMN SiteRemark"));
    // The cast makes SQLite store these bytes as text without checking that they are UTF-8; passed
    // as a QString they would have been encoded first. SiteRemark stays a blob, in a column the
    // window's own table definition does not have.
    ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName, GenComments, SiteRemark)"
                              " VALUES ('G1', CAST(X'50FF61E9' AS TEXT), CAST(X'436F6DE90D0A6E74' AS TEXT), X'E9')"));
    const auto stored = [] { return StoredBytes(QStringLiteral("tblGenerators")); };
    const QStringList before = stored();
    auto window = open();
    EXPECT_EQ(window->text("txtGenName"), QStringLiteral(u"P\u00FFa\u00E9"));
    EXPECT_EQ(window->text("txtGenComments"), QStringLiteral(u"Com\u00E9\r\nnt"));
    for (const char* box : {"txtGenName", "txtGenComments"})
        window->control(box)->setFocus();
    window->control("txtGenState")->setFocus();
    window->click("cmdSave");
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(stored(), before);

    auto* name = window->control<QLineEdit>("txtGenName");
    name->setFocus();
    name->selectAll();
    // Each character travels as the text of a key event, so 'é' needs no key code. With everything
    // selected, the first one replaces the old name.
    for (const QChar typed : QStringLiteral(u"Caf\u00E9")) {
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(typed), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    window->click("cmdSave");
    // The typed 'é' is stored as the UTF-8 pair C3 A9, no longer as the single byte E9.
    EXPECT_EQ(CellText(QueryRows(QStringLiteral("SELECT hex(GenName) FROM tblGenerators")).at(0, 0)), "436166C3A9");
}

// The box's own length is for what the user types: typing stops at the longer stored text, and
// at the box's length again once a record within it is shown.
TEST_F(GeneratorsWindowTest, TypingStopsAtALongerStoredCityAndAtTheBoxLengthForARecordWithinIt)
{
    const QString longCity = QStringLiteral("North Augusta, Aiken County, South Carolina");
    const QString beyond = QString(TextCeiling::kMostCharactersInALine + 1, u'x');
    // Numbers and names rise in the same order, so rows 0, 1 and 2 are G1, G2 and G3 whichever of
    // the two the list is sorted by.
    addGenerator(QStringLiteral("G1"), QStringLiteral("A long city"), longCity);
    addGenerator(QStringLiteral("G2"), QStringLiteral("B city beyond a line"), beyond);
    addGenerator(QStringLiteral("G3"), QStringLiteral("C short city"), QStringLiteral("Aiken"));
    auto window = open();
    auto* box = window->control<QLineEdit>("txtGenCity");
    ASSERT_EQ(box->text(), longCity);
    box->setFocus();
    box->end(false);
    // The stored city has 43 characters, already over the box's 30, so nothing more goes in. The
    // backspace below leaves 42, and of the two '!' only the first fits.
    QTest::keyClicks(box, QStringLiteral("more"));
    EXPECT_EQ(box->text(), longCity);
    box->backspace();
    QTest::keyClicks(box, QStringLiteral("!!"));
    EXPECT_EQ(box->text(), longCity.chopped(1) + u'!');
    // An edited text is the user's, and the record's save names the column it does not fit.
    try {
        window->click("cmdSave");
        ADD_FAILURE() << "an edited city longer than its column was saved";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), kFieldTooSmallError);
    }
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT GenCity FROM tblGenerators WHERE GenNumber = 'G1'")).at(0, 0), Value(longCity));

    dialogs.answer(MsgResult::No);
    // The edit of G1 is still pending, so leaving it raises the question answered No above. Row 1
    // puts the refused city in the box, so that row 2 shows whether read-only state, tooltip and
    // length limit are all set back.
    window->clickRow("lvwGenerators", 1);
    window->clickRow("lvwGenerators", 2);
    ASSERT_EQ(box->text(), QStringLiteral("Aiken"));
    EXPECT_FALSE(box->isReadOnly()) << "the box left the refused text behind";
    EXPECT_EQ(box->toolTip(), QString());
    box->setFocus();
    box->end(false);
    // "Aiken" takes 5 of the 30 places, so 25 of these 43 characters go in.
    QTest::keyClicks(box, longCity);
    EXPECT_EQ(box->text().size(), 30);
}

// A number of blanks, typed key by key, is saved as no number: a generator of no field at all.
// The program's own export of a container naming it is taken back whole by a fresh database, the
// container under that generator, and a second import adds no second generator.
TEST_F(GeneratorsWindowTest, AGeneratorSavedWithANumberOfBlanksComesBackThroughTheContainerExport)
{
    auto window = open();   // an empty list: the window is in add mode, and says so
    dialogs.clear();
    auto* number = window->control<QLineEdit>("txtGenNumber");
    number->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(number, Qt::Key_Space);
    window->click("cmdSave");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    window->click("cmdClose");
    const RowArray saved = QueryRows(QStringLiteral("SELECT GenKey, GenNumber, GenName FROM tblGenerators"));
    ASSERT_EQ(saved.rowCount(), 1);
    // Cells are addressed column first, then row: these are GenNumber and GenName of the only row.
    // Both must be Null, not blanks or empty strings.
    EXPECT_TRUE(saved.at(1, 0).isNull() && saved.at(2, 0).isNull());
    const Value container = ContainerTest::addContainer(saved.at(0, 0), "A1");
    const QString archive = ExchangeTest::ExportArchive({container.longValue()}, false, database.filePath(QStringLiteral("blank.zip")));

    // From here on the queries read the fresh database, so what they count came in through the
    // import.
    OpenFreshDataDatabase(database, QStringLiteral("fresh.mdb"));
    // The second pass is the hard one: in SQL, NULL = NULL is not true, so a plain comparison of
    // number and name would miss the generator already there and the count would become 2.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        cImports imports;
        try {
            imports.ReadFile(archive);
            ASSERT_EQ(imports.PackageCount(), 1);
            imports.ImportPackage(1, QStringLiteral("A1"));
            imports.Run(false);
        } catch (const VsError& error) {
            FAIL() << error.description().toStdString();
        }
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT count(*) FROM tblGenerators WHERE GenNumber IS NULL AND GenName IS NULL")).at(0, 0).longValue(), 1);
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT count(*) FROM tblWastePackages p JOIN tblGenerators g ON g.GenKey = p.GenKey"
                                           " WHERE p.PackageNumber = 'A1' AND g.GenNumber IS NULL")).at(0, 0).longValue(), 1);
    }
}
