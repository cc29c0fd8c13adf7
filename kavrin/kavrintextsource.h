#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The text of an item, read from it only when someone asks. A text item
// makes a new string of its whole text for every read of its text; a script
// string of a megabyte made on every keystroke sets the script engine's
// garbage collector running over the whole program every few keys. Through
// this, a keystroke only says that the text changed; the text is read once,
// when it is next wanted, and kept until the next change.
//
// `item` and `itemProperty` ("text" unless set) name where the text lives.
// With `follows` (the default) every change signal of that property marks
// the text as changed; without it the owner says so itself, through
// edited() and reread(). Writing `text` puts a whole new text here, for the
// owner to hand on to the item.
class KavrinTextSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QObject *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QString itemProperty READ itemProperty WRITE setItemProperty NOTIFY itemChanged)
    Q_PROPERTY(bool follows READ follows WRITE setFollows NOTIFY itemChanged)

public:
    explicit KavrinTextSource(QObject *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    QObject *item() const { return m_item; }
    void setItem(QObject *item);
    QString itemProperty() const { return m_property; }
    void setItemProperty(const QString &name);
    bool follows() const { return m_follows; }
    void setFollows(bool follows);

    // The item's text changed: it is read again when next asked. A change
    // that keeps the item's `length` is read at once, and said only when the
    // text differs.
    Q_INVOKABLE void edited();
    // Reads the item's text now, and says it changed when it differs from
    // the one held (an item may keep a text written to it in a form of its
    // own).
    Q_INVOKABLE void reread();
    // The characters from `from` up to `to`, clamped to the text.
    Q_INVOKABLE QString slice(int from, int to) const;

signals:
    void textChanged();
    void itemChanged();

private:
    QString readItem() const;
    void follow();

    QPointer<QObject> m_item;
    QString m_property = QStringLiteral("text");
    bool m_follows = true;
    QMetaObject::Connection m_notify;
    mutable QString m_text;
    mutable bool m_stale = false;
};
