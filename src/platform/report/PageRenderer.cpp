#include "platform/report/PageRenderer.h"

#include "platform/report/Document.h"
#include "platform/rtf/RichTextLayout.h"

#include <QImage>
#include <QPainter>

namespace PageRenderer {

namespace {

// The side of a check box's square, twips.
constexpr int kCheckSize = 180;
constexpr int kCheckGap = 60;

QFont fontOf(const DrawOp& op)
{
    return twipFontOf(op.font);
}

int alignmentFlags(const DrawOp& op)
{
    const int horizontal = op.align == TextAlign::Right ? Qt::AlignRight
        : op.align == TextAlign::Center                 ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    return horizontal | Qt::AlignTop | (op.wordWrap ? Qt::TextWordWrap : 0);
}

void drawText(QPainter& painter, const DrawOp& op, const QRect& rect)
{
    // An empty cell draws nothing; forms print many.
    if (op.text.isEmpty())
        return;
    QString text = op.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A form draws thousands of cells in a few fonts. Setting an equal font again would
    // replace the painter's resolved font, and each cell would look its font up anew.
    const QFont font = fontOf(op);
    if (painter.font() != font)
        painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, alignmentFlags(op), text);
}

void drawCheckBox(QPainter& painter, const DrawOp& op)
{
    const int side = qMin(kCheckSize, op.rect.height());
    const QRect box(op.rect.left(), op.rect.top() + (op.rect.height() - side) / 2, side, side);
    painter.setPen(QPen(Qt::black, 10));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (op.checked) {
        painter.setPen(QPen(Qt::black, 20));
        painter.drawLine(box.topLeft() + QPoint(30, 30), box.bottomRight() - QPoint(30, 30));
        painter.drawLine(box.topRight() + QPoint(-30, 30), box.bottomLeft() + QPoint(30, -30));
    }
    if (!op.text.isEmpty())
        drawText(painter, op, op.rect.adjusted(side + kCheckGap, 0, 0, 0));
}

}

void draw(QPainter& painter, const DrawOp& op)
{
    switch (op.kind) {
    case DrawOp::Kind::Text:
        drawText(painter, op, op.rect);
        break;
    case DrawOp::Kind::RichText:
        if (!op.text.isEmpty())
            RichTextLayout(op.text, op.rect.width(), fontOf(op)).draw(painter, op.rect, op.sliceTop);
        break;
    case DrawOp::Kind::Line:
        painter.setPen(QPen(Qt::black, op.penWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(op.line);
        break;
    case DrawOp::Kind::Rectangle:
        painter.setPen(QPen(Qt::black, op.penWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(op.rect);
        break;
    case DrawOp::Kind::CheckBox:
        drawCheckBox(painter, op);
        break;
    case DrawOp::Kind::Image: {
        const QImage image = QImage::fromData(op.image);
        if (!image.isNull())
            painter.drawImage(op.rect, image);
        break;
    }
    }
}

void draw(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const DrawOp& op : page.ops)
        draw(painter, op);
    painter.restore();
}

}
