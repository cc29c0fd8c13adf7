#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether the user is working the keyboard or a pointer right now, for focus
// rings that show only when focus came from the keyboard: Qt Quick tells a
// plain item that it has focus, not how it got there. A key press (other than
// a modifier alone), including one that a shortcut takes, turns `keyboard` on, a mouse, touch or tablet press turns
// it off; it starts on, so focus that a program gives before any input shows.
class KavrinInputModality : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(InputModality)
    QML_SINGLETON
    Q_PROPERTY(bool keyboard READ keyboard NOTIFY keyboardChanged)

public:
    explicit KavrinInputModality(QObject *parent = nullptr);

    bool keyboard() const { return m_keyboard; }

signals:
    void keyboardChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setKeyboard(bool on);

    bool m_keyboard = true;
};
