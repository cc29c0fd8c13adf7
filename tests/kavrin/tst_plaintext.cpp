// ctest-labels: qml
// Texts that hosts feed into the library's components are shown as plain
// text: markup shows literally and an <img> in it is never fetched. The
// engine here has no remote-refusing network access, so only the components
// themselves stand between the data and a request; a loopback listener
// counts any request that gets through.
#include "testmain.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTcpServer>

#include <memory>

namespace {
QString hostile(quint16 port)
{
    return QStringLiteral("<b>x</b><img src='http://127.0.0.1:%1/p'>").arg(port);
}

void collectTexts(QQuickItem *item, const QString &needle, QList<QQuickItem *> &out)
{
    if (!item)
        return;
    if (item->inherits("QQuickText") && item->property("text").toString().contains(needle))
        out << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectTexts(child, needle, out);
}

// Why a text does not show `shown` literally, or an empty string when it does.
QString literalMismatch(QQuickItem *text, const QString &shown)
{
    if (text->property("text").toString() != shown)
        return QStringLiteral("%1 shows %2").arg(text->objectName(), text->property("text").toString());
    if (text->property("textFormat").toInt() != 0) // Text.PlainText
        return QStringLiteral("%1 is not plain text").arg(text->objectName());
    const QFont font = text->property("font").value<QFont>();
    const qreal natural = QFontMetricsF(font).horizontalAdvance(shown);
    const qreal width = text->implicitWidth() - text->property("leftPadding").toReal()
        - text->property("rightPadding").toReal();
    if (qAbs(width - natural) > 1.0)
        return QStringLiteral("%1 is %2 wide, the literal %3").arg(text->objectName()).arg(width).arg(natural);
    return {};
}

const char *kHost = R"(
import QtQuick
import Kavrin

Window {
    id: window
    width: 900
    height: 700
    visible: true
    property string hostile

    function openAll() {
        menu.open()
        dialog.open()
        confirm.open()
        dropdown.open()
        toaster.show(hostile, Toaster.Type.Error, 60000, true)
    }

    Item {
        id: page
        anchors.fill: parent

        Column {
            Button { text: window.hostile }
            Rectangle {
                width: 100; height: 20
                Menu { id: menu; model: [{ label: window.hostile, shortcut: window.hostile, icon: Icons.gear }] }
            }
            StatusBar { width: 800; leftItems: [{ text: window.hostile, icon: Icons.database }] }
            SegmentedControl { model: [window.hostile, { label: window.hostile, icon: Icons.sun }] }
            Dropdown {
                id: dropdown
                width: 300
                label: window.hostile
                helper: window.hostile
                model: [window.hostile, { value: 1, label: window.hostile }]
            }
            Dropdown {
                width: 300
                placeholder: window.hostile
                errorText: window.hostile
                model: []
            }
        }

        Dialog {
            id: dialog
            title: window.hostile
            subtitle: window.hostile
        }

        ConfirmDialog {
            id: confirm
            dialogTitle: window.hostile
            dialogMessage: window.hostile
            confirmText: window.hostile
            cancelText: window.hostile
            dialogIcon: window.hostile
        }

        Toaster { id: toaster }
    }
}
)";

// The form, display, overlay and feedback controls, each fed the hostile text
// in every property that it shows. Overlays open by call, by hover and by a
// right click, one step at a time (see controlTextsShowLiterallyAndFetchNothing).
const char *kControls = R"(
import QtQuick
import Kavrin

Window {
    id: window
    width: 1800
    height: 1000
    visible: true
    property string hostile
    readonly property alias hoverSpot: hoverSpot
    readonly property alias menuSpot: menuSpot

    function openOverlays() {
        popover.open()
        alert.open()
        palette.open()
        emptyPalette.open()
        emptyPalette.searchFor(hostile)
    }

    Row {
        spacing: 10
        Column {
            width: 700
            spacing: 4
            Input { width: 700; label: window.hostile; helper: window.hostile; placeholderText: window.hostile }
            Input { width: 700; errorText: window.hostile }
            Checkbox { text: window.hostile; errorText: window.hostile }
            Toggle { text: window.hostile }
            Radio { text: window.hostile; errorText: window.hostile }
            RadioGroup { width: 700; label: window.hostile; helper: window.hostile; model: [window.hostile, { label: window.hostile }] }
            RadioGroup { width: 700; errorText: window.hostile; model: [] }
            Textarea { width: 700; label: window.hostile; helper: window.hostile; placeholderText: window.hostile }
            Textarea { width: 700; errorText: window.hostile }
            Chip { text: window.hostile }
            Badge { text: window.hostile }
            Card { width: 700; title: window.hostile; subtitle: window.hostile }
            Divider { width: 700; label: window.hostile }
            Kbd { keys: [window.hostile] }
            EmptyState { width: 700; title: window.hostile; description: window.hostile; action: window.hostile }
            ProgressBar { width: 700; label: window.hostile }
            CodeBlock { width: 700; code: window.hostile; showLineNumbers: true }
            LogViewer { width: 700; height: 80; log: [{ level: "info", message: window.hostile }] }
        }
        Column {
            width: 1000
            spacing: 4
            Alert { width: 1000; title: window.hostile; message: window.hostile }
            Banner { width: 1000; message: window.hostile; actionText: window.hostile }
            Notification { width: 1000; title: window.hostile; message: window.hostile }
            Callout { width: 1000; title: window.hostile; message: window.hostile }
            Tooltip {
                text: window.hostile
                delay: 0
                Rectangle {
                    id: hoverSpot
                    width: 60
                    height: 30
                    HoverCard { title: window.hostile; delay: 0; preferredWidth: 900 }
                    Popover { id: popover; title: window.hostile; preferredWidth: 900 }
                }
            }
            Rectangle {
                id: menuSpot
                width: 60
                height: 30
                ContextMenu { menuWidth: 900; model: [{ label: window.hostile, shortcut: window.hostile }] }
            }
            Item {
                width: 1000
                height: 500
                AlertDialog { id: alert; title: window.hostile; message: window.hostile; confirmText: window.hostile; cancelText: window.hostile }
            }
        }
    }

    Item {
        x: 0; y: 600; width: 1800; height: 400
        CommandPalette { id: palette; placeholder: window.hostile; model: [{ label: window.hostile, group: window.hostile }] }
    }
    Item {
        x: 0; y: 0; width: 1800; height: 400
        CommandPalette {
            id: emptyPalette
            model: [{ label: "Run" }]
            function searchFor(text) { findSearch(this).text = text }
            function findSearch(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    if (item.children[i].objectName === "_search")
                        return item.children[i]
                    const inner = findSearch(item.children[i])
                    if (inner)
                        return inner
                }
                return null
            }
        }
    }
}
)";

const char *kControl = R"(
import QtQuick
Window {
    id: window
    width: 300
    height: 100
    visible: true
    property string control
    Text { text: window.control }
}
)";
} // namespace

class TestPlainText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_library.listen(QHostAddress::LocalHost));
        QVERIFY(m_controlServer.listen(QHostAddress::LocalHost));
        connect(&m_library, &QTcpServer::newConnection, this, [this] { ++m_libraryHits; });
        connect(&m_controlServer, &QTcpServer::newConnection, this, [this] { ++m_controlHits; });
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    // The listener is live: a plain Text left at its automatic format asks
    // for the image as soon as it lays the markup out.
    void automaticTextWouldFetch()
    {
        std::unique_ptr<QQuickWindow> window(create(kControl));
        QVERIFY(window);
        window->setProperty("control", hostile(m_controlServer.serverPort()));
        QTRY_VERIFY_WITH_TIMEOUT(m_controlHits > 0, 5000);
    }

    void hostTextsShowLiterallyAndFetchNothing()
    {
        std::unique_ptr<QQuickWindow> window(create(kHost));
        QVERIFY(window);
        const QString literal = hostile(m_library.serverPort());
        window->setProperty("hostile", literal);
        QVERIFY(QMetaObject::invokeMethod(window.get(), "openAll"));
        QTest::qWait(500);

        QList<QQuickItem *> texts;
        collectTexts(window->contentItem(), QStringLiteral("<b>x</b>"), texts);
        // Button; menu label and hint; status item; two segments; dropdown
        // label, field, helper and two rows; placeholder and error line;
        // dialog title and subtitle; five texts of the confirmation; toast.
        QVERIFY2(texts.size() >= 21, qPrintable(QString::number(texts.size())));
        for (QQuickItem *text : std::as_const(texts)) {
            const QString why = literalMismatch(text, literal);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        QTest::qWait(300);
        QCOMPARE(m_libraryHits, 0);
    }

    void controlTextsShowLiterallyAndFetchNothing()
    {
        std::unique_ptr<QQuickWindow> window(create(kControls));
        QVERIFY(window);
        const QString literal = hostile(m_library.serverPort());
        window->setProperty("hostile", literal);
        QSet<QQuickItem *> seen;
        const auto found = [&] {
            QList<QQuickItem *> texts;
            collectTexts(window->contentItem(), QStringLiteral("<b>x</b>"), texts);
            return texts;
        };
        // The texts seen so far with those there now: a step's pop-ups have
        // come once this reaches the step's count (they open on the event
        // loop, later on a loaded machine).
        const auto seenWithFound = [&] {
            QSet<QQuickItem *> all = seen;
            for (QQuickItem *text : found())
                all.insert(text);
            return all.size();
        };
        const auto check = [&](const char *step) {
            const QList<QQuickItem *> texts = found();
            for (QQuickItem *text : texts) {
                const QString shown = text->property("text").toString();
                // The palette's empty state quotes the query between its words.
                const QString expected = shown.startsWith(QStringLiteral("No results for"))
                    ? QStringLiteral("No results for \u201c%1\u201d").arg(literal) : literal;
                const QString why = literalMismatch(text, expected);
                QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step), why)));
                seen.insert(text);
            }
        };

        // Inputs 4, check box 2, toggle, radio 2, groups 5, text areas 4,
        // chip, badge, card 2, divider, keycap, empty state 3, progress bar,
        // alert 2, banner 2, notification 2, callout 2, alert dialog 4,
        // palette 3, code block, log viewer.
        constexpr int atRest = 46;
        QTRY_VERIFY_WITH_TIMEOUT(seenWithFound() >= atRest, 10000);
        check("at rest");
        QVERIFY(!QTest::currentTestFailed());

        // The tooltip's pill and the hover card open over the same spot.
        auto *hoverSpot = window->property("hoverSpot").value<QQuickItem *>();
        QVERIFY(hoverSpot);
        // The alert and the banner above it grow to their new texts in an
        // animation, which moves the spot down: the pointer follows it there
        // until the hover has come.
        const auto hoverAt = [&] { return hoverSpot->mapToScene(QPointF(30, 15)).toPoint(); };
        QTest::mouseMove(window.get(), hoverAt() - QPoint(5, 5));
        QTRY_VERIFY_WITH_TIMEOUT((QTest::mouseMove(window.get(), hoverAt()), seenWithFound() >= atRest + 2), 10000);
        check("hovered");
        QVERIFY(!QTest::currentTestFailed());

        // Leaving the spot closes both, which would lie over the menu's spot.
        QTest::mouseMove(window.get(), QPoint(1790, 990));
        QTRY_VERIFY_WITH_TIMEOUT(found().size() <= atRest, 10000);
        auto *menuSpot = window->property("menuSpot").value<QQuickItem *>();
        QVERIFY(menuSpot);
        QTest::mouseClick(window.get(), Qt::RightButton, {}, menuSpot->mapToScene(QPointF(30, 15)).toPoint());
        // The menu's label and shortcut.
        QTRY_VERIFY_WITH_TIMEOUT(seenWithFound() >= atRest + 4, 10000);
        check("context menu");
        QVERIFY(!QTest::currentTestFailed());

        // The popover and the empty palette's text.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "openOverlays"));
        QTRY_VERIFY_WITH_TIMEOUT(seenWithFound() >= atRest + 6, 10000);
        check("overlays");
        QVERIFY(!QTest::currentTestFailed());

        QVERIFY2(seen.size() >= atRest + 6, qPrintable(QString::number(seen.size())));
        QTest::qWait(300);
        QCOMPARE(m_libraryHits, 0);
    }

private:
    QQuickWindow *create(const char *source)
    {
        QQmlComponent component(&m_engine);
        component.setData(source, QUrl(QStringLiteral("file:///plaintexthost.qml")));
        QObject *object = component.create();
        if (!object) {
            qWarning() << component.errorString();
            return nullptr;
        }
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (window && !QTest::qWaitForWindowExposed(window)) {
            delete window;
            return nullptr;
        }
        return window;
    }

    QTcpServer m_library;
    QTcpServer m_controlServer;
    int m_libraryHits = 0;
    int m_controlHits = 0;
    QQmlEngine m_engine;
};

VORLA_TEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
