/*
 * Lays out a text box, a button and some labels, and on a click measures the text box's content.
 * The click handler turns the document into RTF, has it measured at the box's present width and
 * writes the number into the height label. The widgets are children of the form, which deletes
 * them; only the two that the handler needs are kept as members.
 */
#include "core/windows/Form1.h"

#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/RichTextLayout.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

QLabel* label(const QString& name, const QString& caption, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QFrame* pictureBox(const QString& name, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::Box);
    // Sizes are given in twips, 1440 to the inch, and converted for the screen of the parent. At
    // 96 dots to the inch, 1935 by 1335 twips comes to 129 by 89 pixels.
    box->setMinimumSize(Twips::toPixelsX(1935, parent), Twips::toPixelsY(1335, parent));
    return box;
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(ArialFont(8.25));

    m_txtOffscreen = new QTextEdit(this);
    m_txtOffscreen->setObjectName(QStringLiteral("txtOffscreen"));
    m_txtOffscreen->setMinimumSize(Twips::toPixelsX(4695, this), Twips::toPixelsY(1935, this));
    auto* cmdPaint = new QPushButton(QStringLiteral("Command1"), this);
    cmdPaint->setObjectName(QStringLiteral("cmdPaint"));
    m_lblHeight = label(QStringLiteral("lblHeight"), QStringLiteral("height"), this);
    auto* lblWidth = label(QStringLiteral("lblWidth"), QStringLiteral("width"), this);

    auto* layout = new QGridLayout(this);
    // The text box spans all four columns, and the two picture boxes below share them two and two.
    layout->addWidget(m_txtOffscreen, 0, 0, 1, 4);
    layout->addWidget(cmdPaint, 1, 0);
    layout->addWidget(label(QStringLiteral("lblHeightCaption"), QStringLiteral("Height:"), this), 2, 0);
    layout->addWidget(m_lblHeight, 2, 1);
    layout->addWidget(label(QStringLiteral("lblWidthCaption"), QStringLiteral("Width:"), this), 3, 0);
    layout->addWidget(lblWidth, 3, 1);
    layout->addWidget(pictureBox(QStringLiteral("Picture1"), this), 4, 0, 1, 2);
    layout->addWidget(pictureBox(QStringLiteral("Picture2"), this), 4, 2, 1, 2);

    connect(cmdPaint, &QPushButton::clicked, this, &Form1::cmdPaint_Click);
}

void Form1::cmdPaint_Click()
{
    // A whole number of any size: a tall text measures far beyond 16 bits.
    const int widthTwips = Twips::fromPixelsX(m_txtOffscreen->viewport()->width(), this);
    // Measuring starts from the RTF text and not from the QTextEdit's own layout, so the result
    // can differ from the height seen on the screen.
    const int height = MeasureRtfHeight(RtfWriter::write(*m_txtOffscreen->document()), widthTwips,
                                        FontFamilies::twipFont(QStringLiteral("Arial"), 8.25));
    m_lblHeight->setText(QString::number(height));
}

#include "moc_Form1.cpp"
