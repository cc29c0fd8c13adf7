#include "snippetprobe.h"

#include "fakeopener.h"
#include "storeconnection.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtQml>

namespace {
const QString ProbeConnection = QStringLiteral("snippet_probe");
}

SnippetProbe::SnippetProbe(QObject *parent)
    : QObject(parent)
{
}

SnippetProbe::~SnippetProbe()
{
    if (QSqlDatabase::contains(ProbeConnection)) {
        {
            QSqlDatabase d = QSqlDatabase::database(ProbeConnection, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(ProbeConnection);
    }
}

QSqlDatabase SnippetProbe::db()
{
    if (!QSqlDatabase::contains(ProbeConnection)) {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ProbeConnection);
        d.setDatabaseName(StoreConnection::resolvePath(QString()));
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        d.open();
    }
    return QSqlDatabase::database(ProbeConnection);
}

QVariantList SnippetProbe::rows(const QString &sql)
{
    QVariantList out;
    QSqlQuery q(db());
    if (!q.exec(sql))
        return {QStringLiteral("<error>")};
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out.append(QVariant(row));
    }
    return out;
}

bool SnippetProbe::holdExclusiveLock(bool hold)
{
    QSqlQuery q(db());
    return q.exec(hold ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("ROLLBACK"));
}

QUrl SnippetProbe::fileUrl(const QString &name) const
{
    return QUrl::fromLocalFile(TestEnv::root() + QLatin1Char('/') + name);
}

bool SnippetProbe::writeText(const QUrl &url, const QString &text) const
{
    QFile f(url.toLocalFile());
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

QString SnippetProbe::readText(const QUrl &url) const
{
    QFile f(url.toLocalFile());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

void SnippetProbe::useOpener(int exitStatus)
{
    m_opener.reset(); // the search path it changed first
    m_opener = std::make_unique<FakeOpener>(exitStatus);
}

QVariantList SnippetProbe::fileOpens() const
{
    QVariantList out;
    if (m_opener)
        for (const QStringList &args : m_opener->calls())
            out.append(args.size() == 1 ? QVariant(QUrl(args.first())) : QVariant(args));
    return out;
}

static void registerSnippetProbe()
{
    qmlRegisterSingletonType<SnippetProbe>("SnippetProbe", 1, 0, "SnippetProbe",
                                           [](QQmlEngine *, QJSEngine *) -> QObject * { return new SnippetProbe; });
}
Q_COREAPP_STARTUP_FUNCTION(registerSnippetProbe)
