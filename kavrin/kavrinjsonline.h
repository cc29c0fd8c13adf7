#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QTextLayout>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "kavrinjsonrows.h"

// One row of JsonViewer, its key and its value drawn by one item: a row of
// two Text items costs both (and their bindings) to make, and to lay out
// again whenever the list reuses the row for another as it scrolls. The row
// reads what it shows from the rows' index itself (KavrinJsonRows::shownAt),
// again when `row` changes or the rows do.
//
// The key (quoted, followed by ": ") starts `indent` px per level of depth
// and 18 px in, after the place of the container's triangle, which the view
// draws; the value follows it, 4 px on, or starts there when there is no key.
// Each is one line of plain text; the row does not cut them, the view clips.
// Its implicit width ends where its texts do. While assistive tools listen,
// it is a tree item named by `spoken`.
class KavrinJsonLine : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KavrinJsonRows *rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(qreal indent READ indent WRITE setIndent NOTIFY indentChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor keyColor READ keyColor WRITE setKeyColor NOTIFY keyColorChanged)
    // The value's colour by the row's kind (a KavrinJsonRows::Line).
    Q_PROPERTY(QVariantList tones READ tones WRITE setTones NOTIFY tonesChanged)
    // What the row shows, as KavrinJsonRows::shownAt gives it (empty outside
    // the rows), and where.
    Q_PROPERTY(int depth READ depth NOTIFY lineChanged)
    Q_PROPERTY(int kind READ kind NOTIFY lineChanged)
    Q_PROPERTY(QString key READ key NOTIFY lineChanged)
    Q_PROPERTY(QString text READ text NOTIFY lineChanged)
    // The row as assistive tools read it (KavrinJsonRows::spokenAt).
    Q_PROPERTY(QString spoken READ spoken NOTIFY lineChanged)
    // An open or a folded container, which shows a triangle.
    Q_PROPERTY(bool opener READ opener NOTIFY lineChanged)
    Q_PROPERTY(qreal keyX READ keyX NOTIFY placesChanged)
    Q_PROPERTY(qreal keyWidth READ keyWidth NOTIFY placesChanged)
    Q_PROPERTY(qreal valueX READ valueX NOTIFY placesChanged)
    Q_PROPERTY(QColor valueColor READ valueColor NOTIFY valueColorChanged)

public:
    explicit KavrinJsonLine(QQuickItem *parent = nullptr);

    KavrinJsonRows *rows() const { return m_rows; }
    void setRows(KavrinJsonRows *rows);
    int row() const { return m_row; }
    void setRow(int row);
    qreal indent() const { return m_indent; }
    void setIndent(qreal indent);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor keyColor() const { return m_keyColor; }
    void setKeyColor(const QColor &color);
    QVariantList tones() const;
    void setTones(const QVariantList &tones);

    int depth() const { return m_line.depth; }
    int kind() const { return int(m_line.kind); }
    QString key() const { return m_line.key; }
    QString text() const { return m_line.text; }
    QString spoken() const { return m_line.spoken; }
    bool opener() const { return m_line.kind >= KavrinJsonRows::OpenLine; }
    qreal keyX() const { return m_line.depth * m_indent + 18; }
    qreal keyWidth() const { return m_keyWidth; }
    qreal valueX() const { return m_line.key.isEmpty() ? keyX() : keyX() + m_keyWidth + 4; }
    QColor valueColor() const;

    void paint(QPainter *painter) override;

signals:
    void rowsChanged();
    void rowChanged();
    void indentChanged();
    void fontChanged();
    void keyColorChanged();
    void tonesChanged();
    void lineChanged();
    void placesChanged();
    void valueColorChanged();

protected:
    void componentComplete() override;

private:
    void read();
    // Names the row to assistive tools, as a tree item, when any listen.
    void speak();
    // Shapes the texts again, for a new line or font.
    void shape();

    QPointer<KavrinJsonRows> m_rows;
    int m_row = -1;
    qreal m_indent = 16;
    QFont m_font;
    QColor m_keyColor;
    QList<QColor> m_tones;
    KavrinJsonRows::Shown m_line;
    qreal m_keyWidth = 0;
    // Shaped once for each line, for its key's width and for every paint.
    QTextLayout m_keyLayout;
    QTextLayout m_valueLayout;
    bool m_keyShaped = false;
    bool m_valueShaped = false;
    // The name last given to assistive tools.
    bool m_named = false;
    QString m_name;
};
