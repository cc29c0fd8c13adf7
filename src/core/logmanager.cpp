#include "logmanager.h"

#include "jsontext.h"

#include "csvtext.h"
#include "secretredactor.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>

namespace {
const QString Error = QStringLiteral("error");
const QString Warn = QStringLiteral("warn");

// A detail read back from its JSON text carries every number as a double,
// whatever the live entry held, so views see one form for stored entries.
QVariant jsonNumbersAsDoubles(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::Object: {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), jsonNumbersAsDoubles(it.value()));
        return map;
    }
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue &item : value.toArray())
            list.append(jsonNumbersAsDoubles(item));
        return list;
    }
    default:
        return value.toVariant();
    }
}

QVariantMap makeEntry(qlonglong id, qlonglong epoch, const QString &level,
                      const QString &category, const QString &connection,
                      const QString &message, const QVariantMap &detail)
{
    return QVariantMap{
        {QStringLiteral("id"), id},
        {QStringLiteral("epoch"), epoch},
        {QStringLiteral("timestamp"),
         QDateTime::fromMSecsSinceEpoch(epoch).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))},
        {QStringLiteral("level"), level},
        {QStringLiteral("category"), category},
        {QStringLiteral("connection"), connection},
        {QStringLiteral("message"), message},
        {QStringLiteral("detail"), detail},
    };
}
}

LogManager::LogManager(QObject *parent)
    : QObject(parent)
    , m_store(StoreConnection::LogsConnectionName, QString())
{
    // Every append is its own transaction on the GUI thread. With the
    // default rollback journal each one waits for several syncs of the disk
    // (milliseconds each); a write-ahead log that syncs at checkpoints keeps
    // an append well below that and the file consistent after a crash (only
    // the last entries can be lost on power failure). The journal mode stays
    // with the file, so the other stores on it use it too.
    m_store.execAll({QStringLiteral("PRAGMA journal_mode=WAL"),
                     QStringLiteral("PRAGMA synchronous=NORMAL"),
                     QStringLiteral(
        "CREATE TABLE IF NOT EXISTS logs ("
        "id INTEGER PRIMARY KEY, "
        "epoch INTEGER NOT NULL, "
        "level TEXT NOT NULL, "
        "category TEXT NOT NULL, "
        "connection TEXT NOT NULL, "
        "message TEXT NOT NULL, "
        "detail TEXT NOT NULL DEFAULT '{}')")});

    QSqlQuery retention(m_store.database());
    retention.prepare(QStringLiteral("DELETE FROM logs WHERE epoch < ?"));
    retention.addBindValue(QDateTime::currentDateTime().addDays(-7).toMSecsSinceEpoch());
    retention.exec();

    m_insert = QSqlQuery(m_store.database());
    m_insert.prepare(QStringLiteral(
        "INSERT INTO logs (id, epoch, level, category, connection, message, detail) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)"));
}

LogManager::~LogManager()
{
    m_insert = QSqlQuery();
}

void LogManager::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    load();
}

const LogManager &LogManager::loaded() const
{
    // Reading the table fills the list the getters return: the object's
    // observable state is the same before and after.
    const_cast<LogManager *>(this)->ensureLoaded();
    return *this;
}

void LogManager::load()
{
    QSqlQuery q(m_store.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT id, epoch, level, category, connection, message, detail FROM ("
        "SELECT id, epoch, level, category, connection, message, detail "
        "FROM logs ORDER BY id DESC LIMIT ?) ORDER BY id ASC"));
    q.addBindValue(MaxEntries);
    if (!q.exec())
        return;
    while (q.next()) {
        const qlonglong id = q.value(0).toLongLong();
        const QString level = q.value(2).toString();
        const QJsonDocument detail = QJsonDocument::fromJson(q.value(6).toString().toUtf8());
        m_entries.append(makeEntry(id, q.value(1).toLongLong(), level, q.value(3).toString(),
                                   q.value(4).toString(), q.value(5).toString(),
                                   detail.isObject()
                                       ? jsonNumbersAsDoubles(detail.object()).toMap()
                                       : QVariantMap()));
        m_nextId = qMax(m_nextId, id + 1);
        count(level, +1);
    }
}

void LogManager::count(const QString &level, int delta)
{
    if (level == Error)
        m_errorCount += delta;
    else if (level == Warn)
        m_warnCount += delta;
}

void LogManager::append(const QString &level, const QString &category,
                        const QString &connection, const QString &message,
                        const QVariantMap &detail)
{
    // The next id follows the largest one in the table.
    ensureLoaded();
    const qlonglong epoch = QDateTime::currentMSecsSinceEpoch();
    const qlonglong id = m_nextId++;
    const bool keepText = category == QLatin1String("QUERY");
    const QVariantMap entry =
        makeEntry(id, epoch, level, category, connection,
                  keepText ? message : SecretRedactor::redact(message),
                  keepText ? detail : SecretRedactor::redact(detail));

    // Callers say "no connection" with QString() as often as with "".
    m_insert.addBindValue(id);
    m_insert.addBindValue(epoch);
    m_insert.addBindValue(StoreConnection::boundText(level));
    m_insert.addBindValue(StoreConnection::boundText(category));
    m_insert.addBindValue(StoreConnection::boundText(connection));
    m_insert.addBindValue(StoreConnection::boundText(entry.value(QStringLiteral("message")).toString()));
    m_insert.addBindValue(QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(entry.value(QStringLiteral("detail")).toMap()))
            .toJson(QJsonDocument::Compact)));
    m_insert.exec();

    if (m_entries.size() >= MaxEntries) {
        count(m_entries.constFirst().toMap().value(QStringLiteral("level")).toString(), -1);
        m_entries.removeFirst();
    }
    m_entries.append(entry);
    count(level, +1);

    emit entryAdded(entry);
    emit entriesChanged();
}

void LogManager::clear()
{
    // Ids go on after the largest one the table held.
    ensureLoaded();
    QSqlQuery q(m_store.database());
    q.exec(QStringLiteral("DELETE FROM logs"));
    m_entries.clear();
    m_errorCount = 0;
    m_warnCount = 0;
    emit entriesChanged();
}

namespace {
void appendField(QByteArray &out, const char *name, const QString &text, bool last = false)
{
    out += "        \"";
    out += name;
    out += "\": ";
    JsonText::appendString(out, text);
    out += last ? "\n" : ",\n";
}

void appendField(QByteArray &out, const char *name, qlonglong number)
{
    out += "        \"";
    out += name;
    out += "\": ";
    out += QByteArray::number(number);
    out += ",\n";
}

// The detail object at its depth in the export, written by Qt's own writer
// (its values can be anything JSON holds); JSON text has no raw line break,
// so every line after the first is indented by the two levels it sits at.
void appendDetail(QByteArray &out, const QVariantMap &detail)
{
    out += "        \"detail\": ";
    if (detail.isEmpty()) {
        out += "{\n        },\n";
        return;
    }
    const QByteArray object =
        QJsonDocument(QJsonObject::fromVariantMap(detail)).toJson(QJsonDocument::Indented);
    const qsizetype last = object.size() - 1; // the document's closing line feed
    qsizetype from = 0;
    while (from < last) {
        qsizetype lineEnd = object.indexOf('\n', from);
        if (lineEnd < 0 || lineEnd > last)
            lineEnd = last;
        if (from > 0)
            out += "\n        ";
        out.append(object.constData() + from, lineEnd - from);
        from = lineEnd + 1;
    }
    out += ",\n";
}
}

QString LogManager::exportJson() const
{
    // The bytes of QJsonDocument(array).toJson(Indented): an entry's keys in
    // ascending order, four blanks per level. Converting every entry to a
    // QJsonObject first costs several times as much for a full log.
    QByteArray out("[\n");
    loaded();
    out.reserve(m_entries.size() * 320 + 4);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const QVariantMap entry = m_entries.at(i).toMap();
        out += "    {\n";
        appendField(out, "category", entry.value(QStringLiteral("category")).toString());
        appendField(out, "connection", entry.value(QStringLiteral("connection")).toString());
        appendDetail(out, entry.value(QStringLiteral("detail")).toMap());
        appendField(out, "epoch", entry.value(QStringLiteral("epoch")).toLongLong());
        appendField(out, "id", entry.value(QStringLiteral("id")).toLongLong());
        appendField(out, "level", entry.value(QStringLiteral("level")).toString());
        appendField(out, "message", entry.value(QStringLiteral("message")).toString());
        appendField(out, "timestamp", entry.value(QStringLiteral("timestamp")).toString(), true);
        out += i + 1 < m_entries.size() ? "    },\n" : "    }\n";
    }
    out += "]\n";
    return QString::fromUtf8(out);
}

QString LogManager::exportCsv() const
{
    QString out = QStringLiteral("timestamp,level,category,connection,summary\n");
    static const QString keys[] = {QStringLiteral("timestamp"), QStringLiteral("level"),
                                   QStringLiteral("category"), QStringLiteral("connection"),
                                   QStringLiteral("message")};
    for (const QVariant &item : loaded().m_entries) {
        const QVariantMap entry = item.toMap();
        for (int i = 0; i < 5; ++i) {
            if (i)
                out += QLatin1Char(',');
            out += CsvText::quotedCell(entry.value(keys[i]).toString());
        }
        out += QLatin1Char('\n');
    }
    return out;
}
