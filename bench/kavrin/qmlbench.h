#pragma once

// Shared by the library's benchmarks: an engine that imports the static
// modules, objects made from QML text (optionally shown in a window), the
// harness files beside the benchmarks, the median of timings and a line
// of result against its target.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <algorithm>
#include <memory>

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

inline std::unique_ptr<QQmlEngine> makeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return engine;
}

inline QObject *create(QQmlEngine *engine, const QByteArray &qml, QObject *parent = nullptr)
{
    QQmlComponent component(engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench/Harness.qml")));
    QObject *object = component.beginCreate(engine->rootContext());
    if (!object)
        qFatal("%s", qPrintable(component.errorString()));
    if (parent) {
        object->setParent(parent);
        if (auto *item = qobject_cast<QQuickItem *>(object))
            item->setParentItem(qobject_cast<QQuickWindow *>(parent)->contentItem());
    }
    component.completeCreate();
    return object;
}

inline void report(const char *what, double ms, double target)
{
    qInfo("%-48s %8.3f ms (target %s %.1f ms)", what, ms, ms <= target ? "met," : "MISSED,", target);
}

inline QByteArray harness(const char *file)
{
    QFile f(QStringLiteral(BENCH_DIR "/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", file);
    return f.readAll();
}
