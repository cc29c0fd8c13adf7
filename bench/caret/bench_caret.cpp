// The code editor's caret and paste in a 1440 x 900 window drawn with OpenGL
// (the basic render loop, so a frame is drawn on the GUI thread and its whole
// cost falls between the change and the frame's swap). Under Xvfb that is
// Mesa's software rasteriser, where every frame draws the whole window: the
// case of many remote desktops.
//
// - A blink: the caret turned on or off, to the frame that shows it, with a
//   one-line text and with a 1 MB script; beside a bare TextEdit whose caret
//   is a Rectangle turned on and off the same way. Target: the editor's blink
//   with 1 MB at most 1.5 x its blink with one line.
// - A paste of 1 MB into an empty text, to the frame that shows it, beside a
//   bare TextEdit's paste(). Target: at most 2 x the bare TextEdit.
//
// - The same two in the program's window as it shows a workspace: the query
//   editor with its highlighter, gutter and everything the screen wires to
//   its text, and the panes around it. The paste's peer is a bare TextEdit
//   over the workspace in the same window.
//
//   build/bench/caret/bench_caret          (starts its own Xvfb when there is
//                                           no DISPLAY)
#include "apphost.h"
#include "benchsupport.h"
#include "editortexts.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "testenv.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {
// Lines of SQL of about 60 characters: 17,000 of them are about 1 MB.
QString script(int lines)
{
    static const char *const shapes[] = {
        "SELECT o.id, o.total, c.name FROM orders o JOIN customers c ON c.id = o.customer_id",
        "  WHERE o.created_at >= '2024-01-01' AND o.status <> 'cancelled'",
        "  ORDER BY o.total DESC LIMIT %1;",
        "UPDATE stock SET quantity = quantity - 1 WHERE item_id = %1;",
        "-- nightly figures",
        "INSERT INTO audit (actor, action, at) VALUES ('batch', 'sync', now());",
        "SELECT count(*) FROM events WHERE kind = 'login' GROUP BY day;",
        "",
    };
    return repeatLines(shapes, lines);
}

QString megabyte()
{
    QString s = script(17000);
    while (s.size() < (1 << 20))
        s += QStringLiteral("\nSELECT 1;");
    return s;
}
} // namespace

class BenchCaret : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QString m_mb;

    QQuickItem *make(const QString &source)
    {
        QQuickItem *item = makeItem(m_engine, m_window.get(), source);
        if (item) {
            item->setSize(m_window->size());
            settle();
        }
        return item;
    }

    QQuickItem *makeEditor(const QString &text)
    {
        QQuickItem *editor = make(QStringLiteral("import QtQuick\nimport Kavrin\nCodeEditor { highlightCurrentLine: true }"));
        if (!editor)
            return nullptr;
        editor->setProperty("code", text);
        QMetaObject::invokeMethod(editor, "replaceRange", Q_ARG(QVariant, 0), Q_ARG(QVariant, 0),
                                  Q_ARG(QVariant, QString()));
        settle();
        return editor;
    }

    // The peer: a bare TextEdit in a Flickable with the editor's font, its
    // caret a Rectangle that `blink` turns on and off.
    QQuickItem *makePeer(const QString &text)
    {
        QQuickItem *peer = make(QStringLiteral(
            "import QtQuick\nFlickable { clip: true; property bool blink: true\n"
            " contentWidth: e.contentWidth + 24; contentHeight: e.contentHeight + 24\n"
            " property alias edit: e\n"
            " TextEdit { id: e; width: 4096; padding: 12; font.family: 'JetBrains Mono'; font.pixelSize: 13;"
            " textFormat: TextEdit.PlainText; focus: true; cursorVisible: false\n"
            "  Rectangle { x: e.cursorRectangle.x; y: e.cursorRectangle.y; width: 1;"
            " height: e.cursorRectangle.height; color: 'black'; visible: blink } } }"));
        if (!peer)
            return nullptr;
        auto *edit = qvariant_cast<QQuickItem *>(peer->property("edit"));
        edit->setProperty("text", text);
        edit->setProperty("cursorPosition", 0);
        edit->forceActiveFocus();
        settle();
        return peer;
    }

    // The program's window on a workspace, made on first use.
    std::unique_ptr<apphost::App> m_app;
    QObject *m_ws = nullptr;

    bool startApp()
    {
        if (m_app)
            return m_ws != nullptr;
        m_window->hide();
        m_app = std::make_unique<apphost::App>();
        if (!m_app->start())
            return false;
        m_app->window->resize(1440, 900);
        m_ws = m_app->workspace();
        if (!m_ws)
            return false;
        m_app->window->setProperty("_page", 1);
        m_app->window->requestActivate();
        if (!QTest::qWaitForWindowActive(m_app->window))
            return false;
        settleFrames(m_app->window);
        return true;
    }

    // The workspace's code editor, with `text` in it and the caret at its
    // start, focused.
    QQuickItem *workspaceEditor(const QString &text)
    {
        apphost::call(apphost::wsPart(m_ws, "workspaceTabs"), "editorSetSql", text);
        auto *query = m_ws->property("queryEditor").value<QQuickItem *>();
        QQuickItem *editor = query ? apphost::App::findItem(query, QStringLiteral("_editor")) : nullptr;
        if (!editor)
            return nullptr;
        QMetaObject::invokeMethod(query, "setCursorPosition", Q_ARG(QVariant, 0));
        settleFrames(m_app->window);
        return editor;
    }

    void settle()
    {
        for (int i = 0; i < 2; ++i) {
            m_window->update();
            frameAfter(m_window.get(), [] {});
        }
        QCoreApplication::processEvents();
    }

    // 40 blinks of `holder`'s `property`, each to its frame: the median.
    double blinks(QObject *holder, const char *property, QQuickWindow *window = nullptr)
    {
        QList<double> ms;
        const int n = qEnvironmentVariableIntValue("BENCH_BLINKS") > 0 ? qEnvironmentVariableIntValue("BENCH_BLINKS") : 100;
        for (int i = 0; i < n; ++i) {
            const bool on = holder->property(property).toBool();
            ms << frameAfter(window ? window : m_window.get(), [&] { holder->setProperty(property, !on); });
        }
        return statsOf(ms).median;
    }

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nWindow { width: 1440; height: 900; visible: true }",
                          QUrl(QStringLiteral("file:///bench-caret-window.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        qInfo().noquote() << "graphics:" << m_window->rendererInterface()->graphicsApi()
                          << "platform:" << QGuiApplication::platformName();
        m_mb = megabyte();
    }

    void cleanupTestCase()
    {
        m_app.reset();
        m_window.reset();
    }

    void blink()
    {
        double editor[2], peer[2];
        const QString texts[2] = {QStringLiteral("SELECT 1;"), m_mb};
        for (int t = 0; t < 2; ++t) {
            {
                std::unique_ptr<QQuickItem> p(makePeer(texts[t]));
                QVERIFY(p);
                peer[t] = blinks(p.get(), "blink");
            }
            settle();
            std::unique_ptr<QQuickItem> e(makeEditor(texts[t]));
            QVERIFY(e);
            QVERIFY(e->property("_caretOn").isValid());
            // The caret shows only with the focus, as it does in use.
            QMetaObject::invokeMethod(e.get(), "forceActiveFocus");
            settle();
            editor[t] = blinks(e.get(), "_caretOn");
        }
        const double ratio = editor[1] / editor[0];
        qInfo("Blink to frame, one line: editor %.2f ms, bare TextEdit %.2f ms", editor[0], peer[0]);
        qInfo("Blink to frame, 1 MB (%lld characters): editor %.2f ms, bare TextEdit %.2f ms",
              qlonglong(m_mb.size()), editor[1], peer[1]);
        qInfo("Editor's blink, 1 MB / one line: %.2f (target <= 1.5); bare TextEdit's %.2f", ratio,
              peer[1] / peer[0]);
        QTest::setBenchmarkResult(editor[1], QTest::WalltimeMilliseconds);
        QVERIFY2(ratio <= 1.5, qPrintable(QString::number(ratio)));
    }

    void paste()
    {
        QGuiApplication::clipboard()->setText(m_mb);
        QList<double> ours, theirs;
        for (int round = 0; round < 3; ++round) {
            {
                std::unique_ptr<QQuickItem> p(makePeer(QString()));
                QVERIFY(p);
                auto *edit = qvariant_cast<QQuickItem *>(p->property("edit"));
                theirs << frameAfter(m_window.get(), [&] { QMetaObject::invokeMethod(edit, "paste"); });
                QCOMPARE(edit->property("length").toInt(), int(m_mb.size()));
            }
            settle();
            {
                std::unique_ptr<QQuickItem> e(makeEditor(QString()));
                QVERIFY(e);
                QMetaObject::invokeMethod(e.get(), "forceActiveFocus");
                settle();
                ours << frameAfter(m_window.get(), [&] {
                    QTest::keyClick(m_window.get(), Qt::Key_V, Qt::ControlModifier);
                });
                QCOMPARE(e->property("code").toString().size(), m_mb.size());
            }
            settle();
        }
        const double a = statsOf(ours).median, b = statsOf(theirs).median;
        qInfo("Paste of 1 MB to frame: editor %.1f ms, bare TextEdit %.1f ms, ratio %.2f (target <= 2)", a, b, a / b);
        QTest::setBenchmarkResult(a, QTest::WalltimeMilliseconds);
        QVERIFY2(a / b <= 2, qPrintable(QString::number(a / b)));
    }

    void workspaceBlink()
    {
        QVERIFY(startApp());
        double ms[2];
        const QString texts[2] = {QStringLiteral("SELECT 1;"), m_mb};
        for (int t = 0; t < 2; ++t) {
            QQuickItem *editor = workspaceEditor(texts[t]);
            QVERIFY(editor);
            QVERIFY(editor->hasActiveFocus());
            QCOMPARE(m_ws->property("currentSql").toString().size(), texts[t].size());
            ms[t] = blinks(editor, "_caretOn", m_app->window);
        }
        const double ratio = ms[1] / ms[0];
        qInfo("Blink to frame in the workspace: one line %.2f ms, 1 MB %.2f ms; 1 MB / one line %.2f (target <= 1.5)",
              ms[0], ms[1], ratio);
        QTest::setBenchmarkResult(ms[1], QTest::WalltimeMilliseconds);
        QVERIFY2(ratio <= 1.5, qPrintable(QString::number(ratio)));
    }

    void workspacePaste()
    {
        QVERIFY(startApp());
        QGuiApplication::clipboard()->setText(m_mb);
        QList<double> ours, theirs;
        for (int round = 0; round < 3; ++round) {
            {
                QString error;
                const std::unique_ptr<QQuickItem> bare =
                    bareTextEditOver(*m_app->engine, m_app->window, m_app->window->size(), &error);
                QVERIFY2(bare, qPrintable(error));
                auto *edit = bare->property("edit").value<QQuickItem *>();
                edit->forceActiveFocus();
                settleFrames(m_app->window);
                theirs << frameAfter(m_app->window, [&] { QMetaObject::invokeMethod(edit, "paste"); });
                QCOMPARE(edit->property("length").toInt(), int(m_mb.size()));
            }
            settleFrames(m_app->window);
            QQuickItem *editor = workspaceEditor(QString());
            QVERIFY(editor);
            QVERIFY(editor->hasActiveFocus());
            ours << frameAfter(m_app->window, [&] { QTest::keyClick(m_app->window, Qt::Key_V, Qt::ControlModifier); });
            QTRY_COMPARE(m_ws->property("currentSql").toString().size(), m_mb.size());
            settleFrames(m_app->window);
        }
        const double a = statsOf(ours).median, b = statsOf(theirs).median;
        qInfo("Paste of 1 MB to frame in the workspace: editor %.1f ms, bare TextEdit %.1f ms, ratio %.2f (target <= 2)",
              a, b, a / b);
        QTest::setBenchmarkResult(a, QTest::WalltimeMilliseconds);
        QVERIFY2(a / b <= 2, qPrintable(QString::number(a / b)));
    }
};

int main(int argc, char *argv[])
{
    // OpenGL needs an X server: without one the benchmark runs itself under
    // a private Xvfb.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("BENCH_CARET_UNDER_XVFB")) {
        qputenv("BENCH_CARET_UNDER_XVFB", "1");
        QStringList args{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1440x900x24"),
                         QString::fromLocal8Bit(argv[0])};
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QStringLiteral("xvfb-run"), args);
        if (!run.waitForFinished(-1))
            return 2;
        return run.exitCode();
    }
    TestEnv::prepare();
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QSG_RENDER_LOOP", "basic");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    LibraryFonts::registerAll();
    BenchCaret bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_caret.moc"
