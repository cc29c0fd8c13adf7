// ctest-labels: unit
#include "resultmodel.h"
#include "resulttask.h"
#include "testmain.h"

#include <functional>

// Every label a pane is handed to lay out goes through the grid's bound,
// however long the value; what the panes count and group is still worked
// out on whole values. The fixture: one column of two texts of a megabyte
// that differ only in their last character, a short one, and a number
// column beside them.
class TestPaneLabels : public QObject
{
    Q_OBJECT

    static QString huge(QChar last)
    {
        QString s(1 << 20, QLatin1Char('x'));
        s[s.size() - 1] = last;
        return s;
    }

    static QueryResult fixture()
    {
        QueryResult r;
        r.success = true;
        r.columns = {QStringLiteral("t"), QStringLiteral("n"), QStringLiteral("digits")};
        // A number of a megabyte's digits, a double still reads.
        const QString digits = QStringLiteral("1.") + QString(1 << 20, QLatin1Char('7'));
        r.rows = {{huge(u'a'), 1, digits}, {huge(u'b'), 2, digits}, {huge(u'a'), 3, QStringLiteral("1")},
                  {QStringLiteral("short"), 4, QStringLiteral("2")}};
        return r;
    }

    using Labels = std::function<QStringList(ResultModel &, ResultTask &)>;

    static QStringList keysOf(const QVariantList &list, const char *key)
    {
        QStringList out;
        for (const QVariant &v : list)
            out << v.toMap().value(QLatin1String(key)).toString();
        return out;
    }

private slots:
    void labelsAreBounded_data()
    {
        QTest::addColumn<Labels>("labels");
        // How many different labels stand for different whole values.
        QTest::addColumn<int>("distinct");
        QTest::newRow("chart bar labels") << Labels([](ResultModel &m, ResultTask &t) {
            return t.analyseNow(&m, QStringLiteral("chart"), {"bar", 0, 1, 400, 0}).toMap().value("labels").toStringList();
        }) << 3;
        QTest::newRow("chart bar labels, many columns") << Labels([](ResultModel &m, ResultTask &t) {
            return t.analyseNow(&m, QStringLiteral("chart"), {"bar", 0, 1, 1, 0}).toMap().value("labels").toStringList();
        }) << -1;
        QTest::newRow("chart line labels") << Labels([](ResultModel &m, ResultTask &t) {
            return t.analyseNow(&m, QStringLiteral("chart"), {"line", 0, 1, 400, 0}).toMap().value("labels").toStringList();
        }) << 4;
        QTest::newRow("pivot row keys") << Labels([](ResultModel &m, ResultTask &) {
            return keysOf(m.pivot(0, 1, -1, "count").value("rows").toList(), "key");
        }) << 3;
        QTest::newRow("pivot column keys") << Labels([](ResultModel &m, ResultTask &) {
            return m.pivot(1, 0, -1, "count").value("colKeys").toStringList();
        }) << 3;
        QTest::newRow("profile top values") << Labels([](ResultModel &m, ResultTask &) {
            return keysOf(m.profile().value(0).toMap().value("topValues").toList(), "value");
        }) << 3;
        QTest::newRow("grid cells") << Labels([](ResultModel &m, ResultTask &) {
            QStringList out;
            for (int r = 0; r < m.rowCount(); ++r)
                out << m.data(m.index(r, 0), Qt::DisplayRole).toString();
            return out;
        }) << -1;
        QTest::newRow("status aggregates") << Labels([](ResultModel &m, ResultTask &t) {
            const QVariantMap stats = t.analyseNow(&m, QStringLiteral("stats"), {2}).toMap();
            return QStringList{stats.value("sum").toString(), stats.value("avg").toString(),
                               stats.value("min").toString(), stats.value("max").toString()};
        }) << -1;
        QTest::newRow("expectation sample") << Labels([](ResultModel &m, ResultTask &) {
            const QVariantMap r = m.checkExpectations({QVariantMap{{"column", "t"}, {"check", "max_length"}, {"arg", "10"}}})
                                      .value(0).toMap();
            return QStringList{r.value("sample").toString()};
        }) << -1;
    }

    void labelsAreBounded()
    {
        QFETCH(Labels, labels);
        QFETCH(int, distinct);
        ResultModel model;
        model.setResult(fixture());
        ResultTask task;
        const QStringList shown = labels(model, task);
        QVERIFY(!shown.isEmpty());
        bool cut = false;
        for (const QString &label : shown) {
            QVERIFY2(label.size() <= ResultModel::kShownChars + 1, qPrintable(QString::number(label.size())));
            cut = cut || label.endsWith(QChar(0x2026));
            // The bound is the grid's: a cut label is the grid's text of it.
            if (label.startsWith(u'x') && label.size() > 5)
                QCOMPARE(label, ResultModel::shownText(huge(u'a')));
            else if (label.endsWith(QChar(0x2026)))
                QCOMPARE(label.size(), ResultModel::kShownChars + 1);
        }
        QVERIFY2(cut, "a megabyte value reached the pane");
        if (distinct >= 0)
            QCOMPARE(shown.size(), distinct);
    }

    // The figures behind the labels: the two megabyte texts, alike in their
    // labels, stay two values.
    void figuresOnWholeValues()
    {
        ResultModel model;
        model.setResult(fixture());
        ResultTask task;
        const QVariantMap bars = task.analyseNow(&model, QStringLiteral("chart"), {"bar", 0, 1, 400, 0}).toMap();
        QCOMPARE(bars.value("values").toList(), (QVariantList{4.0, 2.0, 4.0}));
        const QVariantMap profile = model.profile().value(0).toMap();
        QCOMPARE(profile.value("distinct").toLongLong(), 3);
        QCOMPARE(profile.value("topValues").toList().at(0).toMap().value("count").toInt(), 2);
        QCOMPARE(task.analyseNow(&model, QStringLiteral("stats"), {0}).toMap().value("distinct").toInt(), 3);
        const QVariantList rows = model.pivot(0, 1, -1, "count").value("rows").toList();
        QCOMPARE(rows.size(), 3);
        QVariantList totals;
        for (const QVariant &r : rows)
            totals << r.toMap().value("total");
        QCOMPARE(totals, (QVariantList{1, 2, 1}));
        // The whole value is still what a copy reads.
        QCOMPARE(model.cellValue(1, 0), huge(u'b'));
    }
};

VORLA_TEST_MAIN(TestPaneLabels)
#include "tst_panelabels.moc"
