#pragma once

#include <QColor>
#include <QFont>
#include <QJSValue>
#include <QList>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One row of a table of records, its cells drawn by one item: a row of Text
// items costs a Text (and its bindings) per cell to make, and to lay out and
// draw again whenever the row is reused for another record as the list
// scrolls. Each cell shows the record's value under the column's key as
// plain text on one line, cut with an ellipsis to the column's width; only
// the first line of a value with line breaks is shown.
//
// A value reads as script's String() reads it (null as "null", a number in
// its shortest exact form); an absent one is empty.
class KavrinCellRow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QJSValue record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(QStringList keys READ keys WRITE setKeys NOTIFY keysChanged)
    // Where each cell's text starts, and how wide it may be, in whole
    // pixels (a script array of numbers, as a grid works them out).
    Q_PROPERTY(QVariantList lefts READ lefts WRITE setLefts NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList widths READ widths WRITE setWidths NOTIFY layoutChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The cells' texts, whole, as the row shows them before cutting.
    Q_PROPERTY(QStringList texts READ texts NOTIFY textsChanged)
    // The texts joined by commas: the row's name for assistive tools.
    Q_PROPERTY(QString spoken READ spoken NOTIFY textsChanged)

public:
    explicit KavrinCellRow(QQuickItem *parent = nullptr);

    QJSValue record() const { return m_record; }
    void setRecord(const QJSValue &record);
    QStringList keys() const { return m_keys; }
    void setKeys(const QStringList &keys);
    QVariantList lefts() const;
    void setLefts(const QVariantList &lefts);
    QVariantList widths() const;
    void setWidths(const QVariantList &widths);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QStringList texts() const;
    QString spoken() const { return texts().join(QStringLiteral(", ")); }

    void paint(QPainter *painter) override;

signals:
    void recordChanged();
    void keysChanged();
    void layoutChanged();
    void fontChanged();
    void colorChanged();
    void textsChanged();

private:
    void textsDirty();
    void setLayout(QList<int> &to, const QVariantList &list);

    QJSValue m_record;
    QStringList m_keys;
    QList<int> m_lefts;
    QList<int> m_widths;
    QFont m_font;
    QColor m_color;
    // The texts are read from the record when first needed after a change.
    mutable QStringList m_texts;
    mutable bool m_textsRead = false;
};
