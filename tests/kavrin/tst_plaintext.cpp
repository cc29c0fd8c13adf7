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
            const QString shown = text->property("text").toString();
            QCOMPARE(shown, literal);
            QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText
            const QFont font = text->property("font").value<QFont>();
            const qreal natural = QFontMetricsF(font).horizontalAdvance(literal);
            QVERIFY2(qAbs(text->implicitWidth() - natural) <= 1.0,
                     qPrintable(QStringLiteral("%1 is %2 wide, the literal %3")
                                    .arg(text->objectName()).arg(text->implicitWidth()).arg(natural)));
        }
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
