#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// What the import documents need beyond QML: fixture files, SQLite files
// read back through a connection of the probe's own, the imports folder's
// listing, and a fake `docker` first on the search path that answers from
// fixture text and logs its calls.
class ImportProbe : public QObject
{
    Q_OBJECT

public:
    explicit ImportProbe(QObject *parent = nullptr);
    ~ImportProbe() override;

    Q_INVOKABLE QUrl writeFile(const QString &name, const QString &text);
    // Each character of `text` (U+0000 to U+00FF) as one byte: bytes that
    // are not valid UTF-8.
    Q_INVOKABLE QUrl writeLatin1(const QString &name, const QString &text);
    // "id,name" and `rows` rows of "<i>,name <i>": a file that takes a
    // while to read and import.
    Q_INVOKABLE QUrl writeRows(const QString &name, int rows);
    // A new SQLite file holding what `sql` (statements split at ";") makes.
    Q_INVOKABLE QString makeDatabase(const QString &name, const QString &sql);
    // The first column of a query's rows, as texts.
    Q_INVOKABLE QStringList column(const QString &database, const QString &sql) const;
    Q_INVOKABLE QStringList importFiles() const;
    // Puts the fake docker on the search path: "ps" prints `listing`,
    // "inspect" prints `inspect`.
    Q_INVOKABLE void installDocker(const QString &listing, const QString &inspect);
    // A search path without any docker (the machine's own included).
    // A docker whose every command writes `error` to standard error and
    // ends with exit code 1, as without a reachable daemon.
    Q_INVOKABLE void installFailingDocker(const QString &error);
    Q_INVOKABLE void hideDocker();
    Q_INVOKABLE void removeDocker();
    Q_INVOKABLE int dockerCalls() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};
