/*
 * Puts a wait cursor on Qt's override stack and takes it off at most once, by an early restore()
 * or the destructor.
 */
#include "core/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_active = true;
    }
}

BusyCursor::~BusyCursor()
{
    restore();
}

void BusyCursor::restore()
{
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
    m_active = false;
}
