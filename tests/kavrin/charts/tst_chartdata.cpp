// ctest-labels: qml
// Profits and losses read from a real SQLite file with QSqlQuery, each cell
// turned into a number as the chart pane turns them (a cell that is no
// number counts as 0), drawn by a bar chart: losses hang below the zero line
// in the series colour and the axis opens below zero.
#include "libraryfonts.h"
#include "testmain.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace {
const char *kHost = R"(
import QtQuick
import Kavrin
import "qrc:/qt/qml/Kavrin/chartutil.js" as ChartUtil
Window {
    width: 500
    height: 300
    visible: true
    property alias chart: chart
    function axisLabels() { return ChartUtil.axisLabels(chart._axis) }
    BarChart {
        id: chart
        width: 400
        height: 240
        showLegend: false
        showGrid: false
    }
}
)";

// The pane's conversion: a number where the cell reads as one, else 0.
double cellNumber(const QVariant &cell)
{
    bool ok = false;
    const double v = cell.toDouble(&ok);
    return ok ? v : 0;
}
} // namespace

class TestChartData : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        LibraryFonts::registerAll();
        QVERIFY(m_dir.isValid());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pl"));
        db.setDatabaseName(m_dir.filePath(QStringLiteral("ledger.sqlite")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE ledger (quarter TEXT, result)")));
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO ledger VALUES (?, ?)")));
        const QList<QPair<QString, QVariant>> rows = {
            {QStringLiteral("Q1"), -5}, {QStringLiteral("Q2 'loss' <b>"), 10},
            {QStringLiteral("Q3"), QStringLiteral("n/a")}, {QStringLiteral("Q4"), QVariant()}};
        for (const auto &r : rows) {
            q.addBindValue(r.first);
            q.addBindValue(r.second);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }

    void cleanupTestCase()
    {
        QSqlDatabase::removeDatabase(QStringLiteral("pl"));
    }

    void lossesHangBelowZero()
    {
        QVariantList labels;
        QVariantList values;
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("pl"));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT quarter, result FROM ledger ORDER BY rowid")));
            while (q.next()) {
                labels << (q.value(0).isNull() ? QString() : q.value(0).toString());
                values << cellNumber(q.value(1));
            }
        }
        QCOMPARE(values, (QVariantList{-5.0, 10.0, 0.0, 0.0}));

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(kHost, QUrl(QStringLiteral("qrc:/chartdata/Host.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *chart = window->property("chart").value<QQuickItem *>();
        QVERIFY(chart);
        auto *canvas = chart->findChild<QQuickItem *>(QStringLiteral("_canvas"));
        QVERIFY(canvas);
        QSignalSpy painted(canvas, SIGNAL(painted()));

        const QVariantMap series{{QStringLiteral("label"), QStringLiteral("result")},
                                 {QStringLiteral("color"), QStringLiteral("#ff0000")},
                                 {QStringLiteral("values"), values}};
        chart->setProperty("xLabels", labels);
        chart->setProperty("series", QVariantList{series});
        QTRY_VERIFY(painted.count() > 0);

        QVariant axis;
        QMetaObject::invokeMethod(window.get(), "axisLabels", Q_RETURN_ARG(QVariant, axis));
        QCOMPARE(axis.toStringList(), (QStringList{"-5", "0", "5", "10"}));

        // Value to height on the axis -5..10 over a plot 200 px high from 12;
        // groups of 85 px from x 44.
        const double plotH = 240 - 12 - 28;
        const double zeroY = 12 + plotH - 5 / 15.0 * plotH;
        const auto red = [](const QColor &c) { return c.red() > 240 && c.green() < 20 && c.blue() < 20; };
        // The paint reaches one of the window's next frames.
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(red((shot = window->grabWindow()).pixelColor(80, int(zeroY + 10))), 5000);
        QVERIFY2(!red(shot.pixelColor(80, int(zeroY - 10))), "nothing above zero in the loss's group");
        QVERIFY2(red(shot.pixelColor(44 + 85 + 20, int(zeroY - 10))), "the profit rises");
        QVERIFY2(!red(shot.pixelColor(44 + 85 + 20, int(zeroY + 10))), "and does not hang");
        QVERIFY2(!red(shot.pixelColor(44 + 2 * 85 + 30, int(zeroY + 3))), "the text cell drew no bar");
        QVERIFY2(!red(shot.pixelColor(44 + 2 * 85 + 30, int(zeroY - 3))), "the text cell drew no bar");
    }
};

VORLA_TEST_MAIN(TestChartData)
#include "tst_chartdata.moc"
