#include "kavrinstrippainter.h"

#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <cstring>

namespace {
// Rows a painter covers. The rasteriser keeps the cells of a fill in a small
// pool and, when they overflow it, halves the rows it works on and walks the
// outline again, so a tall device walks each large path many times over;
// a short strip walks it about once.
constexpr int kRows = 32;
// Threads a paint takes at most, the calling one included.
constexpr int kThreads = 8;
} // namespace

int KavrinStripPainter::stripsFor(int height)
{
    return qMax(1, (height + kRows - 1) / kRows);
}

void KavrinStripPainter::paint(QImage &image, const QTransform &transform, const std::function<void(QPainter *, const QRectF &)> &draw)
{
    if (image.isNull())
        return;
    const int w = image.width();
    const int h = image.height();
    const qsizetype stride = image.bytesPerLine();
    uchar *const bits = image.bits();
    const QImage::Format format = image.format();
    const int rows = kRows;
    auto strip = [=, &draw](int y0, int y1) {
        std::memset(bits + y0 * stride, 0, size_t(stride) * size_t(y1 - y0));
        for (int top = y0; top < y1; top += rows) {
            const int bottom = qMin(y1, top + rows);
            // A painter of its own on these rows alone, the picture moved
            // up by a whole number of rows.
            QImage view(bits + top * stride, w, bottom - top, stride, format);
            QPainter p(&view);
            p.setTransform(transform * QTransform::fromTranslate(0, -top));
            p.setRenderHint(QPainter::Antialiasing, true);
            draw(&p, transform.inverted().mapRect(QRectF(0, top, w, bottom - top)));
        }
    };
    QThreadPool *pool = QThreadPool::globalInstance();
    const int strips = stripsFor(h);
    const int n = pool->contains(QThread::currentThread()) ? 1 : qMin(strips, kThreads);
    QSemaphore done;
    int handed = 0;
    // Each thread a run of whole strips.
    auto rowOf = [&](int k) { return qMin(h, (strips * k / n) * rows); };
    for (int k = 1; k < n; ++k) {
        const int y0 = rowOf(k), y1 = rowOf(k + 1);
        if (pool->tryStart([&strip, &done, y0, y1] {
                strip(y0, y1);
                done.release();
            }))
            ++handed;
        else
            strip(y0, y1);
    }
    strip(0, rowOf(1));
    done.acquire(handed);
}

void KavrinStripPainter::paintOnto(QPainter *painter, QImage &kept,
                                   const std::function<void(QPainter *, const QRectF &)> &draw)
{
    if (QThreadPool::globalInstance()->contains(QThread::currentThread())) {
        draw(painter, QRectF());
        return;
    }
    const QPaintDevice *device = painter->device();
    const int w = device->width();
    const int h = device->height();
    if (w <= 0 || h <= 0)
        return;
    if (kept.width() < w || kept.height() < h || kept.width() > w + 64 || kept.height() > h + 64)
        kept = QImage(w + 16, h + 16, QImage::Format_ARGB32_Premultiplied);
    QImage view(kept.bits(), w, h, kept.bytesPerLine(), kept.format());
    paint(view, painter->deviceTransform(), draw);
    // The view holds device pixels: at the device's ratio it covers the
    // device one to one.
    view.setDevicePixelRatio(device->devicePixelRatioF());
    painter->save();
    painter->resetTransform();
    painter->drawImage(QPointF(0, 0), view);
    painter->restore();
}
