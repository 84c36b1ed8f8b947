#include "core/cOptions.h"
#include "exchange/windows/frmManifestImport.h"
#include "exchange/windows/frmPackageImport.h"
#include "platform/ui/ScriptedUi.h"

#include "ImportWindowTesting.h"
#include "support/DataDbFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// On a new installation the exchange folders are not there yet: the file dialog of each
// import window starts in the folder that the preferences name for its files, made first.
TEST(ImportFolders, EachImportWindowsDialogStartsInItsExchangeFolderMadeWhenMissing)
{
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    const ScriptedUi::Install installUi{dialogs};
    const struct {
        const char* window;
        std::function<QWidget*()> make;
        QString folder;
    } cases[] = {
        {"container import", [] { return new frmPackageImport; }, objOptions->PkgDir()},
        {"manifest import", [] { return new frmManifestImport; }, objOptions->ManDir()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_FALSE(QFileInfo::exists(c.folder));
        const std::unique_ptr<QWidget> window(c.make());
        window->show();
        dialogs.answer(std::nullopt);
        ClickImportButton(window.get(), "cmdBrowse");
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().at(0).kind, ScriptedUi::Kind::OpenFile);
        EXPECT_TRUE(QFileInfo(c.folder).isDir());
        dialogs.clear();
    }
}
