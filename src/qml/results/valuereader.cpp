#include "valuereader.h"

#include "jsonreprint.h"
#include "workpool.h"

#include <QFile>
#include <QFutureWatcher>
#include <QJSEngine>
#include <QtConcurrent>

namespace {

QVariantMap inspect(const QString &value)
{
    const QVariantMap verbatim{{QStringLiteral("kind"), QStringLiteral("text")}, {QStringLiteral("text"), value}};
    // The C++ reading answers in a pass over the text; the script engine's,
    // seconds for megabytes, only where that one is unsure.
    QString printed;
    switch (JsonReprint::reprint(value, printed)) {
    case JsonReprint::Outcome::Printed:
        return {{QStringLiteral("kind"), QStringLiteral("json")}, {QStringLiteral("text"), printed}};
    case JsonReprint::Outcome::Verbatim:
        return verbatim;
    case JsonReprint::Outcome::Unsure:
        break;
    }
    QFile file(QStringLiteral(":/qt/qml/Vorla/src/qml/results/cellview.js"));
    if (!file.open(QIODevice::ReadOnly))
        return verbatim;
    QString source = QString::fromUtf8(file.readAll());
    // The library's pragma is QML's, not the language's: a comment here,
    // so that the line numbers stay.
    if (source.startsWith(QLatin1String(".pragma")))
        source.prepend(QLatin1String("//"));
    QJSEngine engine;
    const QJSValue loaded = engine.evaluate(source, QStringLiteral("cellview.js"));
    const QJSValue shown = loaded.isError() ? loaded : engine.globalObject().property(QStringLiteral("inspect")).call({value});
    if (shown.isError() || !shown.isObject())
        return verbatim;
    return {{QStringLiteral("kind"), shown.property(QStringLiteral("kind")).toString()},
            {QStringLiteral("text"), shown.property(QStringLiteral("text")).toString()}};
}

} // namespace

ValueReader::ValueReader(QObject *parent)
    : QObject(parent)
{
}

void ValueReader::read(const QString &value)
{
    const quint64 serial = ++m_serial;
    auto *watcher = new QFutureWatcher<QVariantMap>(this);
    connect(watcher, &QFutureWatcher<QVariantMap>::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        if (serial == m_serial)
            emit inspected(watcher->future().result());
    });
    watcher->setFuture(WorkPool::run(&inspect, value));
}
