// ctest-labels: chromium process
#include "appservices.h"
#include "chromiumdriver.h"
#include "../query/executorfixture.h"
#include "testmain.h"

#include <QTcpServer>

// The viewer page in Debian's headless Chromium against a running share fed
// by real SQLite runs: what it shows, that data never turns into markup or
// fetches, the files it offers, its status line, and the page over TLS.
class TestLiveShareChromium : public ExecutorTestBase
{
    Q_OBJECT

private:
    // Lives as long as the test object, so one directory holds every test's database; the unique
    // file names made in init() keep them apart.
    QTemporaryDir m_dir;
    // Server and browser are made anew for each test and dropped in cleanup(); a test that needs
    // no page simply leaves m_browser null.
    std::unique_ptr<LiveShareServer> m_server;
    std::unique_ptr<Chromium> m_browser;
    // Counts every connection a page might make to fetch an image.
    QTcpServer m_trap;
    // Never reset between tests, so a check for 0 also covers whatever earlier tests loaded.
    int m_trapHits = 0;

    // The port is read at call time, so the tag points at the trap only once initTestCase() has
    // made it listen.
    QString imgTag() const
    {
        return QStringLiteral("<img src=\"http://127.0.0.1:%1/x\">").arg(m_trap.serverPort());
    }

    // Needs a started share, since the address and the TLS choice are read from the server.
    // Returning only after "Connected" means that what the server sends next has a live page to go
    // to.
    bool openPage()
    {
        m_browser = std::make_unique<Chromium>();
        if (!m_browser->start(QUrl(m_server->url()), m_server->usingTls()))
            return false;
        return m_browser->waitFor(QStringLiteral("document.getElementById('status').textContent"), "Connected");
    }

    // Reads the computed style, so an element hidden by the stylesheet counts as hidden just like
    // one hidden by its own style attribute.
    QString show(const char *id) { return m_browser->text(QStringLiteral("getComputedStyle(document.getElementById('%1')).display").arg(id)); }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_CHROMIUM();
        QVERIFY(m_dir.isValid());
        m_log = std::make_unique<LogManager>();
        // Port 0 lets the system pick a free one, so parallel test runs do not collide.
        QVERIFY(m_trap.listen(QHostAddress::LocalHost, 0));
        connect(&m_trap, &QTcpServer::newConnection, this, [this] {
            // Drains the whole queue, as one signal may find several connections waiting. The
            // sockets belong to m_trap, so without deleteLater() they would pile up until it is
            // destroyed.
            while (QTcpSocket *s = m_trap.nextPendingConnection()) {
                ++m_trapHits;
                s->deleteLater();
            }
        });
    }

    void init()
    {
        // Starts from blank parameters so that nothing set by an earlier test carries over.
        m_params = ConnectionParams();
        m_params.name = QStringLiteral("local");
        m_params.driver = QStringLiteral("QSQLITE");
        m_params.database = m_dir.filePath(uniqueName("page") + QStringLiteral(".db"));
        startRig();
        m_server = std::make_unique<LiveShareServer>();
        // Comes after startRig() because it dereferences the executor; from here on the runs of
        // m_ex reach the share.
        AppServices::linkLiveShare(*m_ex, *m_server);
    }

    void cleanup()
    {
        // Takes things down in the reverse order of their setup: the page first, then the share it
        // is connected to, then the rig whose executor the share is linked to.
        m_browser.reset();
        m_server.reset();
        endRig(m_rig);
    }

    // A result with hostile values: shown literally, nothing fetched, and
    // the three downloads byte for byte.
    void resultAndDownloads()
    {
        m_server->setAllowDownload(true);
        m_server->start();
        QVERIFY(openPage());
        QCOMPARE(m_browser->text("document.title"), QStringLiteral("vorla · Live Share"));
        QCOMPARE(m_browser->text("document.getElementById('sql').textContent"), QStringLiteral("Waiting for query…"));
        QCOMPARE(m_browser->text("getComputedStyle(document.getElementById('sql')).fontStyle"), QStringLiteral("italic"));
        // Downloads are allowed here, yet the bar stays hidden because there is no result to save.
        QCOMPARE(show("downloads"), QStringLiteral("none"));

        // Row 1 has text that looks like a formula, a negative number, a comma and a NULL; row 2
        // has a quote with a carriage return, a lone dash as text, the image tag, and a tab with a
        // newline. The tag's double quotes need no escaping inside a single-quoted SQL literal.
        const QString sql = QStringLiteral(
                                "SELECT 1 AS id, '=SUM(A1)' AS f, -42.5 AS n, 'a,b' AS c, NULL AS z "
                                "UNION ALL SELECT 2, 'q\"x' || char(13) || 'y', '-', '%1', "
                                "'tab' || char(9) || 'nl' || char(10) || 'end'")
                                .arg(imgTag());
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, sql);
        QVERIFY(out.success);
        // The checks below read the page once without waiting, so they depend on this wait for the
        // finished run.
        QVERIFY(m_browser->waitFor("document.getElementById('stats').style.display", "flex"));

        QCOMPARE(m_browser->text("document.getElementById('sql').textContent"), sql);
        QCOMPARE(m_browser->text("getComputedStyle(document.getElementById('sql')).fontStyle"), QStringLiteral("normal"));
        QCOMPARE(m_browser->text("Array.from(document.querySelectorAll('th')).map(t => t.textContent).join('|')"),
                 QStringLiteral("id|f|n|c|z"));
        // The capitals come from the stylesheet alone, which is why textContent above still gives
        // the names in lower case.
        QCOMPARE(m_browser->text("getComputedStyle(document.querySelector('th')).textTransform"), QStringLiteral("uppercase"));
        QCOMPARE(m_browser->text("document.querySelectorAll('tbody tr')[1].children[3].textContent"), imgTag());
        QCOMPARE(m_browser->eval("document.querySelectorAll('img').length").toInt(), 0);
        QCOMPARE(m_browser->text("document.querySelectorAll('tbody tr')[0].children[4].textContent"), QStringLiteral("NULL"));
        // The class is what tells a real NULL from a text value that happens to read "NULL".
        QCOMPARE(m_browser->text("document.querySelectorAll('tbody tr')[0].children[4].className"), QStringLiteral("null"));
        QCOMPARE(m_browser->text("document.getElementById('rowCount').textContent"), QStringLiteral("2"));
        QCOMPARE(m_browser->text("document.getElementById('elapsed').textContent"),
                 QString::number(out.elapsedMs) + QStringLiteral(" ms"));
        QCOMPARE(show("downloads"), QStringLiteral("flex"));
        QCOMPARE(show("error"), QStringLiteral("none"));

        // The tag holds double quotes, which each format escapes in its own way: src="x" becomes
        // src=""x"" in CSV and src=\"x\" in JSON, while TSV keeps it as it is.
        const QByteArray img = imgTag().toUtf8();
        QByteArray imgCsv = img;
        imgCsv.replace("\"", "\"\"");
        QByteArray imgJson = img;
        imgJson.replace("\"", "\\\"");

        // In CSV, text starting with = or - gets a leading apostrophe, so '-' is saved as '- while
        // the number -42.5 stays bare. Values with a comma, quote or line break are quoted, NULL
        // is empty, and no line end follows the last row.
        m_browser->eval("document.getElementById('dlCsv').click()");
        QCOMPARE(m_browser->download("results.csv"),
                 "id,f,n,c,z\r\n"
                 "1,'=SUM(A1),-42.5,\"a,b\",\r\n"
                 "2,\"q\"\"x\ry\",'-,\"" + imgCsv + "\",\"tab\tnl\nend\"");
        // TSV quotes nothing, so characters that would break its grid are replaced: a tab inside a
        // value becomes two spaces, a carriage return or newline one. The apostrophe is added as
        // in CSV.
        m_browser->eval("document.getElementById('dlTsv').click()");
        QCOMPARE(m_browser->download("results.tsv"),
                 "id\tf\tn\tc\tz\n"
                 "1\t'=SUM(A1)\t-42.5\ta,b\t\n"
                 "2\tq\"x y\t'-\t" + img + "\ttab  nl end");
        // JSON keeps the values exact: no apostrophe, numbers unquoted, NULL as null, and control
        // characters as escapes.
        m_browser->eval("document.getElementById('dlJson').click()");
        QCOMPARE(m_browser->download("results.json"),
                 "[\n  {\n    \"id\": 1,\n    \"f\": \"=SUM(A1)\",\n    \"n\": -42.5,\n    \"c\": \"a,b\",\n"
                 "    \"z\": null\n  },\n  {\n    \"id\": 2,\n    \"f\": \"q\\\"x\\ry\",\n    \"n\": \"-\",\n"
                 "    \"c\": \"" + imgJson + "\",\n    \"z\": \"tab\\tnl\\nend\"\n  }\n]");

        // Gives a late fetch time to arrive; qWait() runs the event loop, without which the trap's
        // handler could not count it.
        QTest::qWait(300);
        QCOMPARE(m_trapHits, 0);

        // Turning downloads off hides the bar at once.
        m_server->setAllowDownload(false);
        QVERIFY(m_browser->waitFor("getComputedStyle(document.getElementById('downloads')).display", "none"));
    }

    // Two columns of one name: both shown, the JSON keeps the later value.
    void duplicateNames()
    {
        m_server->setAllowDownload(true);
        m_server->start();
        QVERIFY(openPage());
        QVERIFY(runToEnd(*m_ex, -1, m_params.name, QStringLiteral("SELECT 1 AS a, 2 AS a, 3 AS \"1\"")).success);
        QVERIFY(m_browser->waitFor("document.getElementById('stats').style.display", "flex"));
        QCOMPARE(m_browser->eval("document.querySelectorAll('th').length").toInt(), 3);
        m_browser->eval("document.getElementById('dlJson').click()");
        // The first "a" (1) is overwritten by the second (2). The key "1" still comes last, in
        // column order, although a plain JavaScript object would list an integer-like key first.
        QCOMPARE(m_browser->download("results.json"), QByteArray("[\n  {\n    \"a\": 2,\n    \"1\": 3\n  }\n]"));
    }

    // A failed run hides the table and the downloads even when allowed; an
    // error without text reads "Unknown error"; the row count is grouped in
    // the viewer's locale.
    void errorsAndStatistics()
    {
        m_server->setAllowDownload(true);
        m_server->start();
        QVERIFY(openPage());
        // A good run first, so that there is a table and a visible bar for the failure to hide.
        QVERIFY(runToEnd(*m_ex, -1, m_params.name, QStringLiteral("SELECT 1 AS a")).success);
        QVERIFY(m_browser->waitFor("getComputedStyle(document.getElementById('downloads')).display", "flex"));

        // Must exist before the failing run to catch its message, which is then compared with the
        // page instead of a fixed SQLite text.
        QSignalSpy errors(m_ex, &QueryExecutor::executionError);
        QVERIFY(!runToEnd(*m_ex, -1, m_params.name, QStringLiteral("SELECT nope")).success);
        QVERIFY(m_browser->waitFor("getComputedStyle(document.getElementById('error')).display", "block"));
        QCOMPARE(m_browser->text("document.getElementById('error').textContent"), errors.first().first().toString());
        QCOMPARE(show("tableWrap"), QStringLiteral("none"));
        QCOMPARE(show("downloads"), QStringLiteral("none"));

        // Calls the server's slots directly, as an empty error text and a count of 1234567 rows
        // are hard to get from a real run.
        m_server->onExecutionStarted(m_params.name, QStringLiteral("SELECT 2"));
        m_server->onExecutionError(QString());
        QVERIFY(m_browser->waitFor("document.getElementById('error').textContent", "Unknown error"));
        m_server->onExecutionFinished(true, 12, 1234567, 0);
        QVERIFY(m_browser->waitFor("document.getElementById('elapsed').textContent", "12 ms"));
        // The same browser formats the expected value, so the check holds in whatever locale it
        // runs.
        QCOMPARE(m_browser->text("document.getElementById('rowCount').textContent"),
                 m_browser->text("(1234567).toLocaleString()"));
        // Ungrouped, 1234567 has 7 characters; with separators, as in 1,234,567, it has 9. This
        // rules out a locale that would make the comparison above pass without grouping.
        QVERIFY(m_browser->text("document.getElementById('rowCount').textContent").size() > 7);
    }

    // The end of a share shows "Disconnected", and the page does not come
    // back by itself.
    void disconnectedStaysDisconnected()
    {
        m_server->start();
        QVERIFY(openPage());
        QCOMPARE(m_server->clientCount(), 1);
        m_server->stop();
        QVERIFY(m_browser->waitFor("document.getElementById('status').textContent", "Disconnected"));
        m_server->start();
        // Leaves a page that retries the time to do so, with the server's event loop running to
        // accept it.
        QTest::qWait(1500);
        QCOMPARE(m_server->clientCount(), 0);
        QCOMPARE(m_browser->text("document.getElementById('status').textContent"), QStringLiteral("Disconnected"));
    }

    // A viewer the share turns away is told why.
    void turnedAwayViewerSeesWhy()
    {
        m_server->setMaxViewers(1);
        m_server->start();
        Viewer first;
        QVERIFY(first.open(socketUrl(*m_server, shareToken(*m_server))));
        // openPage() will not do here: it waits for "Connected", and this page is refused because
        // the first viewer holds the only place.
        m_browser = std::make_unique<Chromium>();
        QVERIFY(m_browser->start(QUrl(m_server->url()), false));
        QVERIFY(m_browser->waitFor(QStringLiteral("document.getElementById('status').textContent"),
                                   "Disconnected: This share already has its most viewers (1)."));
        QCOMPARE(m_server->clientCount(), 1);
    }

    // Qt Test pairs this with colourScheme() by name and runs that once per row, with init() and
    // cleanup() around each.
    void colourScheme_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("background");
        QTest::newRow("light") << "light" << "rgb(237, 238, 246)";
        QTest::newRow("dark") << "dark" << "rgb(21, 25, 34)";
    }
    void colourScheme()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, background);
        m_server->start();
        QVERIFY(openPage());
        // The scheme is switched after the page has loaded, so the colours must follow without a
        // reload.
        m_browser->page.call(QStringLiteral("Emulation.setEmulatedMedia"),
                             {{"features", QJsonArray{QJsonObject{{"name", "prefers-color-scheme"}, {"value", scheme}}}}});
        QCOMPARE(m_browser->text("getComputedStyle(document.body).backgroundColor"), background);
        // The primary colour is the same in both.
        QCOMPARE(m_browser->text("getComputedStyle(document.documentElement).getPropertyValue('--primary').trim()"),
                 QStringLiteral("#5B8DF6"));
    }

    // Over TLS the page connects back with wss.
    void overTls()
    {
        m_server->start(true);
        // Checked first because openPage() follows usingTls(); a share that came up without TLS
        // would otherwise pass as a plain one.
        QVERIFY(m_server->usingTls());
        QVERIFY(openPage());
        QCOMPARE(m_server->clientCount(), 1);
        m_server->onExecutionStarted(m_params.name, QStringLiteral("SELECT 'tls'"));
        // Text arriving after the page has loaded shows that the socket itself works over TLS, not
        // just the page request.
        QVERIFY(m_browser->waitFor("document.getElementById('sql').textContent", "SELECT 'tls'"));
    }
};

VORLA_TEST_MAIN(TestLiveShareChromium)
#include "tst_livesharechromium.moc"
