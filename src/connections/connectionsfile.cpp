#include "connectionsfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <limits>

namespace {
QString jsonText(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

int jsonInt(const QJsonObject &o, const char *key, int fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? v.toInt(fallback) : fallback;
}

// A JSON number that an int holds exactly.
bool isWholeInt(const QJsonValue &v)
{
    const double d = v.toDouble();
    return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() && double(int(d)) == d;
}

// 1-based line of a byte offset.
int lineAt(const QByteArray &content, qsizetype offset)
{
    return int(QByteArrayView(content).first(qBound(qsizetype(0), offset, content.size())).count('\n')) + 1;
}
} // namespace

ConnectionParams ConnectionsFile::fromJson(const QJsonObject &o)
{
    ConnectionParams p;
    p.name = jsonText(o, "name");
    p.driver = jsonText(o, "driver");
    p.host = jsonText(o, "host");
    p.port = jsonInt(o, "port", 0);
    p.database = jsonText(o, "database");
    p.username = jsonText(o, "username");
    p.profileId = jsonText(o, "profileId");
    p.sshConfigId = jsonText(o, "sshConfigId");
    const QJsonValue ssl = o.value(QLatin1String("ssl"));
    p.ssl = ssl.isBool() && ssl.toBool();
    p.sslCaCert = jsonText(o, "sslCaCert");
    p.sslClientCert = jsonText(o, "sslClientCert");
    p.sslClientKey = jsonText(o, "sslClientKey");
    p.timeout = jsonInt(o, "timeout", 30);
    p.schema = jsonText(o, "schema");
    return p;
}

QVariantMap ConnectionsFile::toMap(const ConnectionParams &p)
{
    return {{QStringLiteral("name"), p.name},
            {QStringLiteral("driver"), p.driver},
            {QStringLiteral("host"), p.host},
            {QStringLiteral("port"), p.port},
            {QStringLiteral("database"), p.database},
            {QStringLiteral("username"), p.username},
            {QStringLiteral("profileId"), p.profileId},
            {QStringLiteral("sshConfigId"), p.sshConfigId},
            {QStringLiteral("ssl"), p.ssl},
            {QStringLiteral("sslCaCert"), p.sslCaCert},
            {QStringLiteral("sslClientCert"), p.sslClientCert},
            {QStringLiteral("sslClientKey"), p.sslClientKey},
            {QStringLiteral("timeout"), p.timeout},
            {QStringLiteral("schema"), p.schema}};
}

namespace {
QJsonObject toJson(const ConnectionParams &p, bool withLastModified)
{
    QJsonObject o = QJsonObject::fromVariantMap(ConnectionsFile::toMap(p));
    if (withLastModified) {
        o.insert(QStringLiteral("lastModified"),
                 p.lastModified.isValid() ? p.lastModified.toString(Qt::ISODate) : QString());
    }
    return o;
}
} // namespace

QByteArray ConnectionsFile::document(const QList<ConnectionParams> &list, bool withLastModified)
{
    QJsonArray records;
    for (const ConnectionParams &p : list)
        records.append(toJson(p, withLastModified));
    const QJsonObject root{{QStringLiteral("version"), 1}, {QStringLiteral("connections"), records}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString ConnectionsFile::recordFault(const QJsonValue &value)
{
    if (!value.isObject())
        return QStringLiteral("not an object");
    const QJsonObject o = value.toObject();
    const QJsonValue name = o.value(QLatin1String("name"));
    if (!name.isString() || name.toString().isEmpty())
        return QStringLiteral("no name");
    static const char *const texts[] = {"driver", "host", "database", "username", "profileId", "sshConfigId",
                                        "sslCaCert", "sslClientCert", "sslClientKey", "schema", "lastModified"};
    for (const char *key : texts) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isString())
            return QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key));
    }
    for (const char *key : {"port", "timeout"}) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isDouble())
            return QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key));
        // 1.5 or 1e10 would read as the default and be saved so.
        if (!v.isUndefined() && !isWholeInt(v))
            return QStringLiteral("\"%1\" is not a whole number").arg(QLatin1String(key));
    }
    const QJsonValue ssl = o.value(QLatin1String("ssl"));
    if (!ssl.isUndefined() && !ssl.isBool())
        return QStringLiteral("\"ssl\" is not true or false");
    return QString();
}

ConnectionsFile::Contents ConnectionsFile::parse(const QByteArray &content)
{
    Contents out;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
    const QJsonValue records = doc.object().value(QStringLiteral("connections"));
    if (error.error != QJsonParseError::NoError) {
        out.reason = QStringLiteral("line %1: %2").arg(lineAt(content, error.offset)).arg(error.errorString());
    } else if (!doc.isObject() || !records.isArray()) {
        out.reason = QStringLiteral("the file holds no list of connections");
    } else {
        const QJsonArray list = records.toArray();
        out.connections.reserve(list.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QJsonValue value = list.at(i);
            const QString fault = recordFault(value);
            if (!fault.isEmpty() && out.unreadable++ == 0)
                out.reason = QStringLiteral("record %1: %2").arg(i + 1).arg(fault);
            const QJsonObject o = value.toObject();
            ConnectionParams p = fromJson(o);
            if (p.name.isEmpty())
                continue;
            p.lastModified = QDateTime::fromString(jsonText(o, "lastModified"), Qt::ISODate);
            out.connections.append(p);
        }
    }
    return out;
}
