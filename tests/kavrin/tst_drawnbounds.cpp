// ctest-labels: qml
// What a component draws stays inside the size it asks for: a host lays it out
// by its implicit size, so a row or a caption drawn past it lands on the
// neighbour. Each case draws the component at its implicit size over a window
// of one sentinel colour; no pixel outside its box may differ from it. Every
// instantiable type is also made once in light, in dark and after a live
// switch, and drawn into montage pages in the build folder for a look.
#include "libraryfonts.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace {
const QColor kSentinel(0xFF, 0x00, 0xFF);

// A window of the sentinel colour unless `body` sets its own size and colour.
std::unique_ptr<QQuickWindow> makeWindow(QQmlEngine &engine, const QString &body, QString *error,
                                         const QString &frame = QStringLiteral("width: 900; height: 700; color: \"#ff00ff\""))
{
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Kavrin\n"
                                     "Window { %1\n%2\n}\n")
                          .arg(frame, body)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/drawnbounds/Scene.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window && error)
        *error = component.errorString();
    return window;
}

// The scene shown and drawn once, so that its layouts and pop-ups have
// settled; null, with the reason in `error`, when it cannot be made.
std::unique_ptr<QQuickWindow> shownWindow(QQmlEngine &engine, const QString &body, QString *error)
{
    auto window = makeWindow(engine, body, error);
    if (!window)
        return window;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        *error = QStringLiteral("the window was not exposed");
        return nullptr;
    }
    window->grabWindow();
    return window;
}

// Counts the paints of one canvas (its painted() signal is all it tells).
class PaintCounter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    int count = 0;
public slots:
    void hit() { ++count; }
};

// Draws `window` until every canvas in it has painted since the call (a
// canvas paints on a later frame than the one that shows it), at most for
// two seconds, then once more: the picture as it then stands.
QImage settledShot(QQuickWindow *window)
{
    QList<PaintCounter *> counters;
    QList<QQuickItem *> todo{window->contentItem()};
    while (!todo.isEmpty()) {
        QQuickItem *i = todo.takeFirst();
        todo << i->childItems();
        if (!i->inherits("QQuickCanvasItem") || !i->isVisible() || i->width() <= 0 || i->height() <= 0)
            continue;
        auto *counter = new PaintCounter(i);
        QObject::connect(i, SIGNAL(painted()), counter, SLOT(hit()));
        QMetaObject::invokeMethod(i, "requestPaint");
        counters << counter;
    }
    QTest::qWaitFor([&] {
        window->grabWindow();
        for (const PaintCounter *c : counters)
            if (c->count == 0)
                return false;
        return true;
    }, 2000);
    qDeleteAll(counters);
    return window->grabWindow();
}

// The picture once the colour transitions a theme switch starts have run
// out: the first that has stayed the same for longer than the slowest
// transition (Theme.durationSlow, 250 ms), the events run between shots so
// that animations advance; at most 1.2 seconds, when every transition has
// ended (a type that animates for ever never stays still: its last shot is
// taken).
QImage steadyShot(QQuickWindow *window)
{
    QImage shot = settledShot(window);
    QElapsedTimer still;
    still.start();
    QTest::qWaitFor([&] {
        const QImage next = window->grabWindow();
        if (next != shot) {
            shot = next;
            still.restart();
        }
        return still.elapsed() > 300;
    }, 1200);
    return shot;
}

// The rectangle around every pixel of `shot` outside `box` that is not the
// sentinel colour (empty when there is none).
QRect strayPixels(const QImage &shot, const QRect &box)
{
    QRect out;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (box.contains(x, y))
                continue;
            if (QColor(shot.pixel(x, y)) != kSentinel)
                out |= QRect(x, y, 1, 1);
        }
    return out;
}

// Typical properties for the montage where the defaults draw an empty state.
const QHash<QString, QString> kTypical = {
    {"Button", "text: \"Save\""},
    {"Badge", "text: \"New\""},
    {"Chip", "text: \"Filter\""},
    {"Alert", "title: \"Heads up\"; message: \"Something needs a look\""},
    {"Callout", "title: \"Tip\"; message: \"A body line\""},
    {"Banner", "message: \"A banner message\""},
    {"Stepper", "steps: [{ label: \"Account\", description: \"Name and mail\" }, \"Plan\", \"Done\"]; currentStep: 1"},
    {"MediaPlayer", "title: \"Midnight City\"; artist: \"M83\"; duration: 243; position: 0.25"},
    {"Gauge", "value: 0.62; unit: \"%\"; label: \"CPU load\""},
    {"QRCode", "text: \"https://example.org/a-rather-long-path/with-query?x=1\""},
    {"BarChart", "xLabels: [\"Q1\", \"Q2\", \"Q3\", \"Q4\"]; series: [{ label: \"A\", values: [3, 7, 4, 9] }, { label: \"B\", values: [5, 2, 6, 4] }]"},
    {"AreaChart", "xLabels: [\"Q1\", \"Q2\", \"Q3\", \"Q4\"]; series: [{ label: \"A\", values: [3, 7, 4, 9] }, { label: \"B\", values: [5, 2, 6, 4] }]"},
    {"ComboChart", "labels: [\"Q1\", \"Q2\", \"Q3\"]; bars: [{ label: \"A\", values: [3, 7, 4] }]; lines: [{ label: \"B\", values: [50, 20, 60] }]"},
    {"ScatterPlot", "series: [{ label: \"A\", points: [{ x: 1, y: 2 }, { x: 3, y: 5 }, { x: 6, y: 4 }] }, { label: \"B\", points: [{ x: 2, y: 7 }, { x: 5, y: 1 }] }]"},
    {"BubbleChart", "series: [{ label: \"A\", points: [{ x: 10, y: 20, r: 5 }, { x: 50, y: 60, r: 12 }] }, { label: \"B\", points: [{ x: 30, y: 70, r: 8 }] }]"},
    {"Histogram", "values: [1, 2, 2, 3, 3, 3, 4, 4, 5, 7, 8, 8, 9]"},
    {"LiveChart", "dataPoints: [3, 5, 2, 8, 6, 9, 4, 1234.5]"},
    {"BulletChart", "items: [{ label: \"Revenue\", value: 270000, target: 250000 }, { label: \"Profit\", value: 22.5, target: 26 }]"},
    {"SankeyDiagram", "nodes: [{ id: \"a\", label: \"A\" }, { id: \"b\", label: \"B\", group: 1 }, { id: \"c\", label: \"C\", group: 1 }]; links: [{ source: \"a\", target: \"b\", value: 100 }, { source: \"a\", target: \"c\", value: 10 }]"},
    {"GanttChart", "xMax: 3; xLabels: [\"Mon\", \"Tue\", \"Wed\"]; tasks: [{ label: \"Design\", start: 0, end: 1.5 }, { label: \"Build\", start: 1, end: 3 }]"},
    {"HeatMap", "rows: [[1, 5, 9], [3, 7, 2]]"},
    {"RadarChart", "axes: [\"Speed\", \"Power\", \"Range\", \"Cost\", \"Care\"]; series: [{ label: \"A\", values: [0.6, 0.8, 0.4, 1, 0.8] }, { label: \"B\", values: [1, 0.4, 0.8, 0.6, 0.4] }]"},
    {"PolarChart", "labels: [\"N\", \"E\", \"S\", \"W\"]; series: [{ label: \"A\", values: [3, 4, 2, 5] }, { label: \"B\", values: [1, 2, 3, 1] }]"},
    {"BoxPlot", "series: [{ label: \"A\", values: [1, 2, 3, 4, 5, 9] }, { label: \"B\", values: [2, 3, 3, 4, 8] }]"},
    {"TreeMap", "nodes: [{ label: \"A\", value: 50 }, { label: \"B\", value: 30 }, { label: \"C\", value: 20 }]"},
    {"WaterfallChart", "bars: [{ label: \"Start\", value: 100 }, { label: \"Loss\", value: -30 }, { label: \"Gain\", value: 45 }]"},
    {"FunnelChart", "stages: [{ label: \"Visits\", value: 1000 }, { label: \"Sign-ups\", value: 300 }, { label: \"Buys\", value: 40 }]"},
    {"CandlestickChart", "candles: [{ open: 112, high: 118, low: 108, close: 116, label: \"Mon\" }, { open: 116, high: 121, low: 110, close: 111, label: \"Tue\" }]"},
    {"Candlestick", "candles: [{ open: 112, high: 118, low: 108, close: 116 }, { open: 116, high: 121, low: 110, close: 111 }]"},
    {"Icon", "name: Icons.house"},
    {"TabBar", "model: [\"One\", \"Two\", \"Three\"]"},
    {"SidebarEntry", "label: \"orders\"; detail: \"12\""},
    {"RadioGroup", "label: \"Mode\"; model: [\"Fast\", \"Safe\"]"},
    {"Kbd", "shortcut: \"Ctrl+S\""},
    {"Breadcrumb", "model: [\"Home\", \"Docs\", \"API\"]"},
    {"ShortcutHint", "keys: [\"Ctrl\", \"K\"]"},
    {"ListRow", "title: \"orders\"; subtitle: \"12 rows\""},
    {"Timeline", "model: [{ title: \"Created\", time: \"09:00\" }, { title: \"Shipped\", time: \"11:30\" }]"},
    {"Tree", "model: [{ id: \"t\", label: \"tables\", children: [{ id: \"u\", label: \"users\" }] }]"},
    {"Sparkline", "values: [3, 7, 2, 9, 4, 8, 5]"},
    {"Marquee", "text: \"ticker\""},
    {"MarkdownView", "text: \"# Title\\n\\nA paragraph with **bold** text.\""},
    {"ActivityFeed", "events: [{ user: \"Ana\", action: \"ran a query\", time: \"now\" }]"},
    {"WordCloud", "words: [{ text: \"sql\", weight: 5 }, { text: \"query\", weight: 3 }, { text: \"index\", weight: 1 }]"},
    {"TreeGraph", "treeModel: [{ label: \"root\", _expanded: true, children: [{ label: \"a\" }, { label: \"b\" }] }]"},
    {"CorrelationMatrix", "matrixLabels: [\"a\", \"b\"]; matrixData: [[1, 0.5], [0.5, 1]]"},
    {"TypingIndicator", "typing: true; username: \"Ana\""},
    {"GaugeCluster", "gauges: [{ label: \"CPU\", value: 72, unit: \"%\" }, { label: \"RAM\", value: 40, unit: \"%\" }]"},
    {"MenuBar", "menus: [{ label: \"File\", items: [{ label: \"Open\" }] }, { label: \"Edit\", items: [] }]"},
    {"FilterBar", "filterItems: [{ label: \"Open\", active: true }, { label: \"Closed\" }]"},
    {"ColorTokenPicker", "tokens: [{ name: \"primary\", color: \"#3366ff\" }, { name: \"error\", color: \"#d33\" }]"},
    {"Kanban", "colHeight: 200; columns: [{ title: \"Todo\", cards: [{ id: \"a\", title: \"Alpha\" }] }, { title: \"Done\", cards: [] }]"},
    {"Sortable", "items: [\"Alpha\", \"Beta\", \"Gamma\"]"},
    {"DragDropList", "listItems: [\"Alpha\", \"Beta\"]"},
    {"FileTree", "treeFiles: [{ name: \"src\", isDir: true, _expanded: true, children: [{ name: \"main.cpp\" }] }, { name: \"README.md\" }]"},
    {"CommentThread", "threadComments: [{ author: \"Ana\", body: \"Looks good\", likes: 2, replies: [{ author: \"Bo\", body: \"Agreed\" }] }]"},
};

// The box a type stands in for the sweep where it takes its size from its
// host (it has no implicit size of its own).
const QHash<QString, QString> kSized = {
    {"SidebarSection", "width: 240; title: \"Tables\""},
    {"Resizable", "width: 200; height: 120"},
    {"CropTool", "width: 300; height: 200"},
    {"Divider", "width: 200"},
    {"SidebarEntry", "width: 240"},
    {"Marquee", "width: 200"},
    {"SplitPane", "width: 300; height: 160"},
    {"MarkdownView", "width: 300"},
};

// Types that draw outside their box by design, with the reason (the sweep
// expects them to fail, so one that stops shows as an unexpected pass).
const QHash<QString, QString> kDrawsOutside = {
    {"FloatingActionButton", "it places itself at its host's bottom-right corner, over the host's content"},
    {"SplashScreen", "it covers the window it is shown in"},
};

// Every text item under `root` (pop-ups' items included: they hang in the
// window's overlay) that shows a private-use code point, an icon-font glyph,
// in a family that is not one of the icon fonts: fallback would pick any font
// that uses that point.
QStringList iconsInTextFont(QQuickItem *root)
{
    QStringList out;
    QList<QQuickItem *> todo{root};
    while (!todo.isEmpty()) {
        QQuickItem *i = todo.takeFirst();
        todo << i->childItems();
        if (!i->isVisible())
            continue;
        const QVariant text = i->property("text");
        const QVariant font = i->property("font");
        if (text.typeId() != QMetaType::QString || !font.canConvert<QFont>())
            continue;
        const QString family = font.value<QFont>().family();
        if (family.startsWith(QLatin1String("Phosphor")))
            continue;
        for (char32_t c : text.toString().toUcs4())
            if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) {
                out << QStringLiteral("%1 U+%2 in \"%3\"")
                           .arg(QString::fromLatin1(i->metaObject()->className()))
                           .arg(uint(c), 4, 16, QLatin1Char('0'))
                           .arg(family);
                break;
            }
    }
    return out;
}

QStringList instantiableTypes()
{
    QFile f(QStringLiteral(VORLA_SOURCE_DIR "/kavrin/types.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1String("singleton "))
            || line.startsWith(QLatin1String("internal ")))
            continue;
        out << line;
    }
    return out;
}
} // namespace

class TestDrawnBounds : public QObject
{
    Q_OBJECT

private:
    QQmlEngine *m_engine = nullptr;

    // Draws `component` at (120, 120) over the sentinel window and fails
    // where a pixel outside its box differs from the sentinel. With
    // `implicitOnly` the box must be the implicit size and not empty; with
    // `drawsSomething` the component must draw at all.
    void drawsInsideItsBox(const QString &component, bool dark, bool implicitOnly, const QString &outsideBecause = {},
                           bool drawsSomething = false)
    {
        QObject *t = theme();
        QVERIFY(t);
        t->setProperty("dark", dark);
        QString error;
        const QString body = QStringLiteral("Item { x: 120; y: 120; objectName: \"host\"\n%1\n}").arg(component);
        auto window = makeWindow(*m_engine, body, &error);
        QVERIFY2(window, qPrintable(error));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *host = window->findChild<QQuickItem *>(QStringLiteral("host"));
        QVERIFY(host);
        QQuickItem *item = host->childItems().value(0);
        QVERIFY(item);
        if (implicitOnly) {
            QVERIFY(item->implicitWidth() > 0 && item->implicitHeight() > 0);
            QCOMPARE(item->width(), item->implicitWidth());
            QCOMPARE(item->height(), item->implicitHeight());
        }
        // Grabbing polishes the layouts first; a second grab draws what they
        // settled to (a layout may change an implicit size once more). A
        // canvas paints on a later frame: the shot waits for it.
        window->grabWindow();
        const QImage shot = settledShot(window.get());
        const QRect box = QRectF(120, 120, item->width(), item->height()).toAlignedRect();
        const QRect stray = strayPixels(shot, box.adjusted(-1, -1, 1, 1));
        t->setProperty("dark", false);
        // Typical properties that draw nothing would test nothing.
        if (drawsSomething)
            QVERIFY2(!strayPixels(shot, QRect()).isEmpty(), "the typical properties draw nothing");
        if (!outsideBecause.isEmpty())
            QEXPECT_FAIL("", qPrintable(outsideBecause), Continue);
        QVERIFY2(stray.isEmpty(), qPrintable(QStringLiteral("box %1,%2 %3x%4; drawn outside it: %5,%6 %7x%8")
                                                 .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                                 .arg(stray.x()).arg(stray.y()).arg(stray.width()).arg(stray.height())));
    }

    QObject *theme()
    {
        QQmlComponent c(m_engine);
        c.setData("import QtQuick\nimport Kavrin\nQtObject { property var theme: Theme }\n",
                  QUrl(QStringLiteral("qrc:/drawnbounds/Theme.qml")));
        std::unique_ptr<QObject> holder(c.create());
        return holder ? qvariant_cast<QObject *>(holder->property("theme")) : nullptr;
    }

private slots:
    void initTestCase()
    {
        LibraryFonts::registerAll();
        m_engine = new QQmlEngine(this);
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    void insideImplicitSize_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("dark");
        const QList<QPair<const char *, QString>> cases = {
            {"media player", QStringLiteral("MediaPlayer { title: \"Midnight City\"; artist: \"M83\"; "
                                            "duration: 243; position: 0.25; playing: true }")},
            {"media player, position past the end", QStringLiteral("MediaPlayer { title: \"Track\"; duration: 60; position: 3 }")},
            {"gauge with caption", QStringLiteral("Gauge { value: 0.62; unit: \"%\"; label: \"CPU load\" }")},
            {"small gauge, wide stroke", QStringLiteral("Gauge { size: 90; strokeWidth: 16; value: 1; label: \"Disk\" }")},
            {"feedback trigger", QStringLiteral("FeedbackWidget { }")},
            {"feedback trigger, long label", QStringLiteral("FeedbackWidget { buttonLabel: \"Tell us more about it\" }")},
            {"stepper with descriptions",
             QStringLiteral("Stepper { steps: [{ label: \"Account\", description: \"Name and mail address\" }, "
                            "{ label: \"Plan\", description: \"Pick one\" }, \"Done\"]; currentStep: 1 }")},
        };
        for (const auto &c : cases) {
            QTest::newRow(qPrintable(QStringLiteral("%1, light").arg(QLatin1String(c.first)))) << c.second << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, dark").arg(QLatin1String(c.first)))) << c.second << true;
        }
    }

    void insideImplicitSize()
    {
        QFETCH(QString, component);
        QFETCH(bool, dark);
        // The component takes no size of its own: it stands at its implicit one.
        drawsInsideItsBox(component, dark, true);
    }

    // Every instantiable type, with the typical properties of the montage
    // table where its defaults draw nothing, in both colour modes: what it
    // draws stays inside the box it stands in, its implicit size unless the
    // table gives it one.
    void everyTypeInsideItsBox_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("typical");
        const QStringList types = instantiableTypes();
        QVERIFY(types.contains(QStringLiteral("Button")));
        for (const QString &type : types)
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(type + (dark ? QLatin1String(", dark") : QLatin1String(", light"))))
                    << QStringLiteral("%1 { %2\n%3 }").arg(type, kTypical.value(type), kSized.value(type)) << dark
                    << kDrawsOutside.value(type) << (kTypical.contains(type) || kSized.contains(type));
    }

    void everyTypeInsideItsBox()
    {
        QFETCH(QString, component);
        QFETCH(bool, dark);
        QFETCH(QString, reason);
        QFETCH(bool, typical);
        drawsInsideItsBox(component, dark, false, reason, typical);
    }

    // The bars that join the steps run at the circles' middle, clear of the
    // labels and descriptions under the circles.
    void stepperBarsClearOfLabels_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("labels") << QStringLiteral("[\"Cart\", \"Pay\", \"Done\"]");
        QTest::newRow("descriptions")
            << QStringLiteral("[{ label: \"Account\", description: \"Name and mail address\" }, "
                              "{ label: \"Plan\", description: \"Pick one of three\" }, { label: \"Done\" }]");
    }

    void stepperBarsClearOfLabels()
    {
        QFETCH(QString, steps);
        QString error;
        const auto window = shownWindow(
            *m_engine, QStringLiteral("Stepper { objectName: \"s\"; width: 480; currentStep: 1; steps: %1 }").arg(steps),
            &error);
        QVERIFY2(window, qPrintable(error));
        auto *stepper = window->findChild<QQuickItem *>(QStringLiteral("s"));
        QVERIFY(stepper);
        auto sceneRect = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        QList<QRectF> bars, texts, circles;
        // Delegates hang in the visual tree, not among the object children.
        QList<QQuickItem *> all;
        QList<QQuickItem *> todo{stepper};
        while (!todo.isEmpty()) {
            QQuickItem *i = todo.takeFirst();
            all << i;
            todo << i->childItems();
        }
        for (QQuickItem *i : all) {
            if (!i->isVisible())
                continue;
            const QString n = i->objectName();
            if ((n == QLatin1String("_left") || n == QLatin1String("_right")) && i->opacity() > 0)
                bars << sceneRect(i);
            else if (n == QLatin1String("_label") || n == QLatin1String("_description"))
                texts << sceneRect(i);
            else if (n == QLatin1String("_circle"))
                circles << sceneRect(i);
        }
        QCOMPARE(bars.size(), 4);
        QVERIFY(!texts.isEmpty());
        QCOMPARE(circles.size(), 3);
        for (const QRectF &c : circles)
            QCOMPARE(c.center().y(), circles.first().center().y());
        for (const QRectF &b : bars) {
            for (const QRectF &t : texts)
                QVERIFY2(!b.intersects(t), "a bar runs through a label");
            QCOMPARE(b.center().y(), circles.first().center().y());
        }
    }

    // Icons reach the screen in the icon font, through Icon, in the types
    // that draw icons from their data, open where they have a pop-up.
    void iconsInIconFont_data()
    {
        QTest::addColumn<QString>("component");
        QTest::newRow("NavigationRail")
            << QStringLiteral("NavigationRail { height: 300; navItems: [{ label: \"Home\", icon: Icons.house }, "
                              "{ label: \"Files\", icon: Icons.folder, badge: 3 }] }");
        QTest::newRow("NavigationRail, collapsed")
            << QStringLiteral("NavigationRail { height: 300; collapsed: true; navItems: [{ label: \"Home\", icon: Icons.house }] }");
        QTest::newRow("CommandMenu")
            << QStringLiteral("CommandMenu { isOpen: true; sections: [{ title: \"Go\", items: [{ label: \"Play\", "
                              "icon: Icons.play, shortcut: \"Ctrl+P\" }] }] }");
        QTest::newRow("AppSwitcher")
            << QStringLiteral("AppSwitcher { open: true; apps: [{ label: \"Mail\", icon: Icons.envelope }, { label: \"Home\" }] }");
        QTest::newRow("FeatureGrid")
            << QStringLiteral("FeatureGrid { width: 600; features: [{ title: \"Fast\", description: \"Quick\", icon: Icons.lightning }] }");
        QTest::newRow("OverflowMenu")
            << QStringLiteral("OverflowMenu { showPopup: true; menuItems: [{ label: \"Share\", icon: Icons.share }] }");
        QTest::newRow("CommandBar")
            << QStringLiteral("CommandBar { width: 500; open: true; commands: [{ label: \"Open\", icon: Icons.folderOpen }] }");
        QTest::newRow("VideoPlayer") << QStringLiteral("VideoPlayer { width: 400; height: 260 }");
        QTest::newRow("TestimonialCard") << QStringLiteral("TestimonialCard { quote: \"Great\"; name: \"Ana\"; rating: 4 }");
        QTest::newRow("RatingInput") << QStringLiteral("RatingInput { label: \"Rate\" }");
        QTest::newRow("Stepper") << QStringLiteral("Stepper { width: 400; steps: [\"One\", \"Two\"]; currentStep: 1 }");
    }

    // The check itself: an Icons value in a text font is caught, in a plain
    // Text as in a pop-up; the same value drawn by Icon is not.
    void iconCheckCatches_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("caught");
        QTest::newRow("text font") << QStringLiteral("Text { text: Icons.play; font.family: Theme.fontFamily }") << true;
        QTest::newRow("default font") << QStringLiteral("Text { text: \"Go \" + Icons.house }") << true;
        QTest::newRow("in a pop-up")
            << QStringLiteral("Item { width: 40; height: 40; Popover { id: p; Text { text: Icons.play } } "
                              "Component.onCompleted: p.open() }") << true;
        QTest::newRow("through Icon") << QStringLiteral("Icon { name: Icons.play }") << false;
        QTest::newRow("plain text") << QStringLiteral("Text { text: \"Play\" }") << false;
    }

    void iconCheckCatches()
    {
        QFETCH(QString, component);
        QFETCH(bool, caught);
        QString error;
        const auto window = shownWindow(*m_engine, component, &error);
        QVERIFY2(window, qPrintable(error));
        QCOMPARE(!iconsInTextFont(window->contentItem()).isEmpty(), caught);
    }

    void iconsInIconFont()
    {
        QFETCH(QString, component);
        QString error;
        const auto window = shownWindow(*m_engine, component, &error);
        QVERIFY2(window, qPrintable(error));
        const QStringList found = iconsInTextFont(window->contentItem());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Every instantiable type is made in light, in dark and after a switch
    // from light to dark while shown, and drawn into montage pages.
    void everyTypeMadeInBothModes()
    {
        const QStringList types = instantiableTypes();
        QVERIFY(types.contains(QStringLiteral("Button")) && types.contains(QStringLiteral("PrintPreview")));
        const QString out = QStringLiteral(VORLA_BUILD_DIR "/kavrin-montage");
        QDir().mkpath(out);
        QObject *t = theme();
        QVERIFY(t);
        const int columns = 8;
        const int perPage = 48;
        const QSize cell(220, 170);
        for (const QString &mode : {QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("switched")}) {
            t->setProperty("dark", mode == QLatin1String("dark"));
            for (int first = 0; first < types.size(); first += perPage) {
                QString cells;
                for (int i = first; i < qMin(first + perPage, int(types.size())); ++i)
                    cells += QStringLiteral("Item { width: %1; height: %2; clip: true\n"
                                            "  Rectangle { anchors.fill: parent; color: Theme.background; border.color: Theme.border }\n"
                                            "  Text { x: 4; y: 2; text: \"%3\"; font.pixelSize: 10; color: Theme.textSecondary }\n"
                                            "  Item { x: 6; y: 16; width: parent.width - 12; height: parent.height - 22\n"
                                            "    %3 { width: Math.min(implicitWidth > 0 ? implicitWidth : parent.width, parent.width);"
                                            " height: Math.min(implicitHeight > 0 ? implicitHeight : parent.height, parent.height)\n"
                                            "      %4 }\n"
                                            "  }\n}\n")
                                 .arg(cell.width())
                                 .arg(cell.height())
                                 .arg(types[i], kTypical.value(types[i]));
                QString error;
                auto window = makeWindow(*m_engine,
                                         QStringLiteral("Grid { columns: %1\n%2}").arg(columns).arg(cells), &error,
                                         QStringLiteral("width: %1; height: %2; color: Theme.background")
                                             .arg(columns * cell.width())
                                             .arg((perPage / columns) * cell.height()));
                QVERIFY2(window, qPrintable(types.mid(first, perPage).join(QLatin1Char(' ')) + QLatin1Char('\n') + error));
                window->show();
                QVERIFY(QTest::qWaitForWindowExposed(window.get()));
                QImage shot = steadyShot(window.get());
                if (mode == QLatin1String("switched")) {
                    t->setProperty("dark", true);
                    shot = steadyShot(window.get());
                }
                const QStringList icons = iconsInTextFont(window->contentItem());
                QVERIFY2(icons.isEmpty(), qPrintable(icons.join(QLatin1Char('\n'))));
                QVERIFY(shot.save(QStringLiteral("%1/%2-%3.png").arg(out, mode).arg(first / perPage + 1)));
            }
        }
        t->setProperty("dark", false);
    }
};

VORLA_TEST_MAIN(TestDrawnBounds)
#include "tst_drawnbounds.moc"
