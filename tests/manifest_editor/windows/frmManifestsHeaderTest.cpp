#include "ManifestEditorFixture.h"

#include "controls/windows/ListView.h"
#include "controls/windows/dlgCalendar.h"
#include "controls/windows/dlgPickList.h"
#include "manifests/ManifestTypeInfo.h"
#include "platform/text/TextCeiling.h"
#include "support/CalendarDays.h"
#include "support/CompletingBoxes.h"
#include "support/EscapeAtOnce.h"
#include "support/QStringPrinter.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

class ManifestHeaderTest : public ManifestEditorTest
{
protected:
    QString property(const char* name) const
    {
        const Value value = editor->objMan().Get(*clsManifest::FieldNamed(QString::fromLatin1(name)));
        return value.isNull() ? QStringLiteral("<Null>") : CStr(value);
    }
    QStringList properties(const QStringList& names) const
    {
        QStringList values;
        for (const QString& name : names)
            values << property(name.toLatin1().constData());
        return values;
    }
    QStringList texts(const QStringList& names, QWidget* window = nullptr) const
    {
        QStringList values;
        for (const QString& name : names)
            values << text(window ? window : editor.data(), name.toLatin1().constData());
        return values;
    }
    // Picks the generator row of that number from the name box's pick list.
    void pickGeneratorRow(int row) { pickRow("cboGenName", row); }
    void pickRow(const char* boxName, int row)
    {
        altCombo* box = control<altCombo>(editor, boxName);
        whilePopupOpen<dlgPickList>(box, [row](dlgPickList& popup) {
            auto* list = popup.findChild<ListView*>(QStringLiteral("lvwList"));
            for (int line = 0; line < list->topLevelItemCount(); ++line) {
                auto* item = static_cast<ListViewItem*>(list->topLevelItem(line));
                item->setSelected(item->Tag().longValue() == row);
            }
            popup.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        });
        box->findChild<QAbstractButton*>(QStringLiteral("cmdDropButton"))->click();
    }

    const QStringList generatorBlock{"txtGenAddressLine1", "txtGenAddressLine2", "txtGenCity",   "txtGenState",
                                     "txtGenZipCode",      "txtGenNumber",       "txtGenContact", "txtGenContactPhone",
                                     "txtPermitNumber"};
    const QStringList generatorProperties{"GenAddressLine1", "GenAddressLine2", "GenCity",   "GenState",
                                          "GenZipCode",      "GenNumber",       "GenContact", "GenContactPhone",
                                          "PermitNumber"};
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
};

// Each input of the text family stores its own property, trimmed, and blanks as Null.
TEST_F(ManifestHeaderTest, TheTextFamilyStoresTrimmedTextOrNull)
{
    const QList<std::pair<const char*, const char*>> family{
        {"txtManifestNumber", "ManifestNumber"},
        {"txtGenEmergencyContactPhone", "GenEmergencyContactPhone"},
        {"txtGenEmergencyContact", "GenEmergencyContact"},
        {"txtEPAManifestNumber", "EPAManifestNumber"},
        {"txtGenAddressLine1", "GenAddressLine1"},
        {"txtGenAddressLine2", "GenAddressLine2"},
        {"txtGenCity", "GenCity"},
        {"txtGenState", "GenState"},
        {"txtGenZipCode", "GenZipCode"},
        {"txtShipperShipmentIdNumber", "ShipperShipmentIdNumber"},
        {"txtPermitNumber", "PermitNumber"},
        {"txtShipmentNumber", "ShipmentNumber"},
        {"txtGenContact", "GenContact"},
        {"txtGenContactPhone", "GenContactPhone"},
        {"txtCarrierAddressLine1", "CarrierAddressLine1"},
        {"txtCarrierAddressLine2", "CarrierAddressLine2"},
        {"txtCarrierCity", "CarrierCity"},
        {"txtCarrierState", "CarrierState"},
        {"txtCarrierZipCode", "CarrierZipCode"},
        {"txtCarrierEPAId", "CarrierEPAId"},
        {"txtCarrierContactName", "CarrierContactName"},
        {"txtCarrierPhone", "CarrierPhone"},
        {"txtTruckNumber", "TruckNumber"},
        {"txtTrailerNumber", "TrailerNumber"},
        {"ConsigneeName", "ConsigneeName"},
        {"txtConsigneeAddressLine1", "ConsigneeAddressLine1"},
        {"txtConsigneeAddressLine2", "ConsigneeAddressLine2"},
        {"txtConsigneeCity", "ConsigneeCity"},
        {"txtConsigneeState", "ConsigneeState"},
        {"txtConsigneeZipCode", "ConsigneeZipCode"},
        {"txtConsigneeContactName", "ConsigneeContactName"},
        {"txtConsigneePhone", "ConsigneePhone"},
        {"txtGenNumber", "GenNumber"},
        {"txtMSRTitle1", "MSRTitle1"},
        {"txtMSRTitle2", "MSRTitle2"},
        {"txtMSRShippersLicense", "MSRShipperLicense"},
        {"txtMSRConsigneesLicense", "MSRConsigneeLicense"},
        {"txtMSRCertificationText", "MSRCertificationText"},
        {"txtMSRBottomLine1", "MSRBottomLine1"},
        {"txtMSRBottomLine2", "MSRBottomLine2"},
        {"txtMSRBottomLine3", "MSRBottomLine3"},
        {"txtMSRBottomLine4", "MSRBottomLine4"},
        {"txtMSRBottomLine5", "MSRBottomLine5"},
        {"cboGenType", "GenType"},
    };
    click(editor, "optEPAYes");
    // A letter of its own per input (two characters fit the state boxes), so an input that
    // stored into another's property shows.
    for (int index = 0; index < family.size(); ++index) {
        const auto& [input, name] = family.at(index);
        SCOPED_TRACE(input);
        const QString letter(QChar('A' + index % 26));
        ASSERT_TRUE(TypeIntoAndLeave(editor, input, " " + letter + " "));
        EXPECT_EQ(property(name), letter);
        EXPECT_EQ(text(editor, input).trimmed(), letter);
    }
    for (const auto& [input, name] : family) {
        SCOPED_TRACE(input);
        ASSERT_TRUE(TypeIntoAndLeave(editor, input, "  "));
        EXPECT_EQ(property(name), "<Null>");
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A name of a generator fills and stores the block, the permit from the column of the type.
// A database from elsewhere holds a truck number of any length: one longer than the box takes
// was cut as it was shown and the cut number stored when the focus left the box; one beyond what
// a line shows is held unshown and read-only, even in EDIT mode.
TEST_F(ManifestHeaderTest, StoredNumbersLongerThanTheirBoxesAreKeptThroughTheBoxesAndASave)
{
    const QString truck = QStringLiteral("TRK-2026-000417-NORTH-AUGUSTA-YARD");
    const QString trailer = u'a' + QString(TextCeiling::kMostCharactersInALine, QChar(0x0301));
    const Value key = manifestKeys.at(0);
    ExecuteSql(QStringLiteral("UPDATE tblManifests SET TruckNumber = ?, TrailerNumber = ? WHERE ManifestKey = ?"),
               {Value(truck), Value(trailer), key});
    const auto storedBytes = [&] {
        return QueryRows(QStringLiteral("SELECT hex(TruckNumber) || ':' || hex(TrailerNumber) FROM tblManifests "
                                        "WHERE ManifestKey = ?"),
                         {key})
            .at(0, 0);
    };
    const Value before = storedBytes();
    QPointer<frmManifests> editor = openInEdit(key);
    auto* truckBox = control<QLineEdit>(editor, "txtTruckNumber");
    auto* trailerBox = control<QLineEdit>(editor, "txtTrailerNumber");
    EXPECT_EQ(truckBox->text(), truck);
    EXPECT_FALSE(truckBox->isReadOnly());
    EXPECT_EQ(trailerBox->text(), trailer);
    EXPECT_TRUE(trailerBox->isReadOnly());
    EXPECT_TRUE(trailerBox->toolTip().startsWith(QStringLiteral("This text has more characters than the 2048")));
    for (QLineEdit* box : {truckBox, trailerBox}) {
        box->setFocus();
        EXPECT_TRUE(ValidateControls(editor));
    }
    click(editor, "cmdEditSave");
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(storedBytes(), before);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A manifest whose rows a database from elsewhere holds with values the program cannot read or
// reads one way only: the editor shows the day number as its date, the user passes through the
// date box, and the save keeps every stored value of the manifest and of its DOT description,
// Form 542 line and manifest reference byte for byte and of its kind.
TEST_F(ManifestHeaderTest, AManifestOpenedAndSavedWithoutAChangeKeepsEveryStoredValue)
{
    const Value key = manifestKeys.at(0);
    const Value line = ContainerTest::insert(QStringLiteral("tbl542Generators"), {"ManifestKey", "GenKey"},
                                             {key, ContainerTest::addGenerator("G-9", "Nine")});
    ContainerTest::insert(QStringLiteral("tbl542Manifests"), {"F542GenKey", "ManifestID", "ShippingDate"}, {line, "M-0", "someday"});
    ContainerTest::insert(QStringLiteral("tblDOTDescriptions"), {"ManifestKey", "Label", "SortOrder"}, {key, "Yellow II ", "2"});
    ExecuteSql(QStringLiteral("UPDATE tblManifests SET ShippingDate = 47000, Block10Date = 'someday', ExclusiveUse = 'yes',"
                              " EPAManifest = -1, RadiationLevelsInMilliSv = 'True', ShipperShipmentIdNumber = X'FF00'"
                              " WHERE ManifestKey = ?"),
               {key});
    ExecuteSql(QStringLiteral("UPDATE tbl542Generators SET Weight = 'heavy', WasteDescription = X'80'"));
    const auto stored = [] { return StoredBytesOf({"tblManifests", "tblDOTDescriptions", "tbl542Generators", "tbl542Manifests"}); };
    const QStringList before = stored();
    QPointer<frmManifests> editor = openInEdit(key);
    EXPECT_EQ(control<altCombo>(editor, "txtShippingDate")->Text(), "09/04/2028");
    ASSERT_TRUE(TypeIntoAndLeave(editor, "txtShippingDate", QStringLiteral("09/04/2028")));
    click(editor, "cmdEditSave");
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(stored(), before);
}

// A manifest of a site's converted file: texts whose bytes are not UTF-8 (a Windows-1252 'é' as
// E9), columns of the site's own in the manifest's tables, a DOT description and a Form 542 line
// of nothing but their keys, and values the editor cannot read as its columns' kinds. The editor
// shows each text as it reads best and each value as it stands; opened and saved without a
// change, every table keeps every value and its kind.
TEST_F(ManifestHeaderTest, AManifestOfASitesConvertedFileOpenedAndSavedWithoutAChangeKeepsEveryTable)
{
    const Value key = manifestKeys.at(0);
    const Value line = ContainerTest::insert(QStringLiteral("tbl542Generators"), {"ManifestKey", "GenKey"},
                                             {key, ContainerTest::addGenerator("G-9", "Nine")});
    ContainerTest::insert(QStringLiteral("tbl542Manifests"), {"F542GenKey", "ManifestID"}, {line, "M-0"});
    ContainerTest::insert(QStringLiteral("tblDOTDescriptions"), {"ManifestKey", "Label", "SortOrder"}, {key, "Yellow II", 1});
    ContainerTest::insert(QStringLiteral("tblDOTDescriptions"), {"ManifestKey"}, {key});
    ContainerTest::insert(QStringLiteral("tbl542Generators"), {"ManifestKey"}, {key});
    for (const char* table : {"tblManifests", "tblDOTDescriptions", "tbl542Generators", "tbl542Manifests"})
        ExecuteSql(QStringLiteral("ALTER TABLE %1 ADD COLUMN SiteRemark").arg(QLatin1String(table)));
    for (const char* edit :
         {"UPDATE tblManifests SET GenName = CAST(X'50FF61E9' AS TEXT), ManifestNotes = CAST(X'4E6F74E90D0A32' AS TEXT),"
          " ShippingDate = 9223372036854775807, Block10Date = 1e300, SiteRemark = X'00FF' WHERE ManifestNumber = 'M-1'",
          "UPDATE tblDOTDescriptions SET PhysicalForm = CAST(X'E9' AS TEXT), SiteRemark = 'kept' WHERE Label = 'Yellow II'",
          "UPDATE tbl542Generators SET WasteDescription = CAST(X'52E9' AS TEXT), PreprocessedVolumeM3 = 'lots', SiteRemark = 7",
          "UPDATE tbl542Manifests SET ManifestID = CAST(X'4DE9' AS TEXT), SiteRemark = 1.5"})
        ExecuteSql(QString::fromLatin1(edit));
    const auto stored = [] { return StoredBytesOf({"tblManifests", "tblDOTDescriptions", "tbl542Generators", "tbl542Manifests"}); };
    const QStringList before = stored();

    QPointer<frmManifests> editor = openInEdit(key);
    EXPECT_EQ(text(editor, "cboGenName"), QStringLiteral(u"P\u00FFa\u00E9"));
    EXPECT_EQ(control<altCombo>(editor, "txtShippingDate")->Text(), "9223372036854775807");
    click(editor, "cmdEditSave");
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(editor->DataMode(), "VIEW");
    EXPECT_EQ(stored(), before);
}

TEST_F(ManifestHeaderTest, AGeneratorNameFillsItsBlockWithThePermitOfTheManifestType)
{
    const struct
    {
        const char* type;
        const char* permit;
    } cases[] = {{"NRC", "P-1"}, {"Barnwell", "SC-1"}, {"EnergySolutions BPF", "SC-1"}, {"EnergySolutions", "P-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(TypeIntoAndLeave(editor, "cboManType", c.type));
        ASSERT_TRUE(TypeIntoAndLeave(editor, "cboGenName", ""));
        ASSERT_TRUE(TypeIntoAndLeave(editor, "cboGenName", "Acme Power"));
        const QStringList expected{"1 Main St", "Suite 1", "Aiken", "SC", "29801", "G-1", "Ann Able", "555-0101", c.permit};
        EXPECT_EQ(texts(generatorBlock), expected);
        EXPECT_EQ(properties(generatorProperties), expected);
        EXPECT_EQ(property("GenName"), "Acme Power");
        EXPECT_EQ(text(editor, "txtGenName_542"), "Acme Power");
    }
}

// Typed key by key on its page, each lookup shows the row its keys begin, or the keys as typed,
// in their order; leaving it fills what it fills, and the date takes its form.
TEST_F(ManifestHeaderTest, LookupsTypedKeyByKeyShowTheRowOrTheKeysInTheirOrder)
{
    click(editor, "optGenerator");
    auto* pages = control<QTabBar>(editor, "tsData");
    pages->setCurrentIndex(0);
    EXPECT_TRUE(TypedKeyByKeyShow(editor, {{"cboManType", "b", "Barnwell"}, {"cboManType", "n", "NRC"}}));
    pages->setCurrentIndex(2);
    EXPECT_TRUE(TypedKeyByKeyShow(editor, {{"cboGenName", "blx", "blx"},
                                           {"cboGenName", "acme", "Acme Power"},
                                           {"cboGenType", "utility", "utility"}}));
    pages->setCurrentIndex(3);
    EXPECT_TRUE(TypedKeyByKeyShow(editor, {{"cboCarrierName", "f", "Fast Freight"},
                                           {"txtShippingDate", "3/4/2026", "3/4/2026"}}));
    control(editor, "txtCarrierAddressLine1")->setFocus();
    EXPECT_EQ(text(editor, "txtShippingDate"), "03/04/2026");
    EXPECT_EQ(properties({"ManifestType", "GenName", "GenNumber", "GenType", "CarrierName", "CarrierCity"}),
              (QStringList{"NRC", "Acme Power", "G-1", "utility", "Fast Freight", "Columbia"}));
    EXPECT_EQ(editor->objMan().ShippingDate().dateValue().date(), QDate(2026, 3, 4));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Every completing box of the window shows the keys typed into it or the entry they name.
TEST_F(ManifestHeaderTest, LookupsShowTheKeysOrTheRowTheyName)
{
    click(editor, "optGenerator");
    auto* pages = control<QTabBar>(editor, "tsData");
    pages->setCurrentIndex(0);
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(editor, {{"cboManType", "NRC", "N"}}));
    pages->setCurrentIndex(2);
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(editor, {{"cboGenName", "Blue Ridge Lab", "Bl"}}));
    pages->setCurrentIndex(3);
    EXPECT_TRUE(CompletingBoxesShowTheKeysOrTheirEntry(editor, {{"cboCarrierName", "Fast Freight", "F"}}));
}

// A name picked from its list by F4, Down and Enter fills its block; Escape then gives back the
// name and the whole block as the window showed them, so that Tab and Save store the manifest
// as it was, never a block under a name it does not belong to, and a close by the title bar
// straight after Escape stores nothing of the pick either.
TEST_F(ManifestHeaderTest, EscapeAfterAPickGivesBackTheNameAndItsBlock)
{
    const struct
    {
        int page;
        const char* box;
        QStringList block;
        QStringList columns;
    } cases[] = {
        {2, "cboGenName", {"txtGenAddressLine1", "txtGenNumber", "txtPermitNumber", "txtGenName_542"},
         {"GenName", "GenAddressLine1", "GenNumber", "PermitNumber"}},
        {3, "cboCarrierName", {"txtCarrierAddressLine1", "txtCarrierCity"},
         {"CarrierName", "CarrierAddressLine1", "CarrierCity"}},
    };
    const auto storedRow = [](const QStringList& columns, const Value& key) {
        QStringList row;
        for (const QString& column : columns)
            row << CellText(stored(column, key));
        return row;
    };
    for (const auto& c : cases) {
        for (const bool byTitleBar : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.box << (byTitleBar ? ", closed by the title bar" : ", saved"));
            const Value key = manifestKeys.at(1);
            QPointer<frmManifests> shown = openInEdit(key);
            control<QTabBar>(shown, "tsData")->setCurrentIndex(c.page);
            const QString name = text(shown, c.box);
            const QStringList block = texts(c.block, shown);
            const QStringList row = storedRow(c.columns, key);

            altCombo* box = control<altCombo>(shown, c.box);
            ASSERT_TRUE(PressKeysInInput(shown, box, name));
            const completing_boxes::OpenedAndPicked picked = completing_boxes::openDownAndPick(box);
            ASSERT_FALSE(picked.picked.isEmpty());
            EXPECT_EQ(text(shown, c.box), picked.picked);
            EXPECT_NE(texts(c.block, shown), block) << "the pick fills the block";

            completing_boxes::pressKey(Qt::Key_Escape);
            EXPECT_EQ(text(shown, c.box), name);
            EXPECT_EQ(texts(c.block, shown), block);
            if (byTitleBar) {
                EXPECT_TRUE(CloseByTitleBar(shown));
                delete shown.data();
                EXPECT_EQ(storedRow(c.columns, key), row);
                continue;
            }
            completing_boxes::pressKey(Qt::Key_Tab);
            click(shown, "cmdEditSave");
            EXPECT_EQ(shown->DataMode(), "VIEW");
            EXPECT_EQ(storedRow(c.columns, key), row);
            EXPECT_EQ(text(shown, c.box), name);
            EXPECT_EQ(texts(c.block, shown), block);
        }
    }
}

// Typing completes a name in its own letter case; a typed name of two generators fills from
// the first of them; a name of none is stored alone and the block stays.
TEST_F(ManifestHeaderTest, ATypedNameFillsFromTheFirstGeneratorOfThatName)
{
    ASSERT_TRUE(TypeIntoAndLeave(editor, "cboGenName", "acme power"));
    EXPECT_EQ(text(editor, "cboGenName"), "Acme Power");
    EXPECT_EQ(property("GenAddressLine1"), "1 Main St");
    EXPECT_EQ(property("GenNumber"), "G-1");

    ASSERT_TRUE(TypeIntoAndLeave(editor, "cboGenName", "Zephyr Works"));
    EXPECT_EQ(property("GenName"), "Zephyr Works");
    EXPECT_EQ(text(editor, "txtGenName_542"), "Zephyr Works");
    EXPECT_EQ(properties(generatorProperties),
              (QStringList{"1 Main St", "Suite 1", "Aiken", "SC", "29801", "G-1", "Ann Able", "555-0101", "P-1"}));
}

// A pick fills the block of the generator picked, though its number repeats another's or is
// missing, as two of the rows' are.
TEST_F(ManifestHeaderTest, APickedGeneratorFillsItsOwnBlock)
{
    pickGeneratorRow(1);
    EXPECT_EQ(text(editor, "cboGenName"), "Acme Power");
    EXPECT_EQ(properties(generatorProperties),
              (QStringList{"2 Side Rd", "<Null>", "Barnwell", "SC", "29812", "G-2", "Bob Baker", "555-0102", "P-2"}));

    pickGeneratorRow(3);
    EXPECT_EQ(text(editor, "cboGenName"), "Coastal Clinic");
    EXPECT_EQ(property("GenName"), "Coastal Clinic");
    EXPECT_EQ(properties(generatorProperties),
              (QStringList{"4 Shore Dr", "<Null>", "Mobile", "AL", "36602", "<Null>", "Di Dunn", "555-0104", "P-4"}));
    EXPECT_EQ(text(editor, "txtGenNumber"), "");
}

TEST_F(ManifestHeaderTest, ACarrierNameFillsEightCarrierInputs)
{
    ASSERT_TRUE(TypeIntoAndLeave(editor, "cboCarrierName", "fast"));
    EXPECT_EQ(property("CarrierName"), "Fast Freight");
    const QStringList expected{"9 Dock St", "Bay 2", "Columbia", "SC", "29201", "EPA-9", "Flo Ford", "555-0109"};
    EXPECT_EQ(texts({"txtCarrierAddressLine1", "txtCarrierAddressLine2", "txtCarrierCity", "txtCarrierState",
                     "txtCarrierZipCode", "txtCarrierEPAId", "txtCarrierContactName", "txtCarrierPhone"}),
              expected);
    EXPECT_EQ(properties({"CarrierAddressLine1", "CarrierAddressLine2", "CarrierCity", "CarrierState", "CarrierZipCode",
                          "CarrierEPAId", "CarrierContactName", "CarrierPhone"}),
              expected);
}

// A carrier picked again from the list, the one the box shows, fills its block again over what
// was typed into it; leaving the name as shown keeps what was typed.
TEST_F(ManifestHeaderTest, ACarrierPickedAgainFillsItsBlockAgain)
{
    ASSERT_TRUE(TypeIntoAndLeave(editor, "cboCarrierName", "fast"));
    ASSERT_TRUE(TypeIntoAndLeave(editor, "txtCarrierCity", "Elsewhere"));
    ASSERT_TRUE(TypeIntoAndLeave(editor, "cboCarrierName", "Fast Freight"));
    EXPECT_EQ(property("CarrierCity"), "Elsewhere");

    const RowArray& carriers = control<altCombo>(editor, "cboCarrierName")->DataArray();
    int fastFreight = -1;
    for (int row = 0; row < carriers.rowCount(); ++row)
        if (CStr(carriers.at(1, row)) == "Fast Freight")
            fastFreight = row;
    ASSERT_GE(fastFreight, 0);
    pickRow("cboCarrierName", fastFreight);
    EXPECT_EQ(text(editor, "cboCarrierName"), "Fast Freight");
    EXPECT_EQ(text(editor, "txtCarrierCity"), "Columbia");
    EXPECT_EQ(property("CarrierCity"), "Columbia");
}

// The type box stores its text as it stands and the captions follow at once.
TEST_F(ManifestHeaderTest, AHandTypedTypeIsStoredAsTypedAndMovesTheCaptions)
{
    const ManifestTypeInfo nrc = GetManifestTypeInfo(QStringLiteral("NRC"), false);
    EXPECT_EQ(text(editor, "lblPermitText"), nrc.PermitTitle);
    const ManifestTypeInfo barnwell = GetManifestTypeInfo(QStringLiteral("Barnwell"), false);
    ASSERT_NE(barnwell.PermitTitle, nrc.PermitTitle);
    ASSERT_TRUE(TypeIntoAndLeave(editor, "cboManType", "Barnwell"));
    EXPECT_EQ(text(editor, "lblPermitText"), barnwell.PermitTitle);
    EXPECT_EQ(text(editor, "lblManifestRevision"), barnwell.RevisionNote);

    const ManifestTypeInfo unknown = GetManifestTypeInfo(QStringLiteral("Zulu Site "), false);
    ASSERT_NE(unknown.RevisionNote, barnwell.RevisionNote);
    ASSERT_TRUE(TypeIntoAndLeave(editor, "cboManType", "Zulu Site "));
    EXPECT_EQ(CStr(editor->objMan().ManifestType()), "Zulu Site ");
    EXPECT_EQ(text(editor, "lblPermitText"), unknown.PermitTitle);
    EXPECT_EQ(text(editor, "lblManifestRevision"), unknown.RevisionNote);
}

// "Envirocare" and "ATG" are offered only to a manifest of that type.
TEST_F(ManifestHeaderTest, TheTypeListOffersEnvirocareAndATGOnlyToTheirOwnManifests)
{
    const auto offered = [&](QWidget* window) {
        const RowArray& rows = control<altCombo>(window, "cboManType")->DataArray();
        QStringList types;
        for (int row = 0; row < rows.rowCount(); ++row)
            types << CStr(rows.at(0, row));
        return types;
    };
    EXPECT_FALSE(offered(editor).contains("Envirocare"));
    EXPECT_FALSE(offered(editor).contains("ATG"));
    for (const char* type : {"Envirocare", "ATG"}) {
        SCOPED_TRACE(type);
        const Value key = ContainerTest::addManifest("M-X", {"ManifestType"}, {type});
        QPointer<frmManifests> other = open(key);
        EXPECT_TRUE(offered(other).contains(type));
        EXPECT_EQ(offered(other).contains(QString(type) == "ATG" ? "Envirocare" : "ATG"), false);
        EXPECT_EQ(text(other, "cboManType"), type);
    }
}

TEST_F(ManifestHeaderTest, OptionsAndTheHazardBoxStoreWhenClicked)
{
    const struct
    {
        const char* option;
        const char* name;
        const char* value;
    } cases[] = {{"optMilli", "RadiationLevelsInMilliSv", "True"}, {"optMicro", "RadiationLevelsInMilliSv", "False"},
                 {"optExclYes", "ExclusiveUse", "True"},           {"optExclNo", "ExclusiveUse", "False"},
                 {"optEPAYes", "EPAManifest", "True"},             {"optEPANo", "EPAManifest", "False"},
                 {"chkEnvirocareHazard", "EnvirocareHazardCheck", "True"},
                 {"chkEnvirocareHazard", "EnvirocareHazardCheck", "False"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        click(editor, c.option);
        EXPECT_EQ(property(c.name), c.value);
    }

    click(editor, "optEPAYes");
    ASSERT_TRUE(TypeIntoAndLeave(editor, "txtEPAManifestNumber", "EPA-1"));
    click(editor, "optEPANo");
    EXPECT_TRUE(control(editor, "txtEPAManifestNumber")->isHidden());
    EXPECT_TRUE(control(editor, "lblEPAManifestNumber")->isHidden());
    EXPECT_EQ(property("EPAManifestNumber"), "EPA-1");
    click(editor, "optEPAYes");
    EXPECT_FALSE(control(editor, "txtEPAManifestNumber")->isHidden());
}

// Collector and Processor store their codes and empty the type box; Generator Type stores
// the box's text, an empty box as the empty text.
TEST_F(ManifestHeaderTest, TheGeneratorTypeOptionsStoreTheirCodesOrTheTypeBox)
{
    ASSERT_TRUE(TypeIntoAndLeave(editor, "cboGenType", "G,M"));
    click(editor, "optCollector");
    EXPECT_EQ(property("GenType"), "C");
    EXPECT_EQ(text(editor, "cboGenType"), "");
    EXPECT_TRUE(control(editor, "cboGenType")->isHidden());
    EXPECT_TRUE(control(editor, "lblSpecify")->isHidden());
    click(editor, "optProcessor");
    EXPECT_EQ(property("GenType"), "P");
    click(editor, "optGenerator");
    EXPECT_EQ(property("GenType"), "");
    EXPECT_FALSE(control(editor, "cboGenType")->isHidden());
}

// Filling the screen selects the options through their handlers: Null flags become False,
// a type list shows in the type box under Generator Type. Stored names that begin like a
// listed one show as stored.
TEST_F(ManifestHeaderTest, FillingTheScreenSelectsOptionsAsClicksWould)
{
    ExecuteSql(QStringLiteral("UPDATE tblManifests SET ExclusiveUse = NULL, EPAManifest = NULL, "
                              "RadiationLevelsInMilliSv = 1, GenType = 'G,NP', GenName = 'Acme', ManifestType = 'Barn', "
                              "CarrierName = 'fast' WHERE ManifestKey = ?"),
               {manifestKeys.at(2)});
    QPointer<frmManifests> other = open(manifestKeys.at(2));
    EXPECT_EQ(texts({"cboGenName", "cboManType", "cboCarrierName"}, other), (QStringList{"Acme", "Barn", "fast"}));
    // Shown as No, which they read as, and held as stored, so a save keeps them.
    EXPECT_TRUE(other->objMan().ExclusiveUse().isNull());
    EXPECT_TRUE(other->objMan().EPAManifest().isNull());
    EXPECT_TRUE(control<QRadioButton>(other, "optExclNo")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(other, "optMilli")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(other, "optGenerator")->isChecked());
    EXPECT_EQ(text(other, "cboGenType"), "G,NP");
    EXPECT_TRUE(control(other, "txtEPAManifestNumber")->isHidden());

    ExecuteSql(QStringLiteral("UPDATE tblManifests SET GenType = NULL WHERE ManifestKey = ?"), {manifestKeys.at(2)});
    QPointer<frmManifests> blank = open(manifestKeys.at(2));
    EXPECT_TRUE(control<QRadioButton>(blank, "optGenerator")->isChecked());
    EXPECT_EQ(CStr(blank->objMan().GenType()), "");
}

TEST_F(ManifestHeaderTest, EscapeAtOnceKeepsTheShownChoices)
{
    ASSERT_TRUE(TypeIntoAndLeave(editor, "txtShippingDate", "3/4/2026"));
    const QStringList shown = ComboTexts(editor);
    EXPECT_TRUE(shown.contains("txtShippingDate: 03/04/2026")) << shown.join('|').toStdString();
    EXPECT_TRUE(EscapeAtOnceKeepsTheComboTexts(editor));
    EXPECT_EQ(ComboTexts(editor), shown);
    EXPECT_EQ(editor->objMan().ShippingDate().dateValue().date(), QDate(2026, 3, 4));
}

TEST_F(ManifestHeaderTest, AShippingDateThatIsNoDateIsRefused)
{
    ASSERT_TRUE(TypeIntoAndLeave(editor, "txtShippingDate", "3/4/2026"));
    EXPECT_EQ(text(editor, "txtShippingDate"), "03/04/2026");
    EXPECT_EQ(text(editor, "txtShippingDate_542"), "03/04/2026");
    EXPECT_EQ(editor->objMan().ShippingDate().dateValue().date(), QDate(2026, 3, 4));

    for (const char* typed : {"13/13/2026", "01/45/2026", "13/03/2026", "31/12/2026"}) {
        SCOPED_TRACE(typed);
        dialogs.clear();
        EXPECT_FALSE(TypeIntoAndLeave(editor, "txtShippingDate", typed));
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().front().text, "Invalid Date");
        EXPECT_EQ(dialogs.shown().front().title, "Error");
        EXPECT_EQ(dialogs.shown().front().icon, MsgIcon::Critical);
        EXPECT_EQ(editor->objMan().ShippingDate().dateValue().date(), QDate(2026, 3, 4));
    }

    dialogs.clear();
    ASSERT_TRUE(TypeIntoAndLeave(editor, "txtShippingDate", ""));
    EXPECT_TRUE(editor->objMan().ShippingDate().isNull());
    EXPECT_EQ(text(editor, "txtShippingDate_542"), "");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ManifestHeaderTest, TheCalendarWritesTheClickedDate)
{
    altCombo* date = control<altCombo>(editor, "txtShippingDate");
    whilePopupOpen<dlgCalendar>(date, [](dlgCalendar& popup) {
        popup.mvwPick()->setSelectedDate(QDate(2026, 7, 1));
        const CalendarDay day = FindCalendarDay(popup.mvwPick(), 15);
        ASSERT_NE(day.viewport, nullptr);
        QTest::mouseClick(day.viewport, Qt::LeftButton, {}, day.centre);
    });
    date->findChild<QAbstractButton*>(QStringLiteral("cmdDropButton"))->click();
    EXPECT_EQ(text(editor, "txtShippingDate"), "07/15/2026");
    EXPECT_EQ(text(editor, "txtShippingDate_542"), "07/15/2026");
    EXPECT_EQ(editor->objMan().ShippingDate().dateValue().date(), QDate(2026, 7, 15));
}

} // namespace
