// The whole window as the program builds it, shared by the end-to-end suites:
// the services from AppServices, Main.qml from its resource URL, and helpers
// that drive it through its buttons and fields.
#pragma once

#include "appservices.h"
#include "localonlynetworkaccessmanagerfactory.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QHostAddress>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace apphost {

struct App
{
    std::unique_ptr<AppServices> services;
    LocalOnlyNetworkAccessManagerFactory factory;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;

    bool start()
    {
        services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->setNetworkAccessManagerFactory(&factory);
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Vorla/src/qml/Main.qml")));
        if (engine->rootObjects().size() != 1)
            return false;
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
        return window && QTest::qWaitForWindowExposed(window);
    }

    void stop()
    {
        if (window)
            window->close();
        engine.reset();
        services.reset();
        window = nullptr;
    }

    ~App() { stop(); }

    QObject *root() const { return window; }

    // Through the item tree: delegates of views have no QObject parent.
    static QQuickItem *findItem(QQuickItem *from, const QString &name)
    {
        if (from->objectName() == name)
            return from;
        const auto children = from->childItems();
        for (QQuickItem *c : children)
            if (QQuickItem *hit = findItem(c, name))
                return hit;
        return nullptr;
    }

    static bool hasText(QQuickItem *from, const QString &text)
    {
        if (from->property("text").toString() == text)
            return true;
        const auto children = from->childItems();
        for (QQuickItem *c : children)
            if (hasText(c, text))
                return true;
        return false;
    }

    template<typename T = QQuickItem>
    T *find(const QString &name) const
    {
        if (T *hit = window->findChild<T *>(name))
            return hit;
        return qobject_cast<T *>(findItem(window->contentItem(), name));
    }

    QObject *workspace() const
    {
        // The only object carrying the session's functions.
        const auto all = window->findChildren<QObject *>();
        for (QObject *o : all)
            if (o->metaObject()->indexOfProperty("_queryTabs") >= 0)
                return o;
        return nullptr;
    }

    QObject *form() const
    {
        auto *dialog = find<QObject>(QStringLiteral("homeConnectionDialog"));
        return dialog ? dialog->property("form").value<QObject *>() : nullptr;
    }

    void click(QQuickItem *item) const
    {
        QVERIFY(item);
        QVERIFY2(item->isVisible(), qPrintable(item->objectName()));
        const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, c.toPoint());
    }

    void clickNamed(const QString &name) const { click(find(name)); }

    void type(const QString &field, const QString &text) const
    {
        auto *item = find(field);
        QVERIFY2(item, qPrintable(field));
        item->setProperty("text", QString());
        item->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        QCOMPARE(item->property("text").toString(), text);
    }

    void setDriver(const QString &key) const
    {
        const QStringList drivers = services->connectionManager().availableDrivers();
        QVERIFY2(drivers.contains(key), qPrintable(key));
        find(QStringLiteral("connDriver"))->setProperty("currentIndex", int(drivers.indexOf(key)));
    }

    // Opens the home screen's new-connection form with its button.
    bool openNewForm() const
    {
        click(find(QStringLiteral("homeNewConnection")));
        auto *dialog = find(QStringLiteral("homeConnectionDialog"));
        return dialog && QTest::qWaitFor([dialog] { return dialog->isVisible(); });
    }

    QString message() const { return find(QStringLiteral("connMessage"))->property("text").toString(); }
    int page() const { return window->property("_page").toInt(); }
};

inline QVariant call(QObject *o, const char *fn, const QVariant &a = {}, const QVariant &b = {})
{
    QVariant ret;
    if (!b.isValid() && !a.isValid())
        QMetaObject::invokeMethod(o, fn, Q_RETURN_ARG(QVariant, ret));
    else if (!b.isValid())
        QMetaObject::invokeMethod(o, fn, Q_RETURN_ARG(QVariant, ret), Q_ARG(QVariant, a));
    else
        QMetaObject::invokeMethod(o, fn, Q_RETURN_ARG(QVariant, ret), Q_ARG(QVariant, a), Q_ARG(QVariant, b));
    return ret;
}

inline QStringList labels(QObject *ws)
{
    QStringList out;
    const QVariantList tabs = ws->property("_queryTabs").toList();
    for (const QVariant &t : tabs)
        out << t.toMap().value("label").toString();
    return out;
}

inline int freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

inline QString makeSqlite(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("shop.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)"));
        q.exec(QStringLiteral("INSERT INTO items (name) VALUES ('a'), ('b''s'), ('<img src=x>')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

} // namespace apphost
