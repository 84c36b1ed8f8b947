#include "ManifestEditorFixture.h"

#include "core/Database.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace {

// Every input and caption of every tab lies whole within the editor at the size it opens at,
// whatever the manifest type, whose captions (the permit's above all) differ in length, and
// shows its whole caption: no click aimed at one box lands in another.
TEST_F(ManifestEditorTest, EveryTabOfEveryManifestTypeFitsTheWindowItOpensIn)
{
    const QStringList types{"NRC", "US Ecology", "Barnwell", "EnergySolutions", "EnergySolutions BPF", "EnergySolutions TN",
                            "RACE", "MSR", "WCS", "UniTech - ORSC", "Envirocare", "ATG"};
    for (const QString& type : types) {
        SCOPED_TRACE(type.toStdString());
        ExecuteSql("UPDATE tblManifests SET ManifestType = ? WHERE ManifestKey = ?", {type, manifestKeys.at(0)});
        QPointer<frmManifests> editor = open(manifestKeys.at(0));
        auto* tabs = control<QTabBar>(editor, "tsData");
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            const QRect window = editor->rect();
            for (QWidget* child : editor->TabPage(tab + 1)->findChildren<QWidget*>()) {
                if (!child->isVisibleTo(editor) || (!qobject_cast<QLineEdit*>(child) && !qobject_cast<QLabel*>(child)))
                    continue;
                const QString what = tabs->tabText(tab) + ": " + child->objectName() + " " + ControlText(child);
                const QRect placed(child->mapTo(editor, QPoint(0, 0)), child->size());
                EXPECT_TRUE(window.contains(placed)) << what.toStdString();
                if (auto* label = qobject_cast<QLabel*>(child); label && !label->wordWrap())
                    EXPECT_GE(label->width(), label->minimumSizeHint().width()) << what.toStdString();
                // A box of its own width shows the start of its text, twelve digits or all it holds.
                if (auto* input = qobject_cast<QLineEdit*>(child); input && input->minimumWidth() != input->maximumWidth()) {
                    const QString digits(qMin(input->maxLength(), 12), QLatin1Char('0'));
                    EXPECT_GE(input->width(), input->fontMetrics().horizontalAdvance(digits)) << what.toStdString();
                }
            }
            if (!qEnvironmentVariableIsEmpty("VS_TAB_SHOTS"))
                editor->grab().save(qEnvironmentVariable("VS_TAB_SHOTS") + "/" + type + "-" + QString::number(tab + 1) + ".png");
        }
        editor->close();
        delete editor.data();
    }
}

} // namespace
