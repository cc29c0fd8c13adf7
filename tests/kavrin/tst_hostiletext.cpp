// ctest-labels: qml
// Host strings reach the screen as plain text on one line: markup with a
// remote image is shown literally and fetches nothing, a line break does not
// add a line. The engine here has no remote-refusing network factory, so a
// listener on the loopback interface counts any fetch that would happen.
#include "libraryfonts.h"
#include "testmain.h"

#include <QHostAddress>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {
struct Shown
{
    int total = 0;
    QMap<QString, int> perComponent;
    QStringList faults;
    // Rows that draw their texts themselves (no Text item to ask for its
    // format and lines), checked in a picture of the window.
    QList<QPair<QPointer<QQuickItem>, QString>> painted;
};

bool tagged(const QObject *o)
{
    return !o->objectName().isEmpty() && o->objectName().at(0).isUpper();
}

// The content item of every pop-up that a tagged instance declares, with the
// instance's tag: a pop-up's items lie in the window's overlay, outside the
// visual tree of the component that declares it.
QHash<const QQuickItem *, QString> popupContents(QObject *root)
{
    QHash<const QQuickItem *, QString> out;
    const QList<QObject *> all = root->findChildren<QObject *>();
    for (QObject *o : all) {
        if (!tagged(o))
            continue;
        const QList<QObject *> inner = o->findChildren<QObject *>();
        for (QObject *p : inner) {
            if (p->inherits("QQuickPopup"))
                if (auto *content = qvariant_cast<QQuickItem *>(p->property("contentItem")))
                    out.insert(content, o->objectName());
        }
    }
    return out;
}

// The tagged instance that a text belongs to, through the visual parents:
// delegates of repeaters and list views are no object children of it.
QString componentOf(QQuickItem *item, const QHash<const QQuickItem *, QString> &popups)
{
    for (QQuickItem *p = item; p; p = p->parentItem()) {
        if (tagged(p))
            return p->objectName();
        if (popups.contains(p))
            return popups.value(p);
    }
    return QStringLiteral("?");
}

// A text that wraps may take more lines than one; every other must not. With
// `within`, texts that hold the hostile string among other text count too,
// and so do text editors (their format decides as a Text's does).
void visit(QQuickItem *item, const QString &hostile, const QHash<const QQuickItem *, QString> &popups, Shown &s,
           bool wrappedMayBreak, bool within = false)
{
    const QString text = item->property("text").toString();
    const bool shown = within ? text.contains(hostile, Qt::CaseInsensitive)
                              : text.compare(hostile, Qt::CaseInsensitive) == 0;
    if ((item->inherits("QQuickText") || (within && item->inherits("QQuickTextEdit"))) && shown) {
        const QString where = componentOf(item, popups) + QLatin1Char('/') + item->objectName();
        s.total += 1;
        s.perComponent[componentOf(item, popups)] += 1;
        if (item->property("textFormat").toInt() != Qt::PlainText)
            s.faults << where + QStringLiteral(": not plain text");
        const int lines = item->property("lineCount").toInt();
        const bool wraps = item->property("wrapMode").toInt() != 0;
        if (lines != 1 && !(wrappedMayBreak && wraps))
            s.faults << where + QStringLiteral(": %1 lines").arg(lines);
    }
    if (item->inherits("KavrinJsonLine")) {
        const QString drawn = item->property("key").toString() + item->property("text").toString();
        if (within ? drawn.contains(hostile, Qt::CaseInsensitive) : drawn.compare(hostile, Qt::CaseInsensitive) == 0) {
            s.total += 1;
            s.perComponent[componentOf(item, popups)] += 1;
            s.painted << qMakePair(QPointer<QQuickItem>(item), componentOf(item, popups) + QLatin1Char('/')
                                                                + item->objectName());
        }
    }
    const auto children = item->childItems();
    for (QQuickItem *c : children)
        visit(c, hostile, popups, s, wrappedMayBreak, within);
}

// A painted row draws plain strings only and is one line of its font tall,
// so neither markup nor a second line can reach it; what it must do is show
// the host's text, which a picture of the window tells.
void checkPainted(QQuickWindow *window, Shown &s)
{
    if (s.painted.isEmpty())
        return;
    const QImage img = window->grabWindow();
    const qreal dpr = img.devicePixelRatio();
    for (const auto &[item, where] : std::as_const(s.painted)) {
        if (!item)
            continue;
        const QRect r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
        const QRect px(qRound(r.x() * dpr), qRound(r.y() * dpr), qRound(r.width() * dpr), qRound(r.height() * dpr));
        const QRgb back = img.pixel(px.left(), px.top() + 1);
        const int from = px.left() + qRound(item->property("keyX").toReal() * dpr);
        bool drawn = false;
        for (int y = px.top(); y <= px.bottom() && y < img.height() && !drawn; ++y)
            for (int x = from; x <= px.right() && x < img.width() && !drawn; ++x)
                drawn = img.pixel(x, y) != back;
        if (!drawn)
            s.faults << where + QStringLiteral(": draws nothing");
    }
}

Shown inspect(QQuickItem *root, const QString &hostile, bool wrappedMayBreak, bool within = false)
{
    Shown s;
    visit(root, hostile, popupContents(root->window()), s, wrappedMayBreak, within);
    return s;
}
} // namespace

class TestHostileText : public QObject
{
    Q_OBJECT

private:
    QTcpServer m_server;
    int m_connections = 0;

    QString markup() const
    {
        return QStringLiteral("<b>x</b><img src='http://127.0.0.1:%1/p'>").arg(m_server.serverPort());
    }

    std::unique_ptr<QQuickWindow> show(QQmlEngine &engine, const QUrl &url, const QByteArray &data,
                                       const QString &hostile)
    {
        QQmlComponent component(&engine);
        if (data.isEmpty())
            component.loadUrl(url);
        else
            component.setData(data, url);
        QObject *made = component.createWithInitialProperties({{QStringLiteral("h"), hostile}});
        if (!made)
            qFatal("%s", qPrintable(component.errorString()));
        auto window = std::make_unique<QQuickWindow>();
        window->resize(1600, 1400);
        auto *item = qobject_cast<QQuickItem *>(made);
        item->setParent(window.get());
        item->setParentItem(window->contentItem());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not exposed");
        // Give any image request time to connect.
        QTest::qWait(400);
        return window;
    }

    // Shows the harness fed with markup or a line break and checks every text
    // that shows it (`within`: every text that holds it): plain, on one line
    // unless it wraps where that may break, in each of `components`, with no
    // connection made.
    void checkShown(const QString &harness, bool markupText, bool wrappedMayBreak, bool within,
                    const QStringList &components)
    {
        const QString hostile = markupText ? markup() : QStringLiteral("a\nb");
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_connections = 0;
        auto window = show(engine, QUrl(harness), {}, hostile);
        Shown s = inspect(window->contentItem(), hostile, wrappedMayBreak, within);
        checkPainted(window.get(), s);
        QVERIFY2(s.faults.isEmpty(), qPrintable(s.faults.join(QLatin1String("; "))));
        for (const QString &c : components)
            QVERIFY2(s.perComponent.value(c) > 0, qPrintable(c + QStringLiteral(" shows no host text; seen: ") + QStringList(s.perComponent.keys()).join(QLatin1Char(','))));
        QCOMPARE(m_connections, 0);
    }

private slots:
    void initTestCase()
    {
        LibraryFonts::registerAll();
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++m_connections;
                s->close();
                s->deleteLater();
            }
        });
    }

    // The listener sees a fetch when a Text renders the markup as rich text.
    void listenerCatchesARichTextFetch()
    {
        QQmlEngine engine;
        m_connections = 0;
        auto window = show(engine, QUrl(QStringLiteral("qrc:/hostile/control.qml")),
                           "import QtQuick\nItem { property string h; width: 200; height: 50;"
                           " Text { text: parent.h } }",
                           markup());
        QTRY_VERIFY_WITH_TIMEOUT(m_connections > 0, 5000);
    }

    // Each harness fed once with markup and once with a line break. The
    // overlays' wrapped texts (tour and help bodies, the gate's message)
    // may break lines; every other text stays on one.
    void plainOneLine_data()
    {
        QTest::addColumn<QString>("harness");
        QTest::addColumn<bool>("markupText");
        QTest::addColumn<bool>("wrappedMayBreak");
        QTest::addColumn<QStringList>("components");
        const QStringList controls = {
            QStringLiteral("SearchInput"), QStringLiteral("NumberInput"), QStringLiteral("ColorPicker"),
            QStringLiteral("PasswordInput"), QStringLiteral("SidebarEntry"), QStringLiteral("Accordion"),
            QStringLiteral("Tabs"), QStringLiteral("SidebarSection"), QStringLiteral("Sidebar"),
            QStringLiteral("NavBar"), QStringLiteral("Stat"), QStringLiteral("Table"),
            QStringLiteral("PropertyGrid"), QStringLiteral("DataGrid"), QStringLiteral("FilterBar"),
            QStringLiteral("MetricCard"), QStringLiteral("ListRow"), QStringLiteral("CodeBlock"),
            QStringLiteral("ExpandableLog"), QStringLiteral("LogViewer"), QStringLiteral("LogConsole"),
            QStringLiteral("ShortcutHint"), QStringLiteral("KeyboardShortcutsPanel"),
            QStringLiteral("BarChart"), QStringLiteral("AreaChart"), QStringLiteral("BubbleChart"),
            QStringLiteral("NetworkGraph"), QStringLiteral("TreeMap"), QStringLiteral("Gauge"),
            QStringLiteral("GaugeCluster"), QStringLiteral("FunnelChart"), QStringLiteral("GanttChart"),
            QStringLiteral("WordCloud"), QStringLiteral("TreeGraph"), QStringLiteral("RadarChart")};
        const QStringList overlays = {
            QStringLiteral("CommandMenu"), QStringLiteral("Tour"), QStringLiteral("BottomSheet"),
            QStringLiteral("Sheet"), QStringLiteral("OverflowMenu"), QStringLiteral("ProgressDialog"),
            QStringLiteral("LoadingOverlay"), QStringLiteral("SplashScreen"), QStringLiteral("ContextualHelp"),
            QStringLiteral("PermissionGate")};
        const QStringList navigation = {
            QStringLiteral("Breadcrumb"), QStringLiteral("Stepper"), QStringLiteral("BreadcrumbEditor"),
            QStringLiteral("TitleBar"), QStringLiteral("ToolBar"), QStringLiteral("Ribbon"),
            QStringLiteral("MegaMenu"), QStringLiteral("AppSwitcher"), QStringLiteral("NavigationRail"),
            QStringLiteral("TableOfContents"), QStringLiteral("MenuBar"), QStringLiteral("CommandBar")};
        const QString harness = QStringLiteral("qrc:/hostile/HostileHarness.qml");
        const QString overlayHarness = QStringLiteral("qrc:/hostile/OverlayHostileHarness.qml");
        QTest::newRow("markup and a remote image") << harness << true << false << controls;
        QTest::newRow("a line break") << harness << false << false << controls;
        QTest::newRow("overlays: markup and a remote image") << overlayHarness << true << true << overlays;
        QTest::newRow("overlays: a line break") << overlayHarness << false << true << overlays;
        // Step descriptions wrap; every other text of these stays on one line.
        const QString navigationHarness = QStringLiteral("qrc:/hostile/NavigationHostileHarness.qml");
        QTest::newRow("navigation: markup and a remote image") << navigationHarness << true << true << navigation;
        QTest::newRow("navigation: a line break") << navigationHarness << false << true << navigation;
        const QStringList lists = {
            QStringLiteral("DataList"), QStringLiteral("Timeline"), QStringLiteral("DataTimeline"),
            QStringLiteral("Tree"), QStringLiteral("FileTree"), QStringLiteral("Sortable"),
            QStringLiteral("DragDropList"), QStringLiteral("SwipeToDelete"), QStringLiteral("SearchResultItem"),
            QStringLiteral("KPICard")};
        const QString listsHarness = QStringLiteral("qrc:/hostile/ListsHostileHarness.qml");
        QTest::newRow("lists: markup and a remote image") << listsHarness << true << true << lists;
        QTest::newRow("lists: a line break") << listsHarness << false << true << lists;
        const QStringList secondary = {
            QStringLiteral("NotificationCenter"), QStringLiteral("AlertStack"),
            QStringLiteral("OnboardingChecklist"), QStringLiteral("FeedbackWidget"),
            QStringLiteral("SystemStatus"), QStringLiteral("PulseIndicator"),
            QStringLiteral("StatusMessage"), QStringLiteral("SyncStatus"), QStringLiteral("CopyButton"),
            QStringLiteral("FloatingActionButton"), QStringLiteral("Slider")};
        const QString secondaryHarness = QStringLiteral("qrc:/hostile/SecondaryHostileHarness.qml");
        QTest::newRow("secondary and status: markup and a remote image") << secondaryHarness << true << false << secondary;
        QTest::newRow("secondary and status: a line break") << secondaryHarness << false << false << secondary;
        const QStringList formatted = {QStringLiteral("TagInput"), QStringLiteral("OTPInput"),
                                       QStringLiteral("MaskInput"), QStringLiteral("PhoneInput"),
                                       QStringLiteral("RangeSlider"), QStringLiteral("SliderWithInput")};
        const QString formattedHarness = QStringLiteral("qrc:/hostile/FormattedHostileHarness.qml");
        QTest::newRow("formatted: markup and a remote image") << formattedHarness << true << false << formatted;
        QTest::newRow("formatted: a line break") << formattedHarness << false << false << formatted;
        // Message bodies wrap; names, labels, times and emojis stay on one
        // line. The IRC pane and the print preview show no Text of host data
        // (the pane escapes into one rich document) and are fed for the fetch
        // check only.
        const QStringList messaging = {QStringLiteral("LayerPanel"), QStringLiteral("KeyframeEditor"),
                                       QStringLiteral("NodeEditor"), QStringLiteral("IrcNickList"),
                                       QStringLiteral("Chat"), QStringLiteral("IrcInput"),
                                       QStringLiteral("ReactionBar"), QStringLiteral("ThreadedMessage"),
                                       QStringLiteral("CommentThread"), QStringLiteral("PresenceList")};
        const QString messagingHarness = QStringLiteral("qrc:/hostile/MessagingHostileHarness.qml");
        QTest::newRow("messaging: markup and a remote image") << messagingHarness << true << true << messaging;
        QTest::newRow("messaging: a line break") << messagingHarness << false << true << messaging;
        // The zone's name is the identifier's last piece, so only a text
        // without "/" reaches it verbatim.
        const QStringList pickers = {QStringLiteral("DatePicker"), QStringLiteral("TimePicker"),
                                     QStringLiteral("CronEditor"), QStringLiteral("ColorGradientPicker"),
                                     QStringLiteral("FontPicker"), QStringLiteral("ColorSchemeEditor"),
                                     QStringLiteral("ColorTokenPicker")};
        const QString pickersHarness = QStringLiteral("qrc:/hostile/PickersHostileHarness.qml");
        QTest::newRow("pickers and editors: markup and a remote image") << pickersHarness << true << false << pickers;
        QTest::newRow("pickers and editors: a line break")
            << pickersHarness << false << false << (pickers + QStringList{QStringLiteral("TimezoneSelector")});
        // Tile values wrap; every other text of these stays on one line.
        const QStringList layouts = {QStringLiteral("Drawer"), QStringLiteral("SidePanel"),
                                     QStringLiteral("PageLayout"), QStringLiteral("VirtualList"),
                                     QStringLiteral("StickySection"), QStringLiteral("PreferencesLayout"),
                                     QStringLiteral("GridStack")};
        const QString layoutsHarness = QStringLiteral("qrc:/hostile/LayoutHostileHarness.qml");
        QTest::newRow("layouts: markup and a remote image") << layoutsHarness << true << true << layouts;
        QTest::newRow("layouts: a line break") << layoutsHarness << false << true << layouts;
        const QStringList textInputs = {QStringLiteral("MentionInput"), QStringLiteral("RatingInput"),
                                        QStringLiteral("InlineEdit"), QStringLiteral("KeybindingInput")};
        const QString textInputsHarness = QStringLiteral("qrc:/hostile/TextInputsHostileHarness.qml");
        // The mention field's placeholder wraps like its text.
        QTest::newRow("text inputs: markup and a remote image") << textInputsHarness << true << true << textInputs;
        QTest::newRow("text inputs: a line break") << textInputsHarness << false << true << textInputs;
        // Card texts, form messages and hints wrap; every other text stays on one line.
        const QStringList forms = {QStringLiteral("Kanban"), QStringLiteral("MultiStepForm"),
                                   QStringLiteral("StepWizard"), QStringLiteral("FormField"),
                                   QStringLiteral("ComboBox"), QStringLiteral("MultiSelect"),
                                   QStringLiteral("AutoComplete"), QStringLiteral("TransferList")};
        const QString formsHarness = QStringLiteral("qrc:/hostile/FormsHostileHarness.qml");
        QTest::newRow("forms and choice fields: markup and a remote image") << formsHarness << true << true << forms;
        QTest::newRow("forms and choice fields: a line break") << formsHarness << false << true << forms;
        // Taglines, features, biographies, descriptions and quotes wrap.
        const QStringList mediaCards = {
            QStringLiteral("MediaPlayer"), QStringLiteral("ImageGallery"), QStringLiteral("SignaturePad"),
            QStringLiteral("ImageComparison"), QStringLiteral("ActivityFeed"), QStringLiteral("PricingCard"),
            QStringLiteral("TestimonialCard"), QStringLiteral("FeatureGrid"), QStringLiteral("ProfileCard"),
            QStringLiteral("VideoCallTile")};
        const QString mediaCardsHarness = QStringLiteral("qrc:/hostile/MediaCardsHostileHarness.qml");
        QTest::newRow("media and cards: markup and a remote image") << mediaCardsHarness << true << true << mediaCards;
        QTest::newRow("media and cards: a line break") << mediaCardsHarness << false << true << mediaCards;
        // Markup only: output lines, typed text and test strings may hold line
        // breaks of their own. The Markdown editor joins for the fetch count.
        const QStringList devtools = {QStringLiteral("DiffViewer"), QStringLiteral("Terminal"),
                                      QStringLiteral("Typewriter"), QStringLiteral("Marquee"),
                                      QStringLiteral("GradientText"), QStringLiteral("RegexTester"),
                                      QStringLiteral("DiffEditor")};
        const QString devtoolsHarness = QStringLiteral("qrc:/hostile/DevtoolsHostileHarness.qml");
        QTest::newRow("devtools: markup and a remote image") << devtoolsHarness << true << true << devtools;
        const QStringList canvas = {QStringLiteral("WindowFrame"), QStringLiteral("TabDock"),
                                    QStringLiteral("Dock"), QStringLiteral("FloatingToolbar"),
                                    QStringLiteral("FloatingIsland")};
        const QString canvasHarness = QStringLiteral("qrc:/hostile/CanvasHostileHarness.qml");
        QTest::newRow("canvas and docking: markup and a remote image") << canvasHarness << true << false << canvas;
        QTest::newRow("canvas and docking: a line break") << canvasHarness << false << false << canvas;
    }

    void plainOneLine()
    {
        QFETCH(QString, harness);
        QFETCH(bool, markupText);
        QFETCH(bool, wrappedMayBreak);
        QFETCH(QStringList, components);
        checkShown(harness, markupText, wrappedMayBreak, false, components);
    }

    // The data views and managers frame host strings in text of their own
    // (a quoted key, "by " and an author, a time stamp), so texts holding the
    // hostile string count, and the JSON editor's text editor with them.
    // Only the editor's wrapped text may break.
    void plainWithinText_data()
    {
        QTest::addColumn<bool>("markupText");
        const QStringList data = {
            QStringLiteral("JsonViewer"), QStringLiteral("JsonEditor"), QStringLiteral("EditableTable"),
            QStringLiteral("VirtualTable"), QStringLiteral("SpreadsheetGrid"), QStringLiteral("ObjectInspector"),
            QStringLiteral("InspectorPanel"), QStringLiteral("FileUpload"), QStringLiteral("FileManager"),
            QStringLiteral("PluginManager"), QStringLiteral("ShortcutManager"), QStringLiteral("DebugPanel")};
        QTest::addColumn<QStringList>("components");
        QTest::newRow("data and managers: markup and a remote image") << true << data;
        QTest::newRow("data and managers: a line break") << false << data;
    }

    void plainWithinText()
    {
        QFETCH(bool, markupText);
        QFETCH(QStringList, components);
        checkShown(QStringLiteral("qrc:/hostile/DataHostileHarness.qml"), markupText, true, true, components);
    }
};

VORLA_TEST_MAIN(TestHostileText)
#include "tst_hostiletext.moc"
