// ctest-labels: qml
// The schema browser over the schema list that the connection layer reads
// from a real SQLite catalogue with hostile names (quotes, "::", emoji and
// markup with an image on a loopback listener): every name shows literally,
// nothing is fetched, and the signals hand back the names exactly as the
// catalogue has them. The engine here has no remote-refusing network
// access, so only the components stand between the names and a request. The
// code editor's language badge is checked in the same way.
#include "connectionmanager.h"
#include "credentialstore.h"
#include "fakecredentialbackend.h"
#include "libraryfonts.h"
#include "logmanager.h"
#include "testmain.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

namespace {
// Each handler appends a list with the signal's name first and its arguments after it, so
// signalsCarryTheRawNames can check both the order of the signals and what they carried.
const char *kHost = R"(
import QtQuick
import Kavrin

Window {
    width: 900
    height: 800
    visible: true
    property alias browser: browser
    property alias editor: editor
    property var events: []

    SchemaBrowser {
        id: browser
        width: 700
        height: 700
        onTableSelected: (schema, name) => events.push(["tableSelected", schema, name])
        onTableDoubleClicked: (schema, name) => events.push(["tableDoubleClicked", schema, name])
        onColumnClicked: (schema, table, column) => events.push(["columnClicked", schema, table, column])
        onTableCopyNameRequested: (schema, name) => events.push(["tableCopyNameRequested", schema, name])
        onSchemaCopyNameRequested: (schema) => events.push(["schemaCopyNameRequested", schema])
    }

    CodeEditor {
        id: editor
        y: 700
        width: 300
        height: 90
    }
}
)";

// Gathers the visible Text items whose source text contains `needle`. The class is matched by
// name, which also covers types derived from Text in QML.
void collectTexts(QQuickItem *item, const QString &needle, QList<QQuickItem *> &out)
{
    if (!item)
        return;
    if (item->isVisible() && item->inherits("QQuickText") && item->property("text").toString().contains(needle))
        out << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectTexts(child, needle, out);
}

// The visible items of that name in the item tree below `item`, in tree
// order (list rows are not children of the browser as objects).
void itemsNamed(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    // An item below a hidden one counts as hidden too, so the walk can stop here without missing a
    // visible match.
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == name)
        out << item;
    const auto children = item->childItems();
    for (QQuickItem *c : children)
        itemsNamed(c, name, out);
}

QList<QQuickItem *> rows(QQuickItem *browser, const QString &kind)
{
    QList<QQuickItem *> out;
    itemsNamed(browser, kind, out);
    return out;
}

// Looks for a part of a row by name, the visible ones first. It returns null if the row has no
// such part, and callers use the result at once, so the name must exist in that kind of row.
QQuickItem *child(QQuickItem *row, const char *name)
{
    QList<QQuickItem *> out;
    itemsNamed(row, QLatin1String(name), out);
    if (out.isEmpty()) {
        // Hidden parts (a tag that does not show) are looked up all the same.
        const auto all = row->findChildren<QQuickItem *>(QLatin1String(name));
        return all.isEmpty() ? nullptr : all.first();
    }
    return out.first();
}

} // namespace

// The catalogue, the connection and the engine are set up once and shared, while init makes a new
// window for each test, so no open table, selection or recorded event carries over.
class TestSchemaBrowserCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LibraryFonts::registerAll();
        // The order of the steps matters from here on: the port is part of the markup, the markup
        // is part of the table and column names, and the file must be built before the manager
        // connects to it.
        QVERIFY(m_listener.listen(QHostAddress::LocalHost));
        connect(&m_listener, &QTcpServer::newConnection, this, [this] {
            ++m_hits;
            while (QTcpSocket *s = m_listener.nextPendingConnection())
                s->deleteLater();
        });
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QVERIFY(m_dir.isValid());
        m_image = QStringLiteral("<img src=\"http://127.0.0.1:%1/x\">").arg(m_listener.serverPort());
        // Qt's SQLite driver drops double quotes from the column names of a
        // result, so the column's markup quotes with single ones.
        m_columnImage = QStringLiteral("<img src='http://127.0.0.1:%1/c'>").arg(m_listener.serverPort());
        m_file = m_dir.filePath(QStringLiteral("catalogue.db"));
        buildCatalogue();

        m_manager = std::make_unique<ConnectionManager>(&m_store, nullptr, &m_log);
        m_manager->addConnection({{QStringLiteral("name"), QStringLiteral("catalogue")},
                                  {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                                  {QStringLiteral("database"), m_file}});
        // The connection may not be up when addConnection returns, so this waits for it before the
        // schemas are read.
        QTRY_VERIFY(m_manager->isConnected(QStringLiteral("catalogue")));
        m_schemas = m_manager->schemas(QStringLiteral("catalogue"));
        QCOMPARE(m_schemas.size(), 1);
    }

    void cleanupTestCase()
    {
        m_window.reset();
        m_manager.reset();
    }

    void init()
    {
        QQmlComponent component(&m_engine);
        component.setData(kHost, QUrl(QStringLiteral("file:///cataloguehost.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_browser = qvariant_cast<QQuickItem *>(m_window->property("browser"));
        // The database name carries the markup as well, so the browser's title is put to the same
        // test as the names from the catalogue.
        m_browser->setProperty("databaseName", m_image);
        m_browser->setProperty("schemas", m_schemas);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        settle();
    }

    void cleanup() { m_window.reset(); }

    // Every table of the file, with its kind, its columns and the flags the
    // catalogue gives them.
    void catalogueShows()
    {
        QStringList tables;
        // Each row becomes one string of name, icon character and column count, for example
        // "v::<img ...>|eye|(2)" for the view, which selects two columns. Both lists are sorted,
        // so the order of the rows is not checked here.
        for (QQuickItem *row : rows(m_browser, QStringLiteral("_tableRow")))
            tables << row->property("_tName").toString() + QLatin1Char('|') + child(row, "_icon")->property("name").toString()
                           + QLatin1Char('|') + child(row, "_count")->property("text").toString();
        tables.sort();
        const QString table = QString(QChar(0xE476));
        const QString eye = QString(QChar(0xE220));
        // The index is no table of the list the data layer gives.
        QStringList expected{QStringLiteral("emoji \U0001F98A|") + table + QStringLiteral("|(2)"),
                             m_image + QLatin1Char('|') + table + QStringLiteral("|(1)"),
                             QStringLiteral("v::") + m_image + QLatin1Char('|') + eye + QStringLiteral("|(2)"),
                             QStringLiteral("we\"ird's::name|") + table + QStringLiteral("|(3)")};
        expected.sort();
        QCOMPARE(tables, expected);

        // The window is new, so this is the only table opened and the column rows found next are
        // its own. They are not sorted: their order must be that of the table's declaration.
        clickRow(tableRow(QStringLiteral("we\"ird's::name")));
        QStringList columns;
        for (QQuickItem *row : rows(m_browser, QStringLiteral("_columnRow")))
            columns << child(row, "_name")->property("text").toString() + QLatin1Char('|')
                           + child(row, "_glyph")->property("name").toString() + QLatin1Char('|')
                           + (child(row, "_notNull")->isVisible() ? QStringLiteral("NOT NULL") : QString());
        // The marks come from the icon font: a key, and a diamond for a
        // column that is not nullable.
        const QString key = QString(QChar(0xE2D6));
        const QString diamond = QString(QChar(0xE1EC));
        // A primary key of two columns marks both.
        QCOMPARE(columns, (QStringList{QStringLiteral("id|") + key + QStringLiteral("|NOT NULL"),
                                       QStringLiteral("part|") + key + QStringLiteral("|NOT NULL"),
                                       m_columnImage + QLatin1Char('|') + diamond + QStringLiteral("|NOT NULL")}));
    }

    // The listener is live: a Text left at its automatic format asks for
    // the image of the same markup.
    void automaticTextWouldFetch()
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nText { width: 100; height: 20 }", QUrl(QStringLiteral("file:///control.qml")));
        std::unique_ptr<QQuickItem> text(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY(text);
        // This places the item in the window's scene but passes no ownership; the unique_ptr still
        // deletes it at the end of the test, before cleanup drops the window.
        text->setParentItem(m_window->contentItem());
        const int before = m_hits;
        text->setProperty("text", m_image);
        QTRY_VERIFY_WITH_TIMEOUT(m_hits > before, 5000);
    }

    // Brings every place that shows a name into view, then checks each text in two ways: how it is
    // laid out, and that the listener's count has not moved.
    void namesShowLiterallyAndFetchNothing()
    {
        // Gives connections still under way from an earlier test time to arrive, so that they fall
        // into the starting count and not into the difference.
        QTest::qWait(100);
        const int before = m_hits;
        // rows() returns its own list, so the rows that appear as tables open do not disturb this
        // loop. The clicks are what bring the column names on screen.
        for (QQuickItem *row : rows(m_browser, QStringLiteral("_tableRow")))
            clickRow(row);
        QQuickItem *editor = qvariant_cast<QQuickItem *>(m_window->property("editor"));
        editor->setProperty("language", m_image);
        settle();
        QTest::qWait(300);

        QList<QQuickItem *> texts;
        collectTexts(m_window->contentItem(), QStringLiteral("<img"), texts);
        // The title, two table names, one column name and the badge.
        QVERIFY2(texts.size() >= 5, qPrintable(QString::number(texts.size())));
        for (QQuickItem *text : std::as_const(texts)) {
            const QString shown = text->property("text").toString();
            // The view's name has "v::" before the markup, so containing it is enough; the
            // column's markup uses single quotes and must match whole.
            QVERIFY2(shown.contains(m_image) || shown == m_columnImage, qPrintable(shown));
            QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText
            const QFont font = text->property("font").value<QFont>();
            // The text property returns the source string whether or not it was read as markup, so
            // it proves little alone. The width does: read as an image tag, the string would not
            // take up the width of its characters. One pixel is left for rounding.
            const qreal natural = QFontMetricsF(font).horizontalAdvance(shown);
            QVERIFY2(qAbs(text->implicitWidth() - natural) <= 1.0,
                     qPrintable(QStringLiteral("%1: %2 wide, the literal text %3").arg(shown).arg(text->implicitWidth()).arg(natural)));
        }
        QCOMPARE(m_hits, before);
    }

    void signalsCarryTheRawNames()
    {
        QQuickItem *weird = tableRow(QStringLiteral("we\"ird's::name"));
        clickRow(weird);
        clickRow(columnRow(m_columnImage));
        // A double click also selects: its first click gives tableSelected, then
        // tableDoubleClicked follows. With the table click and the column click before it, that
        // makes four events.
        doubleClickRow(tableRow(QStringLiteral("emoji \U0001F98A")));
        const QVariantList events = m_window->property("events").toList();
        QStringList seen;
        for (const QVariant &e : events)
            seen << e.toStringList().join(QLatin1Char('|'));
        QCOMPARE(seen, (QStringList{QStringLiteral("tableSelected|main|we\"ird's::name"),
                                    QStringLiteral("columnClicked|main|we\"ird's::name|") + m_columnImage,
                                    QStringLiteral("tableSelected|main|emoji \U0001F98A"),
                                    QStringLiteral("tableDoubleClicked|main|emoji \U0001F98A")}));
        // The browser's own state must hold the raw name as well, and follow the last table
        // selected.
        QCOMPARE(m_browser->property("activeTable").toString(), QStringLiteral("emoji \U0001F98A"));
        QCOMPARE(m_browser->property("activeSchema").toString(), QStringLiteral("main"));
    }

private:
    // Writes the SQLite file through a connection of its own, which is gone again before the
    // manager opens the same file.
    void buildCatalogue()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("catalogue-build"));
        db.setDatabaseName(m_file);
        QVERIFY(db.open());
        QString image = m_image;
        // Inside a quoted SQL identifier a double quote is written twice, so src="x" goes in as
        // src=""x"" and the catalogue stores it with single ones again. The column's markup has no
        // double quotes and needs no such step.
        image.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        // The order counts for the index, which can only be created on a table that already
        // exists.
        const QStringList statements = {
            QStringLiteral("CREATE TABLE \"we\"\"ird's::name\" (id INTEGER NOT NULL, part INTEGER NOT NULL, "
                           "\"%1\" TEXT NOT NULL, PRIMARY KEY (id, part))").arg(m_columnImage),
            QStringLiteral("CREATE TABLE \"emoji \U0001F98A\" (\"col \U0001F511\" TEXT, ref INTEGER)"),
            QStringLiteral("CREATE TABLE \"%1\" (x INTEGER)").arg(image),
            QStringLiteral("CREATE VIEW \"v::%1\" AS SELECT id, part FROM \"we\"\"ird's::name\"").arg(image),
            QStringLiteral("CREATE INDEX \"idx::emoji\" ON \"emoji \U0001F98A\" (ref)"),
        };
        for (const QString &sql : statements) {
            // The query lives inside the loop body, so none is left holding the connection when it
            // is closed.
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + QLatin1Char(' ') + sql));
        }
        db.close();
        // removeDatabase expects that no QSqlDatabase object still refers to the connection, so
        // the local handle is emptied first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("catalogue-build"));
    }

    // Finds a table's row by its raw name among the visible rows, or returns null, which clickRow
    // and doubleClickRow report as a failure.
    QQuickItem *tableRow(const QString &name)
    {
        for (QQuickItem *row : rows(m_browser, QStringLiteral("_tableRow"))) {
            if (row->property("_tName").toString() == name)
                return row;
        }
        return nullptr;
    }

    QQuickItem *columnRow(const QString &name)
    {
        for (QQuickItem *row : rows(m_browser, QStringLiteral("_columnRow"))) {
            if (child(row, "_name")->property("text").toString() == name)
                return row;
        }
        return nullptr;
    }

    void clickRow(QQuickItem *row)
    {
        // QVERIFY leaves only this helper: a null row marks the test as failed and sends no click,
        // and the caller runs on.
        QVERIFY(row);
        // The point is worked out at the time of the click, not when the row was found, because an
        // earlier click may have opened a table and moved the rows. It lies 40 pixels in from the
        // left edge, at half the height.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, row->mapToScene(QPointF(40, row->height() / 2)).toPoint());
        settle();
    }

    void doubleClickRow(QQuickItem *row)
    {
        QVERIFY(row);
        const QPoint at = row->mapToScene(QPointF(40, row->height() / 2)).toPoint();
        QTest::mouseDClick(m_window.get(), Qt::LeftButton, {}, at);
        settle();
    }

    // Asks for a new frame and runs the event loop for a moment, so that rows created or moved by
    // the last change are in place before a test looks them up.
    void settle()
    {
        m_window->update();
        QTest::qWait(30);
    }

    QTcpServer m_listener;
    // Never set back to zero, so each test notes the value first and compares against that.
    int m_hits = 0;
    QTemporaryDir m_dir;
    QString m_file;
    QString m_image;
    QString m_columnImage;
    // Must stay above m_store, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    std::shared_ptr<FakeCredentialBackend> m_keychain = std::make_shared<FakeCredentialBackend>();
    CredentialStore m_store{m_keychain};
    LogManager m_log;
    // Declared after the store and the log whose addresses it is given, so it is also destroyed
    // before them.
    std::unique_ptr<ConnectionManager> m_manager;
    QVariantList m_schemas;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // Belongs to the window and is fetched anew by init; after cleanup it must not be used.
    QQuickItem *m_browser = nullptr;
};

VORLA_TEST_MAIN(TestSchemaBrowserCatalogue)
#include "tst_schemabrowsercatalogue.moc"
