// ctest-labels: qml
// The output console over the program's own activity log: the lines of a
// real connection open, real successful and failing runs on a SQLite file
// and a real warning, compared as the exact text that "Copy console" hands
// over; hostile texts shown literally with nothing fetched; the clipboard
// receiving exactly the console's text.
#include "appservices.h"
#include "testmain.h"

#include <QClipboard>
#include <QDate>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(VorlaPlugin)

namespace {
const char *kHost = R"(
import QtQuick
import Kavrin
import Vorla

Window {
    width: 640
    height: 360
    visible: true
    property alias pane: pane
    property QtObject theme: Theme
    // Given as the console is made, as the workspace gives it.
    property string initialConnection: ""
    OutputConsole {
        id: pane
        objectName: "console"
        anchors.fill: parent
        connectionName: initialConnection
    }
}
)";

QString makeDatabase(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("console.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
        q.exec(QStringLiteral("INSERT INTO t VALUES (1, 'x'), (2, 'y'), (3, 'z')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

QString timeOf(const QString &stamp)
{
    return stamp.mid(stamp.indexOf(QLatin1Char(' ')) + 1);
}
} // namespace

class TestOutputConsole : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<AppServices> m_services;

    // Runs one text and waits for its end.
    bool run(const QString &connection, const QString &sql)
    {
        QueryExecutor &qx = m_services->queryExecutor();
        QSignalSpy finished(&qx, &QueryExecutor::executionFinished);
        qx.execute(-1, connection, sql);
        return finished.wait(10000);
    }

    QVariantMap lastEntry() const
    {
        return m_services->logManager().entries().constLast().toMap();
    }

    bool connect(const QString &name, const QString &file)
    {
        ConnectionManager &cm = m_services->connectionManager();
        cm.addConnection({{QStringLiteral("name"), name},
                          {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                          {QStringLiteral("database"), file}});
        return QTest::qWaitFor([&] { return cm.isConnected(name); }, 10000);
    }

    std::unique_ptr<QQuickWindow> show(QQmlEngine &engine, const QString &connection)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(kHost, QUrl(QStringLiteral("file:///consolehost.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(
            component.createWithInitialProperties({{QStringLiteral("initialConnection"), connection}})));
        if (!window)
            qWarning() << component.errorString();
        return window;
    }

    static QQuickItem *console(QQuickWindow *window)
    {
        return qvariant_cast<QQuickItem *>(window->property("pane"));
    }

    static void menuAction(QQuickItem *c, const QString &act)
    {
        const QVariant item = QVariantMap{{QStringLiteral("act"), act}};
        QMetaObject::invokeMethod(c, "_menuAction", Q_ARG(QVariant, item));
    }

    static QObject *model(QQuickWindow *window) { return console(window)->property("_model").value<QObject *>(); }
    // Pixels of about `ink`'s colour: text drawn in it, its edges blended.
    static int inked(const QImage &image, const QColor &ink)
    {
        int n = 0;
        const QImage img = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (qAbs(qRed(row[x]) - ink.red()) + qAbs(qGreen(row[x]) - ink.green()) + qAbs(qBlue(row[x]) - ink.blue()) < 40)
                    ++n;
        }
        return n;
    }
    static QString plain(QQuickWindow *window) { return model(window)->property("plainText").toString(); }
    // The colour and text the text area's document holds for line `i`.
    static QColor drawnColor(QQuickWindow *window, int i)
    {
        QColor c;
        QMetaObject::invokeMethod(model(window), "drawnColor", Q_RETURN_ARG(QColor, c), Q_ARG(int, i));
        return c;
    }
    static int drawnCount(QQuickWindow *window)
    {
        int n = 0;
        QMetaObject::invokeMethod(model(window), "drawnCount", Q_RETURN_ARG(int, n));
        return n;
    }

    // What the text area shows, as plain text.
    static QString shown(QQuickWindow *window)
    {
        QQuickItem *out = console(window)->findChild<QQuickItem *>(QStringLiteral("_out"));
        QString text;
        QMetaObject::invokeMethod(out, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                  Q_ARG(int, out->property("length").toInt()));
        return text;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
    }

    void cleanupTestCase() { m_services.reset(); }

    void init() { m_services->logManager().clear(); }

    // One connection's open, a run over several lines with tabs, a failing
    // run and a warning; another connection's run shows nowhere.
    void linesOfRealEntries()
    {
        const QString file = makeDatabase(m_dir);
        QVERIFY(connect(QStringLiteral("local"), file));
        const QVariantMap opened = lastEntry();
        QCOMPARE(opened.value("category").toString(), QStringLiteral("CONN"));
        QVERIFY(connect(QStringLiteral("other"), file));

        QVERIFY(run(QStringLiteral("local"), QStringLiteral("SELECT a,\n\tb\n  FROM t\r\n WHERE a < 3")));
        const QVariantMap ok = lastEntry();
        QVERIFY(run(QStringLiteral("other"), QStringLiteral("SELECT 'elsewhere'")));
        QVERIFY(run(QStringLiteral("local"), QStringLiteral("SELECT nope FROM t")));
        const QVariantMap failed = lastEntry();
        m_services->logManager().append(QStringLiteral("warn"), QStringLiteral("HEALTH"), QStringLiteral("local"),
                                        QStringLiteral("local: Connections > 5 (now 9)"));
        const QVariantMap warned = lastEntry();

        QCOMPARE(ok.value("level").toString(), QStringLiteral("info"));
        QVERIFY(ok.value("message").toString().startsWith(QStringLiteral("2 rows retrieved in ")));
        QCOMPARE(failed.value("level").toString(), QStringLiteral("error"));
        const QString error = failed.value("detail").toMap().value("error").toString();
        QVERIFY(error.contains(QStringLiteral("nope")));

        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window = show(engine, QStringLiteral("local"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The lines are drawn, not only held: the error line's colour is on
        // screen (its text is the only thing drawn in it).
        const QColor errorInk = window->property("theme").value<QObject *>()->property("error").value<QColor>();
        QTRY_VERIFY_WITH_TIMEOUT(inked(window->grabWindow(), errorInk) > 20, 5000);
        const QString stamp = opened.value("timestamp").toString();
        const QString today = stamp.left(10);
        const auto started = [](const QVariantMap &e) {
            return timeOf(e.value("detail").toMap().value("startedAt").toString());
        };
        const auto at = [](const QVariantMap &e) { return timeOf(e.value("timestamp").toString()); };
        const QString expected =
            today + "\n"
            + "[" + at(opened) + "] " + opened.value("message").toString() + "\n"
            + "[" + started(ok) + "] SELECT a, b FROM t WHERE a < 3\n"
            + "[" + at(ok) + "] " + ok.value("message").toString() + "\n"
            + "[" + started(failed) + "] SELECT nope FROM t\n"
            + "[" + at(failed) + "] " + failed.value("message").toString() + "\n"
            + error + "\n"
            + "[" + at(warned) + "] local: Connections > 5 (now 9)\n";
        QCOMPARE(plain(window.get()), expected);
        QCOMPARE(model(window.get())->property("count").toInt(), 8);
        QCOMPARE(drawnCount(window.get()), 8);

        // Colours by kind of line: date, statement, outcome by level, error.
        const QVariantList lines = model(window.get())->property("lines").toList();
        QObject *theme = window->property("theme").value<QObject *>();
        QVERIFY(theme);
        const auto colour = [&](int i) { return lines.at(i).toMap().value("color").value<QColor>(); };
        const auto token = [&](const char *name) { return theme->property(name).value<QColor>(); };
        QCOMPARE(colour(0), token("textDisabled"));
        QCOMPARE(colour(1), token("textPrimary"));
        QCOMPARE(colour(2), token("textSecondary"));
        QCOMPARE(colour(3), token("textPrimary"));
        QCOMPARE(colour(5), token("error"));
        QCOMPARE(colour(6), token("error"));
        QCOMPARE(colour(7), token("warning"));
        // The document draws each line, one block each, in its colour.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(drawnColor(window.get(), i), colour(i));
        QVERIFY(shown(window.get()).startsWith(today + QChar(0x2029)));

        // The other connection's run changes nothing; its own console has it.
        QVERIFY(!plain(window.get()).contains(QStringLiteral("elsewhere")));
        console(window.get())->setProperty("connectionName", QStringLiteral("other"));
        QVERIFY(plain(window.get()).contains(QStringLiteral("] SELECT 'elsewhere'\n")));

        // Clearing the log empties the console.
        console(window.get())->setProperty("connectionName", QStringLiteral("local"));
        m_services->logManager().clear();
        QCOMPARE(plain(window.get()), QString());
        QQuickItem *empty = console(window.get())->findChild<QQuickItem *>(QStringLiteral("_emptyText"));
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->property("text").toString(),
                 QStringLiteral("Statements you run on \"local\" will appear here."));
        console(window.get())->setProperty("connectionName", QString());
        QCOMPARE(empty->property("text").toString(), QStringLiteral("No active connection."));

        m_services->connectionManager().removeConnection(QStringLiteral("local"));
        m_services->connectionManager().removeConnection(QStringLiteral("other"));
    }

    // Markup in the SQL, in the error text and in a message shows as text;
    // the engine here has Qt's own network access, so only the console's
    // escaping stands between the text and a request.
    void hostileTextsShowLiterally()
    {
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        int requests = 0;
        QObject::connect(&listener, &QTcpServer::newConnection, [&] { ++requests; });
        const QString img = QStringLiteral("<img src=\"http://127.0.0.1:%1/x\">").arg(listener.serverPort());

        const QString file = makeDatabase(m_dir);
        QVERIFY(connect(QStringLiteral("hostile"), file));
        QVERIFY(run(QStringLiteral("hostile"), "SELECT * FROM [" + img + "] -- a & b > c"));
        m_services->logManager().append(QStringLiteral("warn"), QStringLiteral("HEALTH"), QStringLiteral("hostile"),
                                        img + " &amp; <b>bold</b>");

        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window = show(engine, QStringLiteral("hostile"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(300);
        QCOMPARE(requests, 0);

        const QString text = shown(window.get());
        QVERIFY2(text.count(img) >= 3, qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("-- a & b > c")));
        QVERIFY(text.contains(img + " &amp; <b>bold</b>"));
        QVERIFY(plain(window.get()).contains(img + " &amp; <b>bold</b>"));
        m_services->connectionManager().removeConnection(QStringLiteral("hostile"));
    }

    // "Copy console" and "Copy" put exactly the text on the clipboard: a
    // no-break space, CR LF and a character outside the BMP come back as they
    // were, and the lines of a selection end in line feeds.
    // With the log full, each entry pushes the oldest out: the document is
    // written a block at a time at its two ends, and must then hold exactly
    // the lines a whole build makes, in their colours: a date line put back
    // at the front, an error's second line, another connection's entries in
    // between and a statement past the screen's cut.
    void writtenInPlaceAsTheLogMoves()
    {
        LogManager &log = m_services->logManager();
        log.clear();
        for (int i = 0; i < LogManager::MaxEntries; ++i)
            log.append(i % 7 == 0 ? QStringLiteral("error") : QStringLiteral("info"), QStringLiteral("QUERY"),
                       i % 3 == 0 ? QStringLiteral("elsewhere") : QStringLiteral("steps"),
                       QStringLiteral("entry %1").arg(i),
                       {{QStringLiteral("sql"), QStringLiteral("SELECT %1\n  FROM t").arg(i)},
                        {QStringLiteral("error"), QStringLiteral("failed %1").arg(i)}});
        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window = show(engine, QStringLiteral("steps"));
        QVERIFY(window);
        QObject *m = model(window.get());
        const auto drawnMatches = [&]() -> QString {
            const QVariantList lines = m->property("lines").toList();
            if (drawnCount(window.get()) != lines.size())
                return QStringLiteral("%1 blocks for %2 lines").arg(drawnCount(window.get())).arg(lines.size());
            for (int i = 0; i < lines.size(); ++i) {
                const QVariantMap line = lines.at(i).toMap();
                QString text;
                QMetaObject::invokeMethod(m, "drawnText", Q_RETURN_ARG(QString, text), Q_ARG(int, i));
                if (text != line.value("text").toString() || drawnColor(window.get(), i) != line.value("color").value<QColor>())
                    return QStringLiteral("line %1: \"%2\" for \"%3\"").arg(i).arg(text, line.value("text").toString());
            }
            return QString();
        };
        QCOMPARE(drawnMatches(), QString());
        const QString longSql = QStringLiteral("SELECT '") + QString(5000, QLatin1Char('x')) + QStringLiteral("'");
        for (int i = 0; i < 40; ++i) {
            const bool own = i % 4 != 1;
            const bool failed = i % 5 == 0;
            log.append(failed ? QStringLiteral("error") : QStringLiteral("warn"), QStringLiteral("QUERY"),
                       own ? QStringLiteral("steps") : QStringLiteral("elsewhere"), QStringLiteral("late %1").arg(i),
                       {{QStringLiteral("sql"), i == 6 ? longSql : QStringLiteral("UPDATE t SET a = %1").arg(i)},
                        {QStringLiteral("error"), QStringLiteral("late failure %1").arg(i)}});
            QCOMPARE(drawnMatches(), QString());
        }
        QVERIFY(plain(window.get()).contains(longSql));
        QVERIFY(!shown(window.get()).contains(longSql));
        // Clearing the log empties the text.
        log.clear();
        QCOMPARE(drawnCount(window.get()), 0);
    }

    // The text area draws only the lines in its view: scrolled to the top,
    // then back to the end as a new entry arrives, the lines there are the
    // ones on screen. The first entry and the last are the only errors, so
    // the error ink tells which end is drawn.
    void drawsTheLinesInViewAsItScrolls()
    {
        LogManager &log = m_services->logManager();
        const auto add = [&](bool failed, int i) {
            log.append(failed ? QStringLiteral("error") : QStringLiteral("info"), QStringLiteral("QUERY"),
                       QStringLiteral("scroll"), QStringLiteral("entry %1").arg(i),
                       {{QStringLiteral("sql"), QStringLiteral("SELECT %1").arg(i)},
                        {QStringLiteral("error"), QStringLiteral("failed %1").arg(i)}});
        };
        for (int i = 0; i < 400; ++i)
            add(i == 0, i);
        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window = show(engine, QStringLiteral("scroll"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem *flick = console(window.get())->findChild<QQuickItem *>(QStringLiteral("_flick"));
        QVERIFY(flick);
        QObject *theme = window->property("theme").value<QObject *>();
        const QColor errorInk = theme->property("error").value<QColor>();
        // Pixels well off the console's ground: something is drawn there
        // (blended text edges differ between renderers, its ground does not).
        const QColor ground = theme->property("surface").value<QColor>();
        const auto drawn = [&](const QImage &image) {
            int n = 0;
            const QImage img = image.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < img.height(); ++y) {
                const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    if (qAbs(qRed(row[x]) - ground.red()) + qAbs(qGreen(row[x]) - ground.green())
                            + qAbs(qBlue(row[x]) - ground.blue()) > 120)
                        ++n;
            }
            return n;
        };
        const auto atEnd = [&] {
            const qreal end = flick->property("contentHeight").toReal() - flick->height();
            return end > 1000 && flick->property("contentY").toReal() >= end - 1;
        };
        // Lower half of the window: where the newest line sits at the end.
        const auto lower = [&] { return window->grabWindow().copy(0, 180, 640, 180); };

        QTRY_VERIFY_WITH_TIMEOUT(atEnd() && drawn(window->grabWindow()) > 400, 5000);
        QCOMPARE(inked(window->grabWindow(), errorInk), 0);

        // Pressed at the top of its track, the scroll bar takes the view
        // there, and it stays there as entries arrive.
        QQuickItem *bar = console(window.get())->findChild<QQuickItem *>(QStringLiteral("_consoleScroll"));
        QVERIFY(bar);
        const QPoint top = bar->mapToScene(QPointF(bar->width() / 2, 2)).toPoint();
        QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, top);
        QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, top);
        QTRY_VERIFY(flick->property("contentY").toReal() < 50);
        QTRY_VERIFY_WITH_TIMEOUT(inked(window->grabWindow(), errorInk) > 5, 5000);

        add(true, 400);
        QQuickItem *latest = console(window.get())->findChild<QQuickItem *>(QStringLiteral("_latest"));
        QVERIFY(latest);
        QTRY_VERIFY(latest->isVisible());
        QMetaObject::invokeMethod(latest, "clicked");
        QTRY_VERIFY_WITH_TIMEOUT(atEnd() && inked(lower(), errorInk) > 5, 5000);
        QVERIFY(model(window.get())->property("plainText").toString().endsWith(QStringLiteral("failed 400\n")));

        // Followed to the end, the entries that arrive are drawn and push
        // the error out of view.
        for (int i = 401; i < 441; ++i)
            add(false, i);
        QTRY_VERIFY_WITH_TIMEOUT(atEnd() && inked(window->grabWindow(), errorInk) == 0
                                     && drawn(lower()) > 200, 5000);
    }

    void clipboardGetsTheExactText()
    {
        const QString file = makeDatabase(m_dir);
        QVERIFY(connect(QStringLiteral("clip"), file));
        const QString odd = QStringLiteral("a\u00a0b\r\nc\U0001D11E");
        QVERIFY(run(QStringLiteral("clip"), "SELECT * FROM \"" + odd + "\""));
        const QString error = lastEntry().value("detail").toMap().value("error").toString();
        QVERIFY2(error.contains(odd), qPrintable(error));

        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window = show(engine, QStringLiteral("clip"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem *c = console(window.get());
        const QString whole = plain(window.get());
        QVERIFY(whole.contains(odd));
        QVERIFY(whole.endsWith(error + "\n"));

        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        menuAction(c, QStringLiteral("whole"));
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.toUtf8(), whole.toUtf8());

        // A selection of the whole text: the shown lines, each ended by a
        // line feed, without separators of the text document.
        menuAction(c, QStringLiteral("all"));
        menuAction(c, QStringLiteral("copy"));
        const QString selection = QGuiApplication::clipboard()->text();
        QVERIFY(!selection.contains(QChar(0x2028)));
        QVERIFY(!selection.contains(QChar(0x2029)));
        const QStringList selected = selection.split(QLatin1Char('\n'));
        const QString statement = whole.split(QLatin1Char('\n')).value(2);
        QVERIFY2(statement.contains(QStringLiteral("] SELECT * FROM")), qPrintable(statement));
        QVERIFY2(selected.contains(statement), qPrintable(selection));
        QVERIFY(selection.contains(QStringLiteral("\U0001D11E")));
        m_services->connectionManager().removeConnection(QStringLiteral("clip"));
    }
};

VORLA_TEST_MAIN(TestOutputConsole)
#include "tst_outputconsole.moc"
