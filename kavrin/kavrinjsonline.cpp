#include "kavrinjsonline.h"

#include <QAccessible>
#include <QPainter>
#include <QQmlContext>
#include <QQmlProperty>

#include <cmath>

#include "kavrinassistivetools.h"
#include "kavrinoneline.h"

KavrinJsonLine::KavrinJsonLine(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // The list's marks and fills show through beside the texts.
    setOpaquePainting(false);
}

void KavrinJsonLine::setRows(KavrinJsonRows *rows)
{
    if (rows == m_rows)
        return;
    if (m_rows)
        disconnect(m_rows, nullptr, this, nullptr);
    m_rows = rows;
    // Any change of the rows (a new value, a fold) may move what this row
    // shows.
    if (m_rows)
        connect(m_rows, &KavrinJsonRows::revisionChanged, this, &KavrinJsonLine::read);
    emit rowsChanged();
    read();
}

void KavrinJsonLine::setRow(int row)
{
    if (row == m_row)
        return;
    m_row = row;
    emit rowChanged();
    read();
}

void KavrinJsonLine::setIndent(qreal indent)
{
    if (qFuzzyCompare(indent, m_indent))
        return;
    m_indent = indent;
    emit indentChanged();
    shape();
}

void KavrinJsonLine::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    emit fontChanged();
    shape();
}

void KavrinJsonLine::setKeyColor(const QColor &color)
{
    if (color == m_keyColor)
        return;
    m_keyColor = color;
    emit keyColorChanged();
    update();
}

QVariantList KavrinJsonLine::tones() const
{
    QVariantList out;
    out.reserve(m_tones.size());
    for (const QColor &c : m_tones)
        out << c;
    return out;
}

void KavrinJsonLine::setTones(const QVariantList &tones)
{
    QList<QColor> next;
    next.reserve(tones.size());
    for (const QVariant &v : tones)
        next << v.value<QColor>();
    if (next == m_tones)
        return;
    m_tones = next;
    emit tonesChanged();
    emit valueColorChanged();
    update();
}

QColor KavrinJsonLine::valueColor() const
{
    const int k = int(m_line.kind);
    return k < m_tones.size() ? m_tones.at(k) : QColor();
}

void KavrinJsonLine::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    read();
}

void KavrinJsonLine::read()
{
    // Made with its rows and its row at once: one read when both are set.
    if (!isComponentComplete())
        return;
    KavrinJsonRows::Shown next;
    if (m_rows)
        m_rows->shownAt(m_row, next);
    const bool same = next.depth == m_line.depth && next.kind == m_line.kind && next.key == m_line.key
        && next.text == m_line.text && next.spoken == m_line.spoken;
    if (!same) {
        const bool kindChanged = next.kind != m_line.kind;
        m_line = next;
        shape();
        emit lineChanged();
        if (kindChanged)
            emit valueColorChanged();
    }
    // Also for a row made before the tools began to listen that is handed
    // a line like its own.
    speak();
}

void KavrinJsonLine::speak()
{
    if (!KavrinAssistiveTools::listening() || (m_named && m_name == m_line.spoken))
        return;
    QQmlContext *context = qmlContext(this);
    QQmlProperty role(this, QStringLiteral("Accessible.role"), context);
    if (!role.isValid())
        return;
    role.write(int(QAccessible::TreeItem));
    QQmlProperty(this, QStringLiteral("Accessible.name"), context).write(m_line.spoken);
    m_named = true;
    m_name = m_line.spoken;
}

void KavrinJsonLine::shape()
{
    m_keyShaped = !m_line.key.isEmpty()
        && KavrinOneLine::shape(m_keyLayout, KavrinOneLine::firstLine(m_line.key), m_font);
    m_valueShaped = !m_line.text.isEmpty()
        && KavrinOneLine::shape(m_valueLayout, KavrinOneLine::firstLine(m_line.text), m_font);
    m_keyWidth = m_keyShaped ? m_keyLayout.lineAt(0).naturalTextWidth() : 0;
    // As wide as what it draws: a row's picture is cleared and laid over
    // what lies beneath it pixel by pixel, and most rows' texts take a small
    // part of the view's width.
    const qreal valueWidth = m_valueShaped ? m_valueLayout.lineAt(0).naturalTextWidth() : 0;
    setImplicitWidth(std::ceil(valueX() + valueWidth) + 1);
    emit placesChanged();
    update();
}

void KavrinJsonLine::paint(QPainter *painter)
{
    const qreal h = height();
    if (m_keyShaped) {
        painter->setPen(m_keyColor);
        m_keyLayout.draw(painter, QPointF(keyX(), qRound((h - m_keyLayout.lineAt(0).height()) / 2)));
    }
    if (m_valueShaped) {
        painter->setPen(valueColor());
        m_valueLayout.draw(painter, QPointF(valueX(), qRound((h - m_valueLayout.lineAt(0).height()) / 2)));
    }
}
