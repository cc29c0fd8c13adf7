// ctest-labels: qml
#include "resultmodel.h"
#include "testmain.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

// A result model shown in a plain TableView: the delegate takes the cell
// text and the NULL mark as required properties, as the result grid does.
class TestResultGrid : public QObject
{
    Q_OBJECT

private:
    // Delegates are visual children of the view, not QObject children.
    static QQuickItem *find(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name && item->isVisible())
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }
    static QQuickItem *cell(QObject *root, int row, int column)
    {
        auto *window = qobject_cast<QQuickWindow *>(root);
        return find(window->contentItem(), QStringLiteral("cell_%1_%2").arg(row).arg(column));
    }

private slots:
    void tableViewShowsTheModel()
    {
        // Any warning (a null assigned to a string property, a missing role)
        // is a failure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

        ResultModel model;
        QueryResult r;
        r.success = true;
        r.columns = QStringList{QStringLiteral("id"), QStringLiteral("name")};
        r.rows = {{1, QStringLiteral("<b>ann</b>")},
                  {QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<QString>())},
                  {3, QStringLiteral("cid")}};
        model.setResult(r);

        QQmlApplicationEngine engine;
        engine.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject *>(&model)}});
        engine.loadData(R"(
import QtQuick
Window {
    required property QtObject model
    width: 400; height: 300; visible: true
    TableView {
        anchors.fill: parent
        model: parent.Window.window.model
        delegate: Text {
            required property string display
            required property bool isNull
            required property int row
            required property int column
            objectName: "cell_" + row + "_" + column
            width: 150; height: 20
            textFormat: Text.PlainText
            text: isNull ? "NULL" : display
        }
    }
}
)");
        QCOMPARE(engine.rootObjects().size(), 1);
        QObject *root = engine.rootObjects().first();

        QTRY_VERIFY(cell(root, 2, 1));
        QCOMPARE(cell(root, 0, 1)->property("text").toString(), QStringLiteral("<b>ann</b>"));
        QCOMPARE(cell(root, 1, 0)->property("text").toString(), QStringLiteral("NULL"));
        QCOMPARE(cell(root, 1, 0)->property("display").toString(), QString());
        QCOMPARE(cell(root, 1, 1)->property("isNull").toBool(), true);
        QCOMPARE(cell(root, 2, 0)->property("isNull").toBool(), false);

        // A cell update reaches the delegate in place.
        model.setCellValue(2, 1, QStringLiteral("zoe"));
        QTRY_COMPARE(cell(root, 2, 1)->property("text").toString(), QStringLiteral("zoe"));
        model.setCellValue(0, 0, QVariant(QMetaType::fromType<int>()));
        QTRY_COMPARE(cell(root, 0, 0)->property("text").toString(), QStringLiteral("NULL"));

        // A filter resets the grid to the rows in view.
        model.setFilterText(QStringLiteral("ZO"));
        QTRY_VERIFY(!cell(root, 1, 0));
        QTRY_COMPARE(cell(root, 0, 1)->property("text").toString(), QStringLiteral("zoe"));
        QCOMPARE(cell(root, 0, 0)->property("text").toString(), QStringLiteral("3"));
    }
};

VORLA_TEST_MAIN(TestResultGrid)
#include "tst_resultgrid.moc"
