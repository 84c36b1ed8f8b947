#pragma once

#include "controls/windows/ListView.h"
#include "core/Database.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/PlainTextBox.h"
#include "support/DataDbFixture.h"
#include "support/FindControl.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Drives a maintenance window as its user does: the focus moves into a control before it
// acts, so the field being left writes its text back first.
class MaintenanceDriver
{
public:
    explicit MaintenanceDriver(QWidget* window) : m_window(window)
    {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    ~MaintenanceDriver() { delete m_window.data(); }

    bool isOpen() const { return m_window && m_window->isVisible(); }
    QWidget* window() const { return m_window; }

    template <typename Widget = QWidget>
    Widget* control(const char* name) const
    {
        return FindControl<Widget>(m_window, name);
    }

    // Types into a field and leaves it in the field (not yet written back).
    void type(const char* field, const QString& text) const
    {
        QWidget* input = control(field);
        input->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(input))
            line->setText(text);
        else
            static_cast<QPlainTextEdit*>(input)->setPlainText(text);
    }
    QString text(const char* field) const { return InputText(control(field)); }
    void click(const char* button) const
    {
        auto* cmd = control<QPushButton>(button);
        cmd->setFocus();
        cmd->click();
    }
    // A search keystroke: the box takes the focus, then its text changes.
    void search(const char* box, const QString& text) const
    {
        auto* input = control<QLineEdit>(box);
        input->setFocus();
        input->setText(text);
    }

    ListView* list(const char* name) const { return control<ListView>(name); }
    // The texts of one column of the list, in its order.
    QStringList rows(const char* name, int column) const
    {
        QStringList texts;
        ListView* view = list(name);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            texts << view->topLevelItem(i)->text(column);
        return texts;
    }
    int selectedRow(const char* name) const
    {
        ListView* view = list(name);
        return view->currentItem() ? view->indexOfTopLevelItem(view->currentItem()) : -1;
    }
    // The event loop runs on after the click, as it does for the user.
    void clickRow(const char* name, int row) const
    {
        ListView* view = list(name);
        view->setFocus();
        view->setCurrentItem(view->topLevelItem(row));
        QCoreApplication::processEvents();
    }
    // A click with the mouse, through the list's own press and release handling.
    void mouseClickRow(const char* name, int row) const
    {
        ListView* view = list(name);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->topLevelItem(row)).center());
        QCoreApplication::processEvents();
    }
    void clickHeader(const char* name, int column) const { emit list(name)->ColumnClick(column); }

private:
    QPointer<QWidget> m_window;
};
