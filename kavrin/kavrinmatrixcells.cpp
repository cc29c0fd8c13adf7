#include "kavrinmatrixcells.h"

#include "kavrinstrippainter.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>

#include <cmath>

KavrinMatrixCells::KavrinMatrixCells(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void KavrinMatrixCells::setLooks(const QVariantList &looks)
{
    m_looksSource = looks;
    m_looks.clear();
    m_looks.reserve(looks.size());
    for (const QVariant &v : looks) {
        const QVariantMap m = v.toMap();
        Look look;
        look.fill = m.value(QStringLiteral("fill")).value<QColor>();
        look.text = m.value(QStringLiteral("text")).toString();
        look.ink = m.value(QStringLiteral("ink")).value<QColor>();
        m_looks.append(look);
    }
    m_prepared = false;
    update();
    emit looksChanged();
}

void KavrinMatrixCells::setCells(const QVariantList &cells)
{
    m_cellsSource = cells;
    m_cells.clear();
    m_cells.reserve(cells.size());
    for (const QVariant &v : cells)
        m_cells.append(v.toInt());
    m_prepared = false;
    update();
    emit cellsChanged();
}

void KavrinMatrixCells::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    update();
    emit layoutChanged();
}

void KavrinMatrixCells::setOrigin(qreal origin)
{
    if (m_origin == origin)
        return;
    m_origin = origin;
    update();
    emit layoutChanged();
}

void KavrinMatrixCells::setPitchX(qreal pitch)
{
    if (m_pitchX == pitch)
        return;
    m_pitchX = pitch;
    update();
    emit layoutChanged();
}

void KavrinMatrixCells::setPitchY(qreal pitch)
{
    if (m_pitchY == pitch)
        return;
    m_pitchY = pitch;
    update();
    emit layoutChanged();
}

void KavrinMatrixCells::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    m_prepared = false;
    update();
    emit fontChanged();
}

void KavrinMatrixCells::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    const QFontMetricsF metrics(m_font);
    const int px = m_font.pixelSize() > 0 ? m_font.pixelSize() : int(std::ceil(metrics.height()));
    // Room above the baseline for the tallest glyph and below it for a
    // descender.
    m_base = int(std::ceil(px * 1.15)) + 1;
    const int h = int(std::ceil(px * 1.6)) + 2;
    // A canvas measures a text in whole pixels.
    const QFontMetrics whole(m_font);
    for (Look &look : m_looks) {
        look.advance = whole.horizontalAdvance(look.text);
        look.written = QImage();
        if (look.text.isEmpty())
            continue;
        const int w = int(std::ceil(metrics.boundingRect(look.text).right())) + 2 * m_margin + 2;
        QImage written(qMax(1, w), h, QImage::Format_ARGB32_Premultiplied);
        written.fill(Qt::transparent);
        QPainter p(&written);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath path;
        path.addText(m_margin, m_base, m_font, look.text);
        p.fillPath(path, look.ink);
        p.end();
        look.written = written;
    }
    // The texts in the order a canvas writes them grouped by ink: the inks
    // as the looks first bring them, each ink's looks in turn, each look's
    // cells in turn. Where a long text reaches over its neighbour's, the
    // one written later lies above.
    QVector<QVector<int>> byLook(m_looks.size());
    for (int i = 0; i < m_cells.size(); ++i) {
        const int at = m_cells.at(i);
        if (at >= 0 && at < m_looks.size())
            byLook[at].append(i);
    }
    QVector<QRgb> inks;
    for (const Look &look : m_looks)
        if (!inks.contains(look.ink.rgba()))
            inks.append(look.ink.rgba());
    m_textOrder.clear();
    m_textOrder.reserve(m_cells.size());
    for (const QRgb ink : inks)
        for (int k = 0; k < m_looks.size(); ++k)
            if (m_looks.at(k).ink.rgba() == ink)
                m_textOrder += byLook.at(k);
}

void KavrinMatrixCells::paintCells(QPainter *painter, const QRectF &shown, bool copy) const
{
    const int n = m_count;
    if (n <= 0 || m_cells.size() < qsizetype(n) * n)
        return;
    int r0 = 0, r1 = n;
    if (shown.isValid() && m_pitchY > 0) {
        r0 = qBound(0, int(std::floor((shown.top() - m_origin) / m_pitchY)) - 1, n);
        r1 = qBound(0, int(std::ceil((shown.bottom() - m_origin) / m_pitchY)) + 1, n);
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // Cells a pixel apart do not touch, so the order they are filled in
    // does not show; all of them go down before any text.
    for (int r = r0; r < r1; ++r) {
        for (int c = 0; c < n; ++c) {
            const int at = m_cells.at(r * n + c);
            if (at < 0 || at >= m_looks.size())
                continue;
            painter->fillRect(QRectF(m_origin + c * m_pitchX, m_origin + r * m_pitchY, m_pitchX - 1, m_pitchY - 1),
                              m_looks.at(at).fill);
        }
    }
    for (const int i : m_textOrder) {
        const int r = i / n, c = i % n;
        if (r < r0 || r >= r1)
            continue;
        const Look &look = m_looks.at(m_cells.at(i));
        if (look.text.isEmpty())
            continue;
        // Centred by the advance and rounded as a script rounds, halves up.
        const qreal x = std::floor(m_origin + c * m_pitchX + (m_pitchX - look.advance) / 2 + 0.5);
        const qreal y = std::floor(m_origin + r * m_pitchY + m_pitchY / 2 + 4 + 0.5);
        if (copy) {
            painter->drawImage(QPointF(x - m_margin, y - m_base), look.written);
        } else {
            QPainterPath path;
            path.addText(x, y, m_font, look.text);
            painter->fillPath(path, look.ink);
        }
    }
}

void KavrinMatrixCells::paint(QPainter *painter)
{
    if (m_count <= 0 || m_looks.isEmpty())
        return;
    prepare();
    const QTransform t = painter->deviceTransform();
    // A copy lands on whole pixels only under a move by whole pixels.
    const bool whole = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
    if (!whole) {
        paintCells(painter, QRectF(), false);
        return;
    }
    KavrinStripPainter::paintOnto(painter, m_sheet,
                                  [this](QPainter *p, const QRectF &shown) { paintCells(p, shown, true); });
}
