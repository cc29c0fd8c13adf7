#include "kavrincellrow.h"

#include "kavrinoneline.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {
QList<int> toInts(const QVariantList &list)
{
    QList<int> out;
    out.reserve(list.size());
    for (const QVariant &v : list)
        out << v.toInt();
    return out;
}

QVariantList toVariants(const QList<int> &list)
{
    QVariantList out;
    out.reserve(list.size());
    for (int v : list)
        out << v;
    return out;
}
} // namespace

KavrinCellRow::KavrinCellRow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // The stripes and fills under the row show through between the texts.
    setOpaquePainting(false);
}

void KavrinCellRow::setRecord(const QJSValue &record)
{
    // A row reused for another record is always given a new one; the same
    // record given again may have changed inside, so it is read again too.
    m_record = record;
    emit recordChanged();
    textsDirty();
}

void KavrinCellRow::setKeys(const QStringList &keys)
{
    if (keys == m_keys)
        return;
    m_keys = keys;
    emit keysChanged();
    textsDirty();
}

QVariantList KavrinCellRow::lefts() const
{
    return toVariants(m_lefts);
}

void KavrinCellRow::setLefts(const QVariantList &list)
{
    setLayout(m_lefts, list);
}

QVariantList KavrinCellRow::widths() const
{
    return toVariants(m_widths);
}

void KavrinCellRow::setWidths(const QVariantList &list)
{
    setLayout(m_widths, list);
}

void KavrinCellRow::setLayout(QList<int> &to, const QVariantList &list)
{
    const QList<int> values = toInts(list);
    if (values == to)
        return;
    to = values;
    emit layoutChanged();
    update();
}

void KavrinCellRow::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    emit fontChanged();
    update();
}

void KavrinCellRow::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void KavrinCellRow::textsDirty()
{
    m_textsRead = false;
    emit textsChanged();
    update();
}

QStringList KavrinCellRow::texts() const
{
    if (m_textsRead)
        return m_texts;
    m_texts.clear();
    m_texts.reserve(m_keys.size());
    const bool isObject = m_record.isObject();
    for (const QString &key : m_keys) {
        const QJSValue v = isObject ? m_record.property(key) : QJSValue();
        m_texts << (v.isUndefined() ? QString() : v.toString());
    }
    m_textsRead = true;
    return m_texts;
}

// Each cell is shaped once: a text that fits, as most do, is drawn from
// that layout, and only a text too wide is shaped again, cut.
void KavrinCellRow::paint(QPainter *painter)
{
    const QStringList all = texts();
    const qsizetype n = qMin(all.size(), qMin(m_lefts.size(), m_widths.size()));
    if (n == 0)
        return;
    painter->setFont(m_font);
    painter->setPen(m_color);
    const qreal h = height();
    for (qsizetype i = 0; i < n; ++i) {
        const int w = m_widths.at(i);
        if (w <= 0 || all.at(i).isEmpty())
            continue;
        QTextLayout layout;
        if (!KavrinOneLine::shape(layout, KavrinOneLine::firstLine(all.at(i)), m_font))
            continue;
        const QTextLine line = layout.lineAt(0);
        const qreal top = qRound((h - line.height()) / 2);
        if (line.naturalTextWidth() <= w) {
            layout.draw(painter, QPointF(m_lefts.at(i), top));
            continue;
        }
        const QFontMetricsF metrics(m_font);
        painter->drawText(QRectF(m_lefts.at(i), 0, w, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(layout.text(), Qt::ElideRight, w));
    }
}
