// ctest-labels: qml
// The QR code's symbols read back through an independent decoder: the item
// is grabbed from an offscreen window at several sizes (whole and fractional
// cells), saved as PNG and decoded by zbarimg, whose output must be the
// text's exact UTF-8 bytes.
#include "testmain.h"
#include "testservices.h"

#include <QImage>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {
QString filled(int bytes)
{
    QString s;
    for (int i = 0; i < bytes; ++i)
        s += QLatin1Char("Vorla-QR/0123456789"[i % 19]);
    return s;
}
} // namespace

class TestQrDecode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (m_zbar.isEmpty()) {
            if (TestServices::inCi())
                QFAIL("zbarimg is missing (scripts/install-deps installs zbar-tools)");
            QSKIP("zbarimg is not installed: the QR symbols are not decoded");
        }
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport Kavrin\n"
                          "Window { width: 360; height: 360; visible: true; color: Theme.background\n"
                          "  property alias qr: qr\n"
                          "  property QtObject theme: Theme\n"
                          "  QRCode { id: qr } }",
                          QUrl(QStringLiteral("file:///qrdecode.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_qr = qvariant_cast<QQuickItem *>(m_window->property("qr"));
        QVERIFY(m_qr);
    }

    void cleanupTestCase()
    {
        m_window->property("theme").value<QObject *>()->setProperty("dark", false);
        m_window.reset();
    }

    void decodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("dark");
        const int sizes[] = {87, 120, 200, 290, 333};
        const QString texts[] = {filled(16), filled(31), filled(52), filled(77), filled(105),
                                 QStringLiteral("\u00e9\u20ac\u6f22\U0001F600")};
        const char *names[] = {"16 bytes", "31 bytes", "52 bytes", "77 bytes", "105 bytes",
                               "e-acute euro CJK emoji"};
        // In dark mode too: the symbol stays dark on light, or readers fail.
        for (bool dark : {false, true})
            for (int t = 0; t < 6; ++t)
                for (int s : sizes)
                    QTest::addRow("%s at %d px%s", names[t], s, dark ? ", dark" : "") << texts[t] << s << dark;
    }

    void decodes()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(bool, dark);
        m_window->property("theme").value<QObject *>()->setProperty("dark", dark);
        m_qr->setProperty("text", QString());
        const int paintsBefore = m_qr->property("_paints").toInt();
        m_qr->setProperty("text", text);
        m_qr->setProperty("size", size);
        QTRY_VERIFY(m_qr->property("_paints").toInt() > paintsBefore);
        // A grab right after the paint may still show the frame before it,
        // so the decode is retried on fresh grabs for a while.
        QByteArray read;
        QTRY_VERIFY_WITH_TIMEOUT((read = decode(m_window->grabWindow().copy(0, 0, size, size))) == text.toUtf8(),
                                 5000);
        QCOMPARE(read, text.toUtf8());
    }

private:
    QByteArray decode(const QImage &image)
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("qr.png"));
        if (!image.save(file, "PNG"))
            return {};
        QProcess zbar;
        zbar.start(m_zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        if (!zbar.waitForFinished(30000))
            return {};
        QByteArray out = zbar.readAllStandardOutput();
        if (out.endsWith('\n'))
            out.chop(1);
        return out;
    }

    QString m_zbar;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_qr = nullptr;
};

VORLA_TEST_MAIN(TestQrDecode)
#include "tst_qrdecode.moc"
