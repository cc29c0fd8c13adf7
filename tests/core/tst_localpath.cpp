// ctest-labels: unit
// The one way from a dialog's or QML's URL to a local path. Qt 6.4's own
// Quick file dialog hands over plain absolute paths without a scheme, which
// QUrl::toLocalFile() turns into an empty string; QML turns a string into a
// URL the way QUrl(QString) does.
#include "localpath.h"
#include "testmain.h"

class TestLocalPath : public QObject
{
    Q_OBJECT

private slots:
    void localPath_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("path");
        QTest::newRow("file URL") << QUrl(QStringLiteral("file:///tmp/out.csv")) << "/tmp/out.csv";
        QTest::newRow("file URL with an escaped blank")
            << QUrl(QStringLiteral("file:///tmp/my%20file.csv")) << "/tmp/my file.csv";
        QTest::newRow("made from a path") << QUrl::fromLocalFile(QStringLiteral("/tmp/a#b?c%d.csv"))
                                          << "/tmp/a#b?c%d.csv";
        QTest::newRow("plain absolute path") << QUrl(QStringLiteral("/home/me/typed.csv")) << "/home/me/typed.csv";
        QTest::newRow("plain path with a blank") << QUrl(QStringLiteral("/tmp/my file.csv")) << "/tmp/my file.csv";
        QTest::newRow("plain path with a percent sign") << QUrl(QStringLiteral("/tmp/100%.csv")) << "/tmp/100%.csv";
        QTest::newRow("plain path with # and ?") << QUrl(QStringLiteral("/tmp/a#1?.csv")) << "/tmp/a#1?.csv";
        QTest::newRow("plain path, non-BMP") << QUrl(QString::fromUtf8("/tmp/\xF0\x9D\x84\x9E.sql"))
                                             << QString::fromUtf8("/tmp/\xF0\x9D\x84\x9E.sql");
        QTest::newRow("relative path") << QUrl(QStringLiteral("out/typed.csv")) << "";
        QTest::newRow("empty") << QUrl() << "";
        QTest::newRow("resource") << QUrl(QStringLiteral("qrc:/qt/qml/Vorla/x.json")) << "";
        QTest::newRow("remote") << QUrl(QStringLiteral("https://example.com/x.csv")) << "";
        QTest::newRow("network path") << QUrl(QStringLiteral("//host/share/x.csv")) << "";
    }
    void localPath()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, path);
        QCOMPARE(::localPath(url), path);
    }
};

VORLA_TEST_MAIN(TestLocalPath)
#include "tst_localpath.moc"
