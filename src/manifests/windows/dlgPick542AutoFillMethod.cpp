/*
 * Offers two grouping choices as buttons and keeps the caption of the one clicked as the answer.
 * The caption is thus both what the user reads and what Selection() returns, so rewording a button
 * also changes the value its caller receives.
 */
#include "manifests/windows/dlgPick542AutoFillMethod.h"

#include "platform/windows/Named.h"
#include "platform/windows/WindowFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

dlgPick542AutoFillMethod::dlgPick542AutoFillMethod(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pick AutoFill Method"));
    setFont(ArialFont(8.25));
    auto* text = Named(new QLabel(QStringLiteral("You may auto-fill the 542 by grouping the data to the generator level "
                                                 "or grouping to the waste description level.  Which would you prefer?")),
                       QStringLiteral("lblText"));
    text->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    for (const auto& [name, caption] : {std::pair{"cmdGenerator", "Generator"},
                                        std::pair{"cmdWasteDescription", "Waste Description"}}) {
        auto* button = Named(new QPushButton(QString::fromLatin1(caption)), QString::fromLatin1(name));
        // The answer is copied into the lambda because the loop's variables are gone by the time
        // of a click. It is stored before accept() so that it is in place when the dialog ends.
        connect(button, &QPushButton::clicked, this, [this, answer = QString::fromLatin1(caption)] {
            m_selection = answer;
            accept();
        });
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    setFixedWidth(360);
}

#include "moc_dlgPick542AutoFillMethod.cpp"
