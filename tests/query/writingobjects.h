#pragma once

// Database objects that write behind a reading text, for the read-only run
// tests: a table t with a trigger that copies every new row's id into audit,
// a function f() that inserts a row into t and returns 1, and a sequence s.

#include <QList>
#include <QString>
#include <QStringList>

// The statements that make the objects, for PostgreSQL or MariaDB.
inline QStringList writingObjects(bool pg)
{
    if (pg) {
        return {
            QStringLiteral("CREATE TABLE t (id serial PRIMARY KEY, v text)"),
            QStringLiteral("CREATE TABLE audit (id int)"),
            QStringLiteral("CREATE FUNCTION copy_id() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$BEGIN INSERT INTO audit VALUES (NEW.id); RETURN NEW; END$$"),
            QStringLiteral("CREATE TRIGGER t_audit AFTER INSERT ON t FOR EACH ROW EXECUTE FUNCTION copy_id()"),
            QStringLiteral("CREATE FUNCTION f() RETURNS int LANGUAGE plpgsql AS "
                           "$$BEGIN INSERT INTO t (v) VALUES ('written'); RETURN 1; END$$"),
            QStringLiteral("CREATE SEQUENCE s"),
        };
    }
    return {
        QStringLiteral("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, v VARCHAR(20))"),
        QStringLiteral("CREATE TABLE audit (id INT)"),
        QStringLiteral("CREATE TRIGGER t_audit AFTER INSERT ON t FOR EACH ROW INSERT INTO audit VALUES (NEW.id)"),
        QStringLiteral("CREATE FUNCTION f() RETURNS INT MODIFIES SQL DATA "
                       "BEGIN INSERT INTO t (v) VALUES ('written'); RETURN 1; END"),
        QStringLiteral("CREATE SEQUENCE s"),
    };
}

// One text: rows of t / rows of audit / the sequence's state, as one value
// that any write by the texts below changes.
inline QString writtenState(bool pg)
{
    return pg ? QStringLiteral("SELECT (SELECT count(*) FROM t) || '/' || (SELECT count(*) FROM audit) || '/' "
                               "|| (SELECT is_called::text FROM s)")
              : QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM t), '/', (SELECT COUNT(*) FROM audit), '/', "
                               "(SELECT next_not_cached_value FROM s))");
}

struct WritingText
{
    QString sql;
    QString server; // the server's sentence when a read-only session refuses it
};

// Texts that a read-only profile's guard admits and that write all the same.
inline QList<WritingText> writingTexts(bool pg)
{
    const QString insert = pg ? QStringLiteral("cannot execute INSERT in a read-only transaction")
                              : QStringLiteral("Cannot execute statement in a READ ONLY transaction");
    return {
        {QStringLiteral("SELECT f()"), insert},
        {pg ? QStringLiteral("SELECT nextval('s')") : QStringLiteral("SELECT nextval(s)"),
         pg ? QStringLiteral("cannot execute nextval() in a read-only transaction") : insert},
        {QStringLiteral("WITH x AS (SELECT f()) SELECT * FROM x"), insert},
    };
}
