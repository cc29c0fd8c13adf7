#include "kavrintextsource.h"

#include <QMetaProperty>

KavrinTextSource::KavrinTextSource(QObject *parent)
    : QObject(parent)
{
}

QString KavrinTextSource::readItem() const
{
    return m_item ? m_item->property(m_property.toUtf8().constData()).toString() : QString();
}

QString KavrinTextSource::text() const
{
    if (m_stale) {
        m_stale = false;
        if (m_item)
            m_text = readItem();
    }
    return m_text;
}

void KavrinTextSource::setText(const QString &text)
{
    if (this->text() == text)
        return;
    m_text = text;
    emit textChanged();
}

// An owner that says when the text changes moves the text between items
// itself: the held text stays. A follower reads its new item's.
void KavrinTextSource::setItem(QObject *item)
{
    if (m_item == item)
        return;
    m_item = item;
    follow();
    emit itemChanged();
}

void KavrinTextSource::setItemProperty(const QString &name)
{
    if (m_property == name)
        return;
    m_property = name;
    follow();
    emit itemChanged();
}

void KavrinTextSource::setFollows(bool follows)
{
    if (m_follows == follows)
        return;
    m_follows = follows;
    follow();
    emit itemChanged();
}

void KavrinTextSource::follow()
{
    QObject::disconnect(m_notify);
    m_notify = {};
    if (!m_follows)
        return;
    if (m_item) {
        const QMetaObject *meta = m_item->metaObject();
        const int index = meta->indexOfProperty(m_property.toUtf8().constData());
        const QMetaProperty property = index >= 0 ? meta->property(index) : QMetaProperty();
        if (property.hasNotifySignal()) {
            const int slot = metaObject()->indexOfMethod("edited()");
            m_notify = QObject::connect(m_item, property.notifySignal(), this, metaObject()->method(slot));
        }
    }
    edited();
}

// A text item also says its text changed when only a format did. While
// the held text is the item's last one, a change that keeps the length is
// checked against it (a format, a character typed over another); one that
// changes the length changed the text.
void KavrinTextSource::edited()
{
    if (!m_stale && m_item) {
        const QVariant length = m_item->property("length");
        if (length.isValid() && length.toLongLong() == m_text.size()) {
            reread();
            return;
        }
    }
    m_stale = true;
    emit textChanged();
}

void KavrinTextSource::reread()
{
    const QString now = m_item ? readItem() : m_text;
    m_stale = false;
    if (now == m_text)
        return;
    m_text = now;
    emit textChanged();
}

QString KavrinTextSource::slice(int from, int to) const
{
    const QString all = text();
    const int n = int(all.size());
    from = qBound(0, from, n);
    to = qBound(from, to, n);
    return all.mid(from, to - from);
}
