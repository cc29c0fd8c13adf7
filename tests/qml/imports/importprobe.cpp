#include "importprobe.h"

#include "connectionmanager.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Runs `work` on a connection of its own to the file.
template <typename Work>
void withDatabase(const QString &path, Work work)
{
    // A fresh name for each call keeps two calls from replacing each other's connection in Qt's
    // global registry.
    const QString name = QStringLiteral("importprobe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // If the file cannot be opened, the work is skipped without notice, so callers see their
        // results unchanged.
        if (db.open())
            work(db);
        db.close();
    }
    // Must come after the inner block: Qt requires that no QSqlDatabase or query still uses a
    // connection when it is removed.
    QSqlDatabase::removeDatabase(name);
}

} // namespace

ImportProbe::ImportProbe(QObject *parent)
    : QObject(parent)
    , m_path(qgetenv("PATH"))
{
}

ImportProbe::~ImportProbe()
{
    removeDocker();
}

QUrl ImportProbe::writeFile(const QString &name, const QString &text)
{
    const QString path = m_dir.filePath(name);
    return writeBytes(path, text.toUtf8()) ? QUrl::fromLocalFile(path) : QUrl();
}

// Stores one byte per character, so "é" becomes the byte E9 rather than the UTF-8 pair C3 A9.
// Characters beyond Latin-1 cannot be kept.
QUrl ImportProbe::writeLatin1(const QString &name, const QString &text)
{
    const QString path = m_dir.filePath(name);
    return writeBytes(path, text.toLatin1()) ? QUrl::fromLocalFile(path) : QUrl();
}

QUrl ImportProbe::writeRows(const QString &name, int rows)
{
    QByteArray bytes = "id,name\n";
    // Numbering starts at 0: two rows give "id,name", "0,name 0" and "1,name 1", each ending in a
    // newline.
    for (int i = 0; i < rows; ++i)
        bytes += QByteArray::number(i) + ",name " + QByteArray::number(i) + '\n';
    const QString path = m_dir.filePath(name);
    return writeBytes(path, bytes) ? QUrl::fromLocalFile(path) : QUrl();
}

QString ImportProbe::makeDatabase(const QString &name, const QString &sql)
{
    const QString path = m_dir.filePath(name);
    // Starts from nothing, so tables of an earlier database with this name do not make CREATE
    // fail.
    QFile::remove(path);
    bool ok = true;
    withDatabase(path, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        // The split is plain text: "A;B;" runs A and B, but a semicolon inside a string literal or
        // trigger body would cut the statement apart. After the first failure the rest are
        // skipped.
        for (const QString &statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ok = ok && q.exec(statement);
    });
    return ok && QFile::exists(path) ? path : QString();
}

QStringList ImportProbe::column(const QString &database, const QString &sql) const
{
    QStringList out;
    withDatabase(database, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        // A failed query yields this marker, whereas a query without rows yields an empty list.
        if (!q.exec(sql))
            out << QStringLiteral("<failed>");
        while (q.next())
            out << q.value(0).toString();
    });
    return out;
}

QStringList ImportProbe::importFiles() const
{
    return QDir(ConnectionManager::importsFolderPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void ImportProbe::installDocker(const QString &listing, const QString &inspect)
{
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    writeBytes(m_dir.filePath(QStringLiteral("ps.txt")), listing.toUtf8());
    writeBytes(m_dir.filePath(QStringLiteral("inspect.json")), inspect.toUtf8());
    // Restarts the count, so dockerCalls covers runs since this install.
    QFile::remove(m_dir.filePath(QStringLiteral("calls.log")));
    // The script finds its data relative to its own location, one level above bin. It logs the
    // subcommand before answering, so unsupported ones, which exit with 2, are counted as well.
    const QByteArray script = "#!/bin/sh\n"
                              "here=\"$(dirname \"$0\")/..\"\n"
                              "echo \"$1\" >> \"$here/calls.log\"\n"
                              "case \"$1\" in\n"
                              "  ps) cat \"$here/ps.txt\" ;;\n"
                              "  inspect) cat \"$here/inspect.json\" ;;\n"
                              "  *) exit 2 ;;\n"
                              "esac\n";
    const QString docker = bin + QStringLiteral("/docker");
    writeBytes(docker, script);
    QFile::setPermissions(docker, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Building on the saved path rather than the current one keeps repeated installs from stacking
    // entries and undoes hideDocker.
    qputenv("PATH", QFile::encodeName(bin) + ':' + m_path);
}

void ImportProbe::installFailingDocker(const QString &error)
{
    // Sets up the folder, the execute permission, PATH and an empty log; the script is then
    // overwritten in place, which keeps its permission.
    installDocker(QString(), QString());
    writeBytes(m_dir.filePath(QStringLiteral("error.txt")), error.toUtf8());
    const QByteArray script = "#!/bin/sh\n"
                              "here=\"$(dirname \"$0\")/..\"\n"
                              "echo \"$1\" >> \"$here/calls.log\"\n"
                              "cat \"$here/error.txt\" >&2\n"
                              "exit 1\n";
    writeBytes(m_dir.filePath(QStringLiteral("bin/docker")), script);
}

void ImportProbe::hideDocker()
{
    const QString empty = m_dir.filePath(QStringLiteral("nothing"));
    QDir().mkpath(empty);
    qputenv("PATH", QFile::encodeName(empty));
}

void ImportProbe::removeDocker()
{
    // The search path as it was: a docker of the machine's own may be on it.
    QFile::remove(m_dir.filePath(QStringLiteral("bin/docker")));
    qputenv("PATH", m_path);
}

int ImportProbe::dockerCalls() const
{
    QFile f(m_dir.filePath(QStringLiteral("calls.log")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Each run adds one line, so ps followed by two inspect runs gives 3.
    return f.readAll().count('\n');
}

static void registerProbe()
{
    qmlRegisterSingletonType<ImportProbe>("ImportProbe", 1, 0, "ImportProbe",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new ImportProbe; });
}
Q_COREAPP_STARTUP_FUNCTION(registerProbe)
