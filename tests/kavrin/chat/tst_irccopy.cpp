// ctest-labels: qml
// The IRC pane's copy on select reaches the real system clipboard with the
// text as shown: the kept runs of spaces as spaces and one line feed between
// lines, byte for byte, also for lines that were appended after the start.
#include "testmain.h"
#include "windowhost.h"

#include <QClipboard>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <memory>

// Each data row gets its own window host and a preset clipboard, fills the view, selects
// everything through the inner edit item, and then expects the textCopied signal and the clipboard
// to hold the same bytes. The lines arrive either as one property value or through appendLine, and
// both ways must end in the same text.
class TestIrcCopy : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_host = std::make_unique<WindowHost>();
        // The preset text makes a copy that does not happen fail the comparison, where the text
        // left by the previous data row would pass it.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void cleanup()
    {
        // Assigning in init builds the new host before it deletes the old one, so without this
        // reset two hosts would exist for a moment.
        m_host.reset();
    }

    void selectionIsCopiedExactly_data()
    {
        QTest::addColumn<bool>("appended");
        QTest::newRow("assigned lines") << false;
        QTest::newRow("appended lines") << true;
    }

    void selectionIsCopiedExactly()
    {
        QFETCH(bool, appended);
        QQuickItem *view = makeView();
        QVERIFY(view);
        const QVariantList lines = {QVariantMap{{QStringLiteral("kind"), QStringLiteral("error")},
                                                {QStringLiteral("text"), QStringLiteral("a   b")}},
                                    QVariantMap{{QStringLiteral("kind"), QStringLiteral("error")},
                                                {QStringLiteral("text"), QStringLiteral("c")}}};
        if (appended) {
            for (const QVariant &line : lines)
                QVERIFY(QMetaObject::invokeMethod(view, "appendLine", Q_ARG(QVariant, line)));
        } else {
            view->setProperty("lines", lines);
        }
        // The spy must listen before selectAll, or a signal sent during that call would be lost.
        QSignalSpy copied(view, SIGNAL(textCopied(QString)));
        auto *edit = view->findChild<QQuickItem *>(QStringLiteral("_edit"));
        QVERIFY(edit);
        QVERIFY(QMetaObject::invokeMethod(edit, "selectAll"));
        QTRY_COMPARE(copied.count(), 1);
        // As UTF-8 a kept space is 20 and a line feed 0A, while a no-break space would show as C2
        // A0 and a paragraph separator as E2 80 A9.
        const QByteArray want = QByteArrayLiteral("a   b\nc");
        QCOMPARE(copied.at(0).at(0).toString().toUtf8(), want);
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), want);
    }

private:
    QQuickItem *makeView()
    {
        return m_host->make("import QtQuick\nimport Kavrin\n"
                          "Window { width: 500; height: 300; visible: true\n"
                          "  property alias view: view\n"
                          "  IrcTextView { id: view; anchors.fill: parent; copyOnSelect: true; showTimestamps: false } }",
                            "view");
    }

    std::unique_ptr<WindowHost> m_host;
};

VORLA_TEST_MAIN(TestIrcCopy)
#include "tst_irccopy.moc"
