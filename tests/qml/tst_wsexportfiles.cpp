// The workspace's exports as other programs read them: the files its
// dialogs write, from memory and by the full re-run of a cut result, read
// back by Python's csv and json modules and checked by unzip.
// ctest-labels: qml
#include "apphost.h"
#include "testmain.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace apphost;

namespace {

// Each value strains a different part of a format: the separator, both kinds of quote, a line
// break, a character of four UTF-8 bytes (two QChars), and a backslash. The order matters, since
// the rows are read back in it.
const QStringList kValues{QStringLiteral("plain"), QStringLiteral("a, b"), QStringLiteral("quote \"x\" and 'y'"),
                          QStringLiteral("line\nbreak"), QString::fromUtf8("clef \xF0\x9D\x84\x9E"),
                          QStringLiteral("back\\slash")};

// Returns what the script prints and sets *code to its exit code, or to -1 if Python crashed. The
// file name reaches the script as sys.argv[1], so it needs no quoting in the source.
QByteArray python(const QString &script, const QString &file, int *code)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
    p.waitForFinished(30000);
    *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// The second column of every row after the header, as Python reads the file.
QStringList pythonReads(const QString &format, const QString &file)
{
    // The script prints its result as JSON, which json.dumps keeps to ASCII, so neither line
    // breaks nor the output encoding can blur the values. newline='' leaves line breaks inside
    // quoted CSV fields untouched.
    const QString script = format == QLatin1String("json")
        ? QStringLiteral("import json,sys; print(json.dumps([r['t'] for r in json.load(open(sys.argv[1], encoding='utf-8'))]))")
        : QStringLiteral("import csv,json,sys; rows=list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')%1)); "
                         "print(json.dumps([r[1] for r in rows[1:]]))")
              .arg(format == QLatin1String("tsv") ? QStringLiteral(", delimiter='\\t'") : QString());
    int code = -1;
    const QByteArray out = python(script, file, &code);
    // A marker is returned instead of an empty list, so a failed comparison shows that Python was
    // at fault.
    if (code != 0)
        return {QStringLiteral("<python failed>")};
    QStringList texts;
    for (const QJsonValue &v : QJsonDocument::fromJson(out).array())
        texts << v.toString();
    return texts;
}

} // namespace

// The tests share one running program, one database and one directory, set up once in
// initTestCase(). m_dir is declared before m_app and so is removed only after the program is gone.
class TestWorkspaceExportFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    App m_app;
    QObject *m_ws = nullptr;

    // Puts the SQL in the editor, runs it as the workspace would, and returns true only if it
    // finished within 30 seconds and the signal's first argument reports success.
    bool run(const QString &sql)
    {
        call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", sql);
        // Created before the query starts, so that even an immediate finish is counted.
        QSignalSpy finished(&m_app.services->queryExecutor(), &QueryExecutor::executionFinished);
        call(m_ws, "_runQuery");
        return QTest::qWaitFor([&] { return finished.size() == 1; }, 30000) && finished.at(0).at(0).toBool();
    }

    // Plays the user's choice in a file dialog without opening it: the file is set first, because
    // the handler of accepted has to find it there.
    void accept(const char *dialog, const QString &file)
    {
        QObject *d = m_ws->property(dialog).value<QObject *>();
        QVERIFY(d);
        d->setProperty("selectedFile", QUrl::fromLocalFile(file));
        QMetaObject::invokeMethod(d, "accepted");
    }

private slots:
    void initTestCase()
    {
        // The member m_app already exists here, but the stored data must be gone before start() is
        // called on it.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        const QString file = m_dir.filePath(QStringLiteral("v.sqlite"));
        {
            // The inner block ends the life of db and q, since removeDatabase() requires that no
            // handle or query still uses the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wsxf"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE v (id INTEGER PRIMARY KEY, t TEXT)")));
            for (const QString &v : kValues) {
                // Bound values spare the quotes and the line break any escaping. SQLite numbers
                // the rows in insertion order, so ORDER BY id returns them in the order of
                // kValues.
                q.prepare(QStringLiteral("INSERT INTO v (t) VALUES (?)"));
                q.addBindValue(v);
                QVERIFY(q.exec());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("wsxf"));
        QVERIFY(m_app.start());
        m_app.services->connectionManager().addConnection({{"name", "wsxf"}, {"driver", "QSQLITE"}, {"database", file}});
        m_ws = m_app.workspace();
        QVERIFY(m_ws);
        // The workspace picks up the new connection through the event loop, so both its choice and
        // the open connection are waited for before a test runs a query.
        QTRY_COMPARE(m_ws->property("activeConnection").toString(), QStringLiteral("wsxf"));
        QTRY_VERIFY(m_app.services->connectionManager().isConnected(QStringLiteral("wsxf")));
    }

    void readBack_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("cut");
        QTest::newRow("CSV from memory") << "_csvDialog" << "csv" << false;
        QTest::newRow("TSV from memory") << "_tsvDialog" << "tsv" << false;
        QTest::newRow("JSON from memory") << "_jsonDialog" << "json" << false;
        QTest::newRow("CSV by the full re-run") << "_csvDialog" << "csv" << true;
        QTest::newRow("JSON by the full re-run") << "_jsonDialog" << "json" << true;
    }

    void readBack()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, format);
        QFETCH(bool, cut);
        // The limit has to be picked before the run. With 2, the six-row result must come out
        // truncated, and with 0 it must not; this decides which way the export is written.
        call(wsPart(m_ws, "pipeline"), "pickLimit", cut ? 2 : 0);
        QVERIFY(run(QStringLiteral("SELECT id, t FROM v ORDER BY id")));
        QCOMPARE(m_ws->property("_truncated").toBool(), cut);
        // The cut flag becomes 0 or 1, as in out-csv-0.csv and out-csv-1.csv. Distinct names
        // matter because the directory is shared: a file left by another row would end the wait
        // for existence at once.
        const QString file = m_dir.filePath(QStringLiteral("out-%1-%2.%3").arg(format).arg(cut).arg(format));
        // Must be in place before the dialog is accepted, or the end of a quick export could be
        // missed.
        QSignalSpy done(&m_app.services->queryExecutor(), &QueryExecutor::exportFinished);
        accept(dialog.toLatin1().constData(), file);
        if (cut)
            QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
        else
            // Written on the pool; the file takes its name only once whole.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file), 30000);
        // TSV has no quoting: its writer turns a line break into a space.
        QStringList expected = kValues;
        if (format == QLatin1String("tsv"))
            expected.replaceInStrings(QStringLiteral("\n"), QStringLiteral(" "));
        // All six values are expected in the cut case too, so a file holding just the two rows in
        // memory fails here.
        QCOMPARE(pythonReads(format, file), expected);
    }

    void workbookIsWhole_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("from memory") << false;
        QTest::newRow("by the full re-run") << true;
    }

    void workbookIsWhole()
    {
        QFETCH(bool, cut);
        call(wsPart(m_ws, "pipeline"), "pickLimit", cut ? 2 : 0);
        QVERIFY(run(QStringLiteral("SELECT id, t FROM v ORDER BY id")));
        const QString file = m_dir.filePath(QStringLiteral("out-%1.xlsx").arg(cut));
        QSignalSpy done(&m_app.services->queryExecutor(), &QueryExecutor::exportFinished);
        accept("_xlsxDialog", file);
        if (cut)
            QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
        else
            // Written on the pool; the file takes its name only once whole.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file), 30000);
        // -t checks each member of the archive against its checksum, and the exit code is 0 only
        // if no error was found.
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), file});
        QVERIFY(unzip.waitForFinished(30000));
        QCOMPARE(unzip.exitCode(), 0);
        QProcess list;
        // -p writes the contents of all members to standard output, so the search does not depend
        // on which part of the workbook holds the text.
        list.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file});
        QVERIFY(list.waitForFinished(30000));
        const QString parts = QString::fromUtf8(list.readAllStandardOutput());
        // These are the fifth and sixth values, beyond the limit of 2, so in the cut case they can
        // come only from the full re-run. Neither contains a character that XML has to escape, so
        // they can be searched for as they are.
        QVERIFY(parts.contains(QString::fromUtf8("clef \xF0\x9D\x84\x9E")));
        QVERIFY(parts.contains(QStringLiteral("back\\slash")));
    }
};

VORLA_TEST_MAIN(TestWorkspaceExportFiles)
#include "tst_wsexportfiles.moc"
