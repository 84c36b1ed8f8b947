#include "controls/cStickyNote.h"
#include "controls/windows/frmStickyNote.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/windows/Twips.h"

#include "support/DataDbFixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr qint32 kContainer = 4;

class StickyNoteWindowTest : public ::testing::Test
{
public:   // the closing cases act on the window through these
    void SetUp() override
    {
        ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber) VALUES (?, 'C-4')"), {kContainer});
        ExecuteSql(QStringLiteral("INSERT INTO tblPackageNotes (PackageKey, Note) VALUES (?, 'Old')"), {kContainer});
        window.LoadByFKID(cStickyNote::kPackageNotes, kContainer);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QPlainTextEdit* txtNote() const { return window.findChild<QPlainTextEdit*>(QStringLiteral("txtNote")); }
    QPushButton* button(const char* name) const { return window.findChild<QPushButton*>(QLatin1String(name)); }

    static QStringList stored()
    {
        const RowArray rows = QueryRows(QStringLiteral("SELECT Note FROM tblPackageNotes WHERE PackageKey = ?"), {kContainer});
        QStringList notes;
        for (int r = 0; r < rows.rowCount(); ++r)
            notes << CellText(rows(0, r));
        return notes;
    }

    SharedConnectionFixture database;
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
    frmStickyNote window;
};

struct CloseCase {
    const char* name;
    std::function<void(StickyNoteWindowTest&)> close;
};

} // namespace

TEST_F(StickyNoteWindowTest, ShowsTheNoteOnPaleYellowPaper)
{
    EXPECT_EQ(window.windowTitle(), "Notes");
    EXPECT_EQ(txtNote()->toPlainText(), "Old");
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_EQ(txtNote()->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(txtNote()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(button("cmdSave")->text(), "Save");
    EXPECT_EQ(button("cmdCancel")->text(), "Cancel");
    EXPECT_EQ(window.width(), Twips::toPixelsX(5760, &window));
    EXPECT_EQ(window.height(), Twips::toPixelsY(3735, &window));
}

TEST_F(StickyNoteWindowTest, SaveStoresTheTextAndCloses)
{
    const QString longText = QString(70000, QLatin1Char('x'));   // no length limit
    txtNote()->setPlainText(longText);
    button("cmdSave")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(stored(), QStringList{longText});
}

TEST_F(StickyNoteWindowTest, SavingAnEmptiedNoteRemovesIt)
{
    txtNote()->clear();
    button("cmdSave")->click();
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(StickyNoteWindowTest, CancelEscAndTheCloseBoxDiscardTheText)
{
    const CloseCase cases[] = {
        {"Cancel", [](StickyNoteWindowTest& t) { t.button("cmdCancel")->click(); }},
        {"Esc", [](StickyNoteWindowTest& t) { QTest::keyClick(t.txtNote(), Qt::Key_Escape); }},
        {"close box", [](StickyNoteWindowTest& t) { t.window.close(); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        window.show();
        txtNote()->setPlainText("Changed");
        c.close(*this);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), QDialog::Rejected);
        EXPECT_EQ(stored(), QStringList{"Old"});
    }
}

TEST_F(StickyNoteWindowTest, AFailedSaveIsShownAndTheWindowKeepsTheText)
{
    // A note for a container that is not stored breaks the note table's link to its owner.
    frmStickyNote orphan;
    orphan.LoadByFKID(cStickyNote::kPackageNotes, 777);
    orphan.show();
    auto* text = orphan.findChild<QPlainTextEdit*>(QStringLiteral("txtNote"));
    text->setPlainText("Nobody's note");
    orphan.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();

    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_TRUE(scripted.shown().first().text.contains(QStringLiteral(" - "))) << scripted.shown().first().text.toStdString();
    EXPECT_EQ(scripted.shown().first().icon, MsgIcon::Critical);
    EXPECT_TRUE(orphan.isVisible());
    EXPECT_EQ(text->toPlainText(), "Nobody's note");
    EXPECT_TRUE(QueryRows(QStringLiteral("SELECT 1 FROM tblPackageNotes WHERE PackageKey = 777")).rowCount() == 0);
}
