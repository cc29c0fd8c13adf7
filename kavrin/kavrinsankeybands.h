#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QVector>
#include <QtQml/qqmlregistration.h>

// The bands of a SankeyDiagram: each a see-through band between two
// vertical edges, its top and bottom the same cubic curve a thickness
// apart, filled antialiased and nonzero as a Canvas path would be.
//
// Qt's raster painter hands each antialiased fill of more than a few dozen
// spans to the global thread pool in pieces and waits for them; a band has
// an edge pixel per column it crosses, so two hundred bands cost thousands
// of hand-overs, and the waking and waiting took five times as long as the
// filling (a frame of 38 ms for 7 ms of painting). A fill made on one of
// that pool's own threads is not split, so the bands are painted there,
// in strips of rows at once (KavrinStripPainter) on an image kept across
// paints and copied into the item's own; a paint() already on a pool
// thread paints straight onto its painter.
class KavrinSankeyBands : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Each band { sx, tx, y0, y1, thickness, color } in item coordinates:
    // from the source edge sx at y0 to the target edge tx at y1, `color`
    // already at the band's alpha.
    Q_PROPERTY(QVariantList bands READ bands WRITE setBands NOTIFY bandsChanged)

public:
    explicit KavrinSankeyBands(QQuickItem *parent = nullptr);

    QVariantList bands() const { return m_source; }
    void setBands(const QVariantList &bands);

    void paint(QPainter *painter) override;

signals:
    void bandsChanged();

private:
    struct Band
    {
        qreal sx, tx, y0, y1, thickness;
        QColor color;
    };
    // Paints the bands that reach into `shown` (all of them for a null one).
    void paintBands(QPainter *painter, const QRectF &shown) const;

    QVariantList m_source;
    QVector<Band> m_bands;
    // What the strips paint into: a size change of a pixel or two keeps it.
    QImage m_sheet;
};
