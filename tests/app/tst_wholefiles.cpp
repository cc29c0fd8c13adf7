// ctest-labels: unit
// Every file the program rewrites, on a small tmpfs filled to the brim (and
// one with 8 KiB left, where a write of more is cut short): the write fails,
// the previous bytes stay as they were, no temporary file is left beside
// them, and the message names the file and says the disk is full. The same
// writers on a read-only disk say so. The services are the program's own
// (AppServices).
#include "appservices.h"
#include "savefilewriter.h"
#include "smalltmpfs.h"
#include "testmain.h"
#include "testservices.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

#include <functional>
#include <memory>

namespace {
// An unopenable file comes back as the marker text rather than as empty bytes, so a lost file
// can't be mistaken for an emptied one when compared with the expected content.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The flush belongs to the result: QFile buffers small writes, so write() can report the full size
// before the system has taken a byte. Without it, a lack of space would surface only when the file
// closes, where nobody looks.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// One writer of the program: writes the file at `path`, true on success;
// `message` gets what the user is told when it failed.
using Writer = std::function<bool(AppServices &, const QString &path, QString *message)>;

// `file` is a bare name. The tests join it to their scratch folder and later expect it to be the
// only entry left there.
struct Kind
{
    QString file;
    Writer write;
    // Adds the "nearly full" row. A writer whose output could fit in the space left must stay
    // false, since it might succeed there while the test demands a failure.
    bool big = false; // writes more than kLeftOver bytes
};

// What a nearly full disk has left.
constexpr qint64 kLeftOver = 8 * 1024;

// Ask straight after the write: the text comes from a static call, not from the writer just used.
// On success it is not consulted, so an earlier row's failure can't show up as this one's message.
QString lastFailure(bool ok)
{
    return ok ? QString() : SaveFileWriter::lastFailure();
}

// The list is built anew on each call and the tests pick an entry by its index, so the order must
// not vary between calls.
QList<QPair<QString, Kind>> kinds()
{
    // The writers capture this by value because they are called after kinds() has returned; a
    // reference would dangle.
    const auto url = [](const QString &path) { return QUrl::fromLocalFile(path); };
    return {
        {"connections export", {"connections.json", [url](AppServices &s, const QString &p, QString *m) {
             const bool ok = s.connectionManager().exportConnections(url(p));
             *m = lastFailure(ok);
             return ok;
         }}},
        {"SSH export", {"ssh.json", [url](AppServices &s, const QString &p, QString *m) {
             const bool ok = s.sshManager().exportConfigs(url(p));
             *m = lastFailure(ok);
             return ok;
         }, true}},
        {"snippets export", {"snippets.json", [url](AppServices &s, const QString &p, QString *m) {
             const bool ok = s.snippetManager().exportSnippets(url(p));
             *m = lastFailure(ok);
             return ok;
         }, true}},
        {"theme export", {"theme.json", [url](AppServices &s, const QString &p, QString *m) {
             const bool ok = s.themeManager().exportTheme(QStringLiteral("builtin-default"), url(p));
             *m = lastFailure(ok);
             return ok;
         }}},
        {"settings file (SQL script, log export)", {"script.sql", [url](AppServices &s, const QString &p, QString *m) {
             // 65536 characters are eight times the 8192 bytes a nearly full disk has left.
             const bool ok = s.appSettings().writeFile(url(p), QString(64 * 1024, QLatin1Char('x')));
             *m = lastFailure(ok);
             return ok;
         }, true}},
        {"Markdown export", {"doc.md", [url](AppServices &s, const QString &p, QString *m) {
             const bool ok = s.markdownDoc().exportMarkdown(QString(64 * 1024, QLatin1Char('x')), url(p), QString());
             *m = lastFailure(ok);
             return ok;
         }, true}},
        {"CSV export", {"rows.csv", [url](AppServices &, const QString &p, QString *m) {
             ResultModel model;
             QueryResult r;
             r.success = true;
             r.columns = {QStringLiteral("id"), QStringLiteral("t")};
             // The text alone is at least 19 characters a row ("row 0 of the export"), so 2000
             // rows give over 38000, well past kLeftOver.
             for (int i = 0; i < 2000; ++i)
                 r.rows.append({i, QStringLiteral("row %1 of the export").arg(i)});
             model.setResult(r);
             const bool ok = model.exportCsv(url(p));
             *m = lastFailure(ok);
             return ok;
         }, true}},
        {"workbook export", {"rows.xlsx", [url](AppServices &, const QString &p, QString *m) {
             ResultModel model;
             QueryResult r;
             r.success = true;
             r.columns = {QStringLiteral("t")};
             // The row number makes every cell different: row 27 reads "cell 27 " and twenty times
             // "b", as 27 % 26 is 1.
             for (int i = 0; i < 2000; ++i)
                 r.rows.append({QStringLiteral("cell %1 %2").arg(i).arg(QString(20, QChar(u'a' + i % 26)))});
             model.setResult(r);
             const bool ok = model.exportXlsx(url(p));
             *m = lastFailure(ok);
             return ok;
         }}},
    };
}
} // namespace

// One set of services serves all the tests, so what a test adds to it stays for the next unless
// removed.
class TestWholeFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppServices> m_services;

private slots:
    void initTestCase()
    {
        m_services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
        // Something in each export.
        QVERIFY(m_services->snippetManager().save(QStringLiteral("s"), QString(), QString(16 * 1024, 'x')) > 0);
        // The key path here and the snippet's text above are 16384 characters, twice kLeftOver.
        // The `big` marks of the SSH and snippet exports rest on them, so don't shorten them below
        // that.
        QVERIFY(m_services->sshManager().addConfig(
            {{"name", "bastion"}, {"host", "h"}, {"username", "u"}, {"keyPath", "/keys/" + QString(16 * 1024, 'k')}}));
        m_services->connectionManager().addConnection(
            {{"name", "lite"}, {"driver", "QSQLITE"}, {"database", QDir::tempPath() + "/vorla-wholefiles.db"}});
    }

    void cleanupTestCase() { m_services.reset(); }

    // Eight writers on two disks, and the five big ones on a third, make 21 rows. A row carries
    // the writer's index, not the writer.
    void brokenDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("disk"); // "full", "nearly full", "read-only"
        const auto all = kinds();
        for (int i = 0; i < all.size(); ++i) {
            QStringList disks{QStringLiteral("full"), QStringLiteral("read-only")};
            if (all.at(i).second.big)
                disks << QStringLiteral("nearly full");
            for (const QString &disk : std::as_const(disks))
                QTest::newRow(qPrintable(all.at(i).first + QStringLiteral(", ") + disk + QStringLiteral(" disk")))
                    << all.at(i).second.file << i << disk;
        }
    }
    void brokenDiskKeepsTheOldFile()
    {
        VORLA_REQUIRE_TMPFS();
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(QString, disk);
        const bool readOnly = disk == QLatin1String("read-only");
        SmallTmpfs tmpfs(160);
        QVERIFY2(tmpfs.isMounted(), qPrintable(tmpfs.error()));
        const QString path = tmpfs.path() + QLatin1Char('/') + file;
        const QByteArray before("the previous content\n");
        // The old content must be in place before the disk is filled or made read-only; afterwards
        // this write would fail too.
        QVERIFY(writeBytes(path, before));
        if (readOnly)
            QVERIFY2(tmpfs.setReadOnly(true), qPrintable(tmpfs.error()));
        else
            QVERIFY(tmpfs.fill(disk == QLatin1String("nearly full") ? kLeftOver : 0));

        QString message;
        QVERIFY(!kinds().at(kind).second.write(*m_services, path, &message));
        QCOMPARE(bytesOf(path), before);
        // Hidden and system entries are listed as well, so a temporary file with a leading dot is
        // noticed.
        QStringList left = QDir(tmpfs.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // The file that takes up the space is expected; on the read-only disk there is none and
        // this changes nothing.
        left.removeAll(QStringLiteral("filler"));
        QCOMPARE(left, QStringList{file});
        // A write cut short gets the same reason as one with no room at all: "nearly full" expects
        // "the disk is full" too.
        QCOMPARE(message, QStringLiteral("Could not write ") + path + QStringLiteral(": ")
                              + (readOnly ? QStringLiteral("read-only file system") : QStringLiteral("the disk is full"))
                              + QLatin1Char('.'));
        // Writable again before the mount goes out of scope.
        if (readOnly)
            QVERIFY(tmpfs.setReadOnly(false));
    }

    // The same writers on a sound disk write, and replace the old file.
    void soundDiskWrites_data()
    {
        QTest::addColumn<int>("kind");
        const auto all = kinds();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).first)) << i;
    }
    void soundDiskWrites()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(kinds().at(kind).second.file);
        QVERIFY(writeBytes(path, "old"));
        QString message;
        QVERIFY(kinds().at(kind).second.write(*m_services, path, &message));
        QCOMPARE(message, QString());
        // "old" is three bytes, so anything longer is not the previous content; the listing below
        // shows that the file exists, and alone.
        QVERIFY(bytesOf(path).size() > 3);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kinds().at(kind).second.file});
    }

    // connections.json itself, in a data folder on a full disk: the saved
    // list stays, and the user is told once per failed save, with the reason.
    void connectionsFileOnAFullDisk()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(96);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        const QByteArray home = qgetenv("XDG_DATA_HOME");
        // The manager was made while the variable had its earlier value, so the test relies on the
        // folder being looked up when the list is saved.
        qputenv("XDG_DATA_HOME", QFile::encodeName(disk.path()));
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // Stops here if the variable is not honoured, before anything is written to the usual data
        // folder.
        QVERIFY(folder.startsWith(disk.path()));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/connections.json");
        const QByteArray before("{\"version\": 1, \"connections\": []}\n");
        QVERIFY(writeBytes(path, before));
        QVERIFY(disk.fill());

        ConnectionManager &connections = m_services->connectionManager();
        // A spy records only signals sent after its creation, so it comes before the call that
        // fails.
        QSignalSpy failed(&connections, &ConnectionManager::saveFailed);
        connections.addConnection({{"name", "on a full disk"}, {"driver", "QSQLITE"}, {"database", "/nowhere/y.db"}});
        // Restored ahead of the checks, because a failing one returns at once and would leave
        // later code pointed at this disk.
        qputenv("XDG_DATA_HOME", home);
        QCOMPARE(bytesOf(path), before);
        QCOMPARE(failed.count(), 1);
        // Only the start is compared, so the message may go on after the reason, unlike the
        // exporters' exact text.
        QVERIFY2(failed.at(0).at(0).toString().startsWith(QStringLiteral("Could not write ") + path
                                                          + QStringLiteral(": the disk is full.")),
                 qPrintable(failed.at(0).at(0).toString()));
        // Comes after the variable is restored, so a save made here goes to the usual folder and
        // not to the full disk.
        connections.removeConnection(QStringLiteral("on a full disk"));
    }
};

VORLA_TEST_MAIN(TestWholeFiles)
#include "tst_wholefiles.moc"
