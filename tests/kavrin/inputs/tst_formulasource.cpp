// The formula field's evaluator reads its text itself: neither the script
// nor the field may hand it to the script engine in any form.
#include "testmain.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class TestFormulaSource : public QObject
{
    Q_OBJECT

private slots:
    void noScriptEngine_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("evaluator") << QStringLiteral("kavrin/inputs/formula.js");
        QTest::newRow("field") << QStringLiteral("kavrin/inputs/FormulaInput.qml");
    }

    void noScriptEngine()
    {
        QFETCH(QString, file);
        QFile f(QStringLiteral(VORLA_SOURCE_DIR "/") + file);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.errorString()));
        const QString source = QString::fromUtf8(f.readAll());
        QVERIFY(source.size() > 1000);
        for (const char *pattern : {"\\beval\\s*\\(", "\\bFunction\\s*\\(", "createQmlObject", "\\bQt\\.include\\b",
                                    "\\bsetTimeout\\s*\\("}) {
            const QRegularExpression re(QString::fromLatin1(pattern));
            QVERIFY2(!re.match(source).hasMatch(), pattern);
        }
    }
};

VORLA_TEST_MAIN(TestFormulaSource)
#include "tst_formulasource.moc"
