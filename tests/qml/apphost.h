// ctest-links: vorla_qml vorla_qmlplugin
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

    bool start(const QStringList &arguments = {QStringLiteral("vorla")})
    {
        services = std::make_unique<AppServices>(arguments);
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

    // The workspace screen, built by the window on first use as the program
    // builds it when a connection or workspace is opened.
    QObject *workspace() const
    {
        QVariant screen;
        QMetaObject::invokeMethod(window, "workspaceScreen", Q_RETURN_ARG(QVariant, screen));
        return screen.value<QObject *>();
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

    // Picks the driver by its Qt key among the options the form offers.
    void setDriver(const QString &key) const
    {
        auto *box = find(QStringLiteral("connDriver"));
        QVERIFY(box);
        const QVariantList options = box->property("model").toList();
        int index = -1;
        for (int i = 0; i < options.size(); ++i)
            if (options.at(i).toMap().value(QStringLiteral("value")).toString() == key)
                index = i;
        QVERIFY2(index >= 0, qPrintable(key));
        box->setProperty("currentIndex", index);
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

    // Types into a masked field (a PasswordInput): a click into its box, then keys.
    void typeSecret(const QString &field, const QString &text) const
    {
        auto *item = find(field);
        QVERIFY2(item, qPrintable(field));
        item->setProperty("value", QString());
        click(findItem(item, QStringLiteral("_input")));
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        QCOMPARE(item->property("value").toString(), text);
    }

    // Chooses a file for one of the connection form's path pickers: a click
    // on its browse button opens the form's file dialog, the file is set as
    // the dialog's selection and the form's accept handler takes it.
    void chooseFile(const QString &picker, const QString &path) const
    {
        auto *field = find(picker);
        QVERIFY2(field, qPrintable(picker));
        click(findItem(field, QStringLiteral("_browse")));
        // The form holding this picker, and its own dialog.
        QQuickItem *form = field;
        while (form && form->metaObject()->indexOfMethod("_acceptFile()") < 0)
            form = form->parentItem();
        QVERIFY(form);
        QObject *dialog = form->findChild<QObject *>(QStringLiteral("connFileDialog"));
        QVERIFY(dialog);
        QVERIFY(dialog->property("visible").toBool());
        QVERIFY(dialog->setProperty("selectedFile", QUrl::fromLocalFile(path)));
        QVERIFY(QMetaObject::invokeMethod(form, "_acceptFile"));
        QMetaObject::invokeMethod(dialog, "close");
        QCOMPARE(field->property("filePath").toString(), path);
    }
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

// One of the documents the workspace screen names for its jobs ("workspaceTabs",
// "pipeline", "editorBar", "results", …): tests call its own functions.
inline QObject *wsPart(QObject *ws, const char *name)
{
    return ws ? ws->property(name).value<QObject *>() : nullptr;
}

// Adds a connection to the pool, waits until it is open and makes it the
// workspace's active one (in a new tab when the current tab is on another).
inline bool connectInWorkspace(App &app, QObject *ws, const QVariantMap &params)
{
    auto &cm = app.services->connectionManager();
    cm.addConnection(params);
    const QString name = params.value("name").toString();
    if (!QTest::qWaitFor([&] { return cm.isConnected(name); }, 20000))
        return false;
    if (ws->property("activeConnection").toString() != name)
        call(ws, "_newQueryTab", name);
    return ws->property("activeConnection").toString() == name;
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

#include <QAbstractItemModel>

namespace apphost {

// The messages a Toaster (found by its objectName) shows now, oldest first.
inline QStringList toastMessages(const App &app, const QString &toasterName)
{
    QStringList out;
    auto *toaster = app.find<QObject>(toasterName);
    auto *model = toaster ? toaster->property("_model").value<QAbstractItemModel *>() : nullptr;
    if (!model)
        return out;
    const int role = model->roleNames().key("message");
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->data(model->index(r, 0), role).toString();
    return out;
}

} // namespace apphost
