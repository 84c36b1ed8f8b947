#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// Acts on the next modal dialog once its event loop runs, so a test can drive code that
// shows one. A dialog that the action leaves open is cancelled, so a test never hangs.
template <typename Dialog>
void whenModalShown(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog of the expected kind is shown";
            return;
        }
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}
