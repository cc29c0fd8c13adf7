#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <QtQml/qqmlregistration.h>

// The cells of a CorrelationMatrix of many cells and their value texts:
// each cell a rectangle of its look's fill a pitch apart less a pixel, its
// text written in its look's ink, centred by its advance and standing on
// whole pixels, as the matrix's canvas paints a small matrix.
//
// Each distinct text and ink is written once, as a filled outline as a
// canvas writes it, into a picture kept until the looks or the font change,
// and copied into the cells; a text on whole pixels comes out the same
// either way. The cells are painted in strips of rows at once on the
// global pool's threads (KavrinStripPainter): on the GUI thread the
// raster painter hands each antialiased cell to the pool in pieces.
class KavrinMatrixCells : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The distinct looks { fill, text, ink }, and each cell's index into
    // them, row by row: count * count of them.
    Q_PROPERTY(QVariantList looks READ looks WRITE setLooks NOTIFY looksChanged)
    Q_PROPERTY(QVariantList cells READ cells WRITE setCells NOTIFY cellsChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY layoutChanged)
    // The first cell's top left corner on both axes, and the pitch across
    // and down.
    Q_PROPERTY(qreal origin READ origin WRITE setOrigin NOTIFY layoutChanged)
    Q_PROPERTY(qreal pitchX READ pitchX WRITE setPitchX NOTIFY layoutChanged)
    Q_PROPERTY(qreal pitchY READ pitchY WRITE setPitchY NOTIFY layoutChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)

public:
    explicit KavrinMatrixCells(QQuickItem *parent = nullptr);

    QVariantList looks() const { return m_looksSource; }
    void setLooks(const QVariantList &looks);
    QVariantList cells() const { return m_cellsSource; }
    void setCells(const QVariantList &cells);
    int count() const { return m_count; }
    void setCount(int count);
    qreal origin() const { return m_origin; }
    void setOrigin(qreal origin);
    qreal pitchX() const { return m_pitchX; }
    void setPitchX(qreal pitch);
    qreal pitchY() const { return m_pitchY; }
    void setPitchY(qreal pitch);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);

    void paint(QPainter *painter) override;

signals:
    void looksChanged();
    void cellsChanged();
    void layoutChanged();
    void fontChanged();

private:
    struct Look
    {
        QColor fill;
        QString text;
        QColor ink;
        qreal advance = 0;
        // The text as written, and where its origin lies in it.
        QImage written;
    };
    // Works out each look's advance and written text, and the order of the
    // texts, once a change.
    void prepare();
    // The cells and texts that reach into `shown` (all for a null one);
    // `copy` copies the written texts, else each is written again.
    void paintCells(QPainter *painter, const QRectF &shown, bool copy) const;

    QVariantList m_looksSource;
    QVariantList m_cellsSource;
    QVector<Look> m_looks;
    QVector<int> m_cells;
    // The cells whose texts are written, in the order they are.
    QVector<int> m_textOrder;
    int m_count = 0;
    qreal m_origin = 0;
    qreal m_pitchX = 0;
    qreal m_pitchY = 0;
    QFont m_font;
    bool m_prepared = false;
    int m_margin = 2;
    int m_base = 0;
    QImage m_sheet;
};
