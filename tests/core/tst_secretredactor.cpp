#include "secretredactor.h"
#include "testmain.h"

class TestSecretRedactor : public QObject
{
    Q_OBJECT

private slots:
    void redactsText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("ODBC plain") << "Driver={PostgreSQL};Server=h;PWD=s3cr;UID=u"
                                    << "Driver={PostgreSQL};Server=h;PWD=***;UID=u";
        QTest::newRow("libpq quoted") << "host=h password='a b' dbname=d" << "host=h password=*** dbname=d";
        QTest::newRow("braced with separator") << "PWD={x;y}" << "PWD=***";
        QTest::newRow("URL user info") << "postgresql://u:p@h/db" << "postgresql://u:***@h/db";
        QTest::newRow("no secret") << "Connected to h:5432 as u (db)" << "Connected to h:5432 as u (db)";
        QTest::newRow("mixed case, blanks") << "Password = x;uid=u" << "Password = ***;uid=u";
        QTest::newRow("braced with doubled brace") << "PWD={a}}b};UID=u" << "PWD=***;UID=u";
        QTest::newRow("quoted with escape") << "password='it\\'s' port=1" << "password=*** port=1";
        QTest::newRow("empty value") << "PWD=;UID=u" << "PWD=***;UID=u";
        QTest::newRow("unterminated brace") << "PWD={abc;UID=u" << "PWD=***";
        QTest::newRow("two secrets") << "PWD=a;x=1;password=b" << "PWD=***;x=1;password=***";
        QTest::newRow("longer key name") << "OLDPWD=/home/u;X_PASSWORD=k" << "OLDPWD=/home/u;X_PASSWORD=k";
        QTest::newRow("at sign in URL password") << "mysql://u:p@ss@h:3306/db" << "mysql://u:***@h:3306/db";
        QTest::newRow("URL without password") << "ssh://u@h:22 and https://h/p" << "ssh://u@h:22 and https://h/p";
        QTest::newRow("URL inside a message") << "cannot open postgres://admin:pw@127.0.0.1/x: refused"
                                              << "cannot open postgres://admin:***@127.0.0.1/x: refused";
        QTest::newRow("empty") << "" << "";
    }

    void redactsText()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(SecretRedactor::redact(input), output);
    }

    void redactsNestedValues()
    {
        const QVariantMap detail{
            {"database", "PWD=x;UID=u"},
            {"port", 5432},
            {"nested", QVariantMap{{"url", "postgresql://u:p@h/db"}}},
            {"list", QVariantList{"password=q", 1.5, QVariantList{"PWD={y}"}}},
            {"names", QStringList{"PWD=z"}},
        };
        const QVariantMap out = SecretRedactor::redact(detail);
        QCOMPARE(out.value("database").toString(), QStringLiteral("PWD=***;UID=u"));
        QCOMPARE(out.value("port"), QVariant(5432));
        QCOMPARE(out.value("nested").toMap().value("url").toString(), QStringLiteral("postgresql://u:***@h/db"));
        QCOMPARE(out.value("list").toList(),
                 (QVariantList{"password=***", 1.5, QVariantList{"PWD=***"}}));
        QCOMPARE(out.value("names").toStringList(), QStringList{"PWD=***"});
    }
};

VORLA_TEST_MAIN(TestSecretRedactor)
#include "tst_secretredactor.moc"
