#include "secretredactor.h"
#include "testmain.h"

#include <QRandomGenerator>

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
        // A URL inside a braced value: its password follows the brace.
        QTest::newRow("URL password after a braced value") << "PWD={a postgresql://u}:s3cretpw@db.example/app"
                                                           << "PWD=***";
        QTest::newRow("text glued to a brace") << "PWD={x}y;UID=u" << "PWD=***;UID=u";
        QTest::newRow("double quotes around a separator") << "Password=\"s3;cr3t\";UID=u" << "Password=***;UID=u";
        QTest::newRow("doubled double quote") << "Password=\"a\"\"b;c\" x=1" << "Password=*** x=1";
        QTest::newRow("text glued to a quote") << "password='a b'c dbname=d" << "password=*** dbname=d";
        QTest::newRow("a key inside an unclosed quote") << "password='x PWD=\"se' cret\"" << "password=***";
        QTest::newRow("URL password with a separator") << "PWD=postgresql://u:a;b@h/db" << "PWD=***@h/db";
        QTest::newRow("an unpaired surrogate does not hide the password")
            << QString(QChar(0xd800)) + "PWD=s3cr;UID=u postgresql://u:pw@h" + QChar(0xdc00)
            << QString(QChar(0xd800)) + "PWD=***;UID=u postgresql://u:***@h" + QChar(0xdc00);
        QTest::newRow("masked already") << "PWD=***;UID=u postgresql://u:***@h" << "PWD=***;UID=u postgresql://u:***@h";
        // The blank keeps the URL's password from reaching its "@" until the
        // key's value around it is masked; only then is the rest of the
        // password, up to the "@", seen and masked as well.
        QTest::newRow("a URL password that a masked value joins to its at sign")
            << "postgresql://u:PWD=x y;s3cretpw@h/db" << "postgresql://u:***@h/db";
    }

    void redactsText()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(SecretRedactor::redact(input), output);
    }

    // A generated table of mixed texts: a password in one of its forms after
    // and before fragments of every other form (keys, braces, quotes, URLs,
    // separators, unclosed marks). The password's own letters come from an
    // alphabet no fragment uses, so none of them may be left in the output,
    // and masking the output again changes nothing.
    void propertiesOfMixedTexts_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("secret");
        const QStringList fragments{
            "", "Driver={PostgreSQL};", "Server=h;", "PWD={a postgresql://u}", "x=postgresql://", "{", "}", "'",
            "\"", ";", " ", "PWD=", "password='", "user:", "@", "://", "OLDPWD=/home/u;", "Password = ",
            "host=h port=5432 ", "mysql://u:p@h/db ", "PWD=\"", "{a}}b", "\\", "=", "https://h/p?x=1 "};
        const QString letters = QStringLiteral("ΑΒΓΔΘΛΞΠΣΦΨΩ");
        QRandomGenerator random(64);
        auto pick = [&random](const QStringList &from) { return from.at(int(random.bounded(qsizetype(from.size())))); };
        auto secretOf = [&](const QStringList &marks) {
            QString secret;
            const int length = 1 + int(random.bounded(12));
            for (int i = 0; i < length; ++i)
                secret += random.bounded(3) == 0 && !marks.isEmpty() ? pick(marks)
                                                                     : QString(letters.at(random.bounded(letters.size())));
            // At least one letter to look for.
            return secret + letters.at(random.bounded(letters.size()));
        };
        for (int row = 0; row < 600; ++row) {
            QString prefix;
            for (int i = int(random.bounded(4)); i > 0; --i)
                prefix += pick(fragments);
            // A word character glued to the key would make another key.
            prefix += pick({";", " ", ""});
            if (!prefix.isEmpty() && (prefix.back().isLetterOrNumber() || prefix.back() == QLatin1Char('_')))
                prefix += QLatin1Char(';');
            QString secret;
            QString form;
            switch (random.bounded(6)) {
            case 0: // plain, not starting with a quote or a brace
                secret = letters.at(0) + secretOf({" ", "}", "\"", "'", "@", "=", ":"});
                form = pick({"PWD=", "password=", "Password = "}) + secret;
                break;
            case 1:
                secret = secretOf({";", " ", "\"", "'", "}}", "{", "://u:x@"});
                form = "PWD={" + secret + "}" + pick({"", "tail", " x", "}"});
                break;
            case 2:
                secret = secretOf({";", " ", "{", "}", "'", "\"\""});
                form = "Password=\"" + secret + "\"" + pick({"", "tail", " x"});
                break;
            case 3:
                secret = secretOf({";", " ", "\\'", "''", "\"", "}"});
                form = "password='" + secret + "'" + pick({"", "c", " dbname=d"});
                break;
            case 4: // a URL's password: no blank or slash
                secret = secretOf({";", "@", ":", "'", "\"", "{", "}"});
                form = pick({"postgresql://u:", "mysql://:", "x+y.z://user:"}) + secret + "@h";
                break;
            default: // the URL after a braced value
                secret = secretOf({";", "@", ":"});
                form = "PWD={a postgresql://u}:" + secret + "@db.example/app";
                break;
            }
            QString suffix;
            for (int i = int(random.bounded(3)); i > 0; --i)
                suffix += pick(fragments);
            QTest::addRow("%d", row) << prefix + form + pick({"", ";", " "}) + suffix << secret;
        }
    }

    void propertiesOfMixedTexts()
    {
        QFETCH(QString, input);
        QFETCH(QString, secret);
        const QString once = SecretRedactor::redact(input);
        for (const QChar c : secret) {
            if (c.unicode() >= 0x370)
                QVERIFY2(!once.contains(c), qPrintable(input + QStringLiteral(" -> ") + once));
        }
        QCOMPARE(SecretRedactor::redact(once), once);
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
