#include "controls/windows/DataModeLook.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct ComboKeyCase {
    bool editable;
    bool locked;
    int indexAfterDown;
};

class LockedComboTest : public ::testing::TestWithParam<ComboKeyCase>
{
};

// A locked combo keeps its choice against the arrow keys, whether or not it is editable, and
// locking it again does not stack a second lock; unlocked, the keys choose as usual.
TEST_P(LockedComboTest, ArrowKeysChangeTheChoiceOnlyWhenUnlocked)
{
    const ComboKeyCase& c = GetParam();
    QComboBox combo;
    combo.setEditable(c.editable);
    combo.addItems({"A", "B", "C"});
    combo.setCurrentIndex(0);
    SetInputLocked(&combo, true);
    SetInputLocked(&combo, c.locked);
    combo.show();
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), c.indexAfterDown);
    EXPECT_EQ(combo.findChildren<QObject*>(QStringLiteral("vsComboLock"), Qt::FindDirectChildrenOnly).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(DataModeLook, LockedComboTest,
                         ::testing::Values(ComboKeyCase{false, true, 0}, ComboKeyCase{true, true, 0},
                                           ComboKeyCase{false, false, 1}, ComboKeyCase{true, false, 1}));

}
