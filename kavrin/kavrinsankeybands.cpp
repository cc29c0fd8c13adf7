#include "kavrinsankeybands.h"

#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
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

void KavrinSankeyBands::paintBands(QPainter *painter) const
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    for (const Band &b : m_bands) {
        const qreal c = (b.tx - b.sx) * 0.5;
        const qreal th = b.thickness;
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
    QThreadPool *pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        paintBands(painter);
        return;
    }
    // The painter is used by one thread at a time: this one waits until
    // the pool thread is done with it.
    QSemaphore done;
    const bool started = pool->tryStart([this, painter, &done] {
        paintBands(painter);
        done.release();
    });
    if (!started) {
        paintBands(painter);
        return;
    }
    done.acquire();
}
