#pragma once

#include "platform/rtf/FontFallback.h"

#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

// The texts of the document's fragments, from the position on, set in fonts that the box gave
// their run (FontFallback::setRunFonts) rather than in their own.
inline QStringList FragmentsInRunFonts(const QTextDocument& document, qsizetype from = 0)
{
    QStringList given;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().position() + it.fragment().length() > from
                && FontFallback::withoutRunFonts(it.fragment().charFormat()) != it.fragment().charFormat())
                given << it.fragment().text();
    return given;
}

// Each text typed into the box as one key press, after its last character.
inline void TypeAtTheEnd(QTextEdit* box, const QStringList& keys)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    for (const QString& key : keys)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, key, Qt::NoModifier);
}
