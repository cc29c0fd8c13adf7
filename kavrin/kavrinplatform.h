#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the library's components need to know of the run time that QML does
// not tell them: the version of the Qt libraries in use (the engine offers no
// such property) and the portable text of a key press, in Qt's own notation,
// for components that record key combinations, and whether a text names a
// colour (a QML colour property takes unreadable text with a warning only).
class KavrinPlatform : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KavrinPlatform(QObject *parent = nullptr);

    // The version of the Qt run time, as qVersion() gives it ("6.4.2").
    Q_INVOKABLE QString qtVersion() const;

    // A key with its modifiers as Qt writes it portably: modifiers in Qt's
    // order (Meta, Ctrl, Alt, Shift), then the key's name ("Ctrl+Shift+S",
    // "F5", "Del"). The keypad flag is dropped, so a keypad digit reads as the
    // digit; a key that Qt cannot name gives the empty text, and so does a
    // modifier key pressed by itself.
    Q_INVOKABLE QString keyText(int key, int modifiers) const;

    // Whether `text` is one JSON value with nothing but white space around it
    // (a scalar at the top level included). A quick first check for long
    // documents: the script engine's JSON.parse, several times slower on
    // them, has the last word on anything this refuses.
    Q_INVOKABLE bool isJson(const QString &text) const;

    // Whether `name` is a colour name that QColor reads ("red", "#ff0000").
    Q_INVOKABLE bool isColorName(const QString &name) const;
};
