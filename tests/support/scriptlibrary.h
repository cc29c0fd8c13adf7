#pragma once

#include <QFile>
#include <QJSEngine>
#include <QJSValue>

// Evaluates a `.pragma library` script of the source tree in `engine`, then
// `tail`, and returns the value of the last; an error value when the file
// cannot be read or the script throws.
inline QJSValue evaluateScriptLibrary(QJSEngine &engine, const QString &path, const QString &tail = {})
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return engine.evaluate(QStringLiteral("throw new Error('cannot read the script')"));
    QString code = QString::fromUtf8(file.readAll());
    code.remove(QStringLiteral(".pragma library"));
    return engine.evaluate(code + QLatin1Char('\n') + tail);
}
