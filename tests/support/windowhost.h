#pragma once

#include <QByteArray>
#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// A real window made from a small QML document, for C++ tests that drive a
// library component through the platform (clipboard, input): an engine with
// the program's import path, the window kept until the host goes, and the
// item the document exposes under a property of the window.
class WindowHost
{
public:
    WindowHost() { m_engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    // The document's window shown and exposed, and its `itemProperty`; null
    // with a warning when the document does not load.
    QQuickItem *make(const QByteArray &document, const char *itemProperty)
    {
        QQmlComponent component(&m_engine);
        component.setData(document, QUrl(QStringLiteral("file:///windowhost.qml")));
        QObject *object = component.create();
        if (!object) {
            qWarning() << component.errorString();
            return nullptr;
        }
        m_window.reset(qobject_cast<QQuickWindow *>(object));
        if (!m_window || !QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return qvariant_cast<QQuickItem *>(m_window->property(itemProperty));
    }

    QQuickWindow *window() const { return m_window.get(); }
    QQmlEngine &engine() { return m_engine; }

private:
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};
