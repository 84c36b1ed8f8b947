#pragma once

#include "controls/windows/altCombo.h"
#include "controls/windows/ctlAutoFill.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The texts of a window's auto-fill and lookup combos, each as "name: text".
inline QStringList ComboTexts(const QWidget* window)
{
    QStringList texts;
    for (const ctlAutoFill* combo : window->findChildren<ctlAutoFill*>())
        texts << combo->objectName() + QStringLiteral(": ") + combo->Text();
    for (const altCombo* combo : window->findChildren<altCombo*>())
        texts << combo->objectName() + QStringLiteral(": ") + combo->Text();
    return texts;
}

// Gives each shown combo of the window in turn the focus as the window becomes active (the
// focus set while another window is active, as when the window opens with the focus there),
// and presses Escape there at once, as a user may right after a window opens. Succeeds when
// no combo's text changed.
inline ::testing::AssertionResult EscapeAtOnceKeepsTheComboTexts(QWidget* window)
{
    QList<QPointer<QWidget>> combos;
    for (QWidget* combo : window->findChildren<ctlAutoFill*>())
        combos << combo;
    for (QWidget* combo : window->findChildren<altCombo*>())
        combos << combo;
    const QPointer<QWidget> shown = window;
    QWidget elsewhere;
    elsewhere.resize(50, 50);
    int tried = 0;
    for (const QPointer<QWidget>& combo : combos) {
        if (!combo || !combo->isVisibleTo(window) || !combo->isEnabled())
            continue;
        ++tried;
        elsewhere.show();
        elsewhere.activateWindow();
        if (!QTest::qWaitForWindowActive(&elsewhere))
            return ::testing::AssertionFailure() << "no other window became active";
        combo->setFocus();
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return ::testing::AssertionFailure() << "the window did not become active";
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !combo->isAncestorOf(focus))
            return ::testing::AssertionFailure() << "the focus came to "
                                                 << (focus ? focus->metaObject()->className() : "nothing") << " "
                                                 << (focus ? focus->objectName().toStdString() : std::string())
                                                 << ", not to " << combo->objectName().toStdString();
        const QStringList before = ComboTexts(window);
        QTest::keyClick(focus, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!shown)   // Escape closed a dialog that deletes itself
            break;
        const QStringList after = ComboTexts(window);
        if (after != before)
            return ::testing::AssertionFailure() << "Escape in " << combo->objectName().toStdString()
                                                 << "\nbefore: " << before.join(u'|').toStdString()
                                                 << "\nafter: " << after.join(u'|').toStdString();
    }
    if (tried == 0)
        return ::testing::AssertionFailure() << "the window shows no combo";
    return ::testing::AssertionSuccess();
}
