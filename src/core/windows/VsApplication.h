#pragma once

#include <QApplication>

// The application object. A run-time error that no window traps by design reaches the
// top of its event here: it is logged and shown as "number - description", and the
// program goes on. Windows open over the window they are opened from.
class VsApplication : public QApplication
{
public:
    VsApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
