/*
 * Turns the variant maps into plain band records once, so that painting reads only numbers and
 * colours. setBands() rebuilds the records and asks for a repaint; paint() hands paintBands() to
 * the strip painter, which may run it on several threads at once, so it only reads m_bands and
 * builds each path locally.
 */
#include "kavrinsankeybands.h"

#include "kavrinstrippainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>

KavrinSankeyBands::KavrinSankeyBands(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void KavrinSankeyBands::setBands(const QVariantList &bands)
{
    m_source = bands;
    m_bands.clear();
    m_bands.reserve(bands.size());
    for (const QVariant &v : bands) {
        const QVariantMap m = v.toMap();
        m_bands.append({m.value(QStringLiteral("sx")).toReal(), m.value(QStringLiteral("tx")).toReal(),
                        m.value(QStringLiteral("y0")).toReal(), m.value(QStringLiteral("y1")).toReal(),
                        m.value(QStringLiteral("thickness")).toReal(),
                        m.value(QStringLiteral("color")).value<QColor>()});
    }
    update();
    emit bandsChanged();
}

void KavrinSankeyBands::paintBands(QPainter *painter, const QRectF &shown) const
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    for (const Band &b : m_bands) {
        // Both control points sit at mid-span, level with their own ends: from sx 100 to tx 300, c
        // is 100 and both lie at x 200.
        const qreal c = (b.tx - b.sx) * 0.5;
        const qreal th = b.thickness;
        // The curves stay within their end points' box.
        const qreal top = qMin(b.y0, b.y1), bottom = qMax(b.y0, b.y1) + th;
        // An invalid rectangle skips nothing. With y0 10, y1 50 and thickness 8 the band spans 10
        // to 58, so a strip starting at 60 skips it.
        if (shown.isValid() && (bottom < shown.top() - 1 || top > shown.bottom() + 1))
            continue;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.moveTo(b.sx, b.y0);
        path.cubicTo(b.sx + c, b.y0, b.tx - c, b.y1, b.tx, b.y1);
        path.lineTo(b.tx, b.y1 + th);
        path.cubicTo(b.tx - c, b.y1 + th, b.sx + c, b.y0 + th, b.sx, b.y0 + th);
        path.closeSubpath();
        painter->fillPath(path, b.color);
    }
}

void KavrinSankeyBands::paint(QPainter *painter)
{
    if (m_bands.isEmpty())
        return;
    KavrinStripPainter::paintOnto(painter, m_sheet,
                                  [this](QPainter *p, const QRectF &shown) { paintBands(p, shown); });
}
