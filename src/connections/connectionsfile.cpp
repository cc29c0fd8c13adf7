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

const QList<ConnectionsFile::Key> &ConnectionsFile::keys()
{
    const auto text = [](const char *name, QString ConnectionParams::*member) {
        return Key{name, Key::Text, member, nullptr, nullptr, 0};
    };
    const auto number = [](const char *name, int ConnectionParams::*member, int fallback) {
        return Key{name, Key::Number, nullptr, member, nullptr, fallback};
    };
    static const QList<Key> table{text("name", &ConnectionParams::name),
                                  text("driver", &ConnectionParams::driver),
                                  text("host", &ConnectionParams::host),
                                  number("port", &ConnectionParams::port, 0),
                                  text("database", &ConnectionParams::database),
                                  text("username", &ConnectionParams::username),
                                  text("profileId", &ConnectionParams::profileId),
                                  text("sshConfigId", &ConnectionParams::sshConfigId),
                                  Key{"ssl", Key::Flag, nullptr, nullptr, &ConnectionParams::ssl, 0},
                                  text("sslCaCert", &ConnectionParams::sslCaCert),
                                  text("sslClientCert", &ConnectionParams::sslClientCert),
                                  text("sslClientKey", &ConnectionParams::sslClientKey),
                                  number("timeout", &ConnectionParams::timeout, 30),
                                  text("schema", &ConnectionParams::schema)};
    return table;
}

ConnectionParams ConnectionsFile::fromJson(const QJsonObject &o)
{
    ConnectionParams p;
    p.otherKeys = o;
    p.otherKeys.remove(QStringLiteral("lastModified"));
    p.otherKeys.remove(QStringLiteral("password"));
    for (const Key &key : keys()) {
        p.otherKeys.remove(QLatin1String(key.name));
        switch (key.type) {
        case Key::Text:
            p.*key.text = jsonText(o, key.name);
            break;
        case Key::Number:
            p.*key.number = jsonInt(o, key.name, key.fallback);
            break;
        case Key::Flag: {
            const QJsonValue v = o.value(QLatin1String(key.name));
            p.*key.flag = v.isBool() && v.toBool();
            break;
        }
        }
    }
    return p;
}

ConnectionParams ConnectionsFile::fromMap(const QVariantMap &map)
{
    ConnectionParams p;
    for (const Key &key : keys()) {
        const QVariant v = map.value(QLatin1String(key.name));
        switch (key.type) {
        case Key::Text:
            p.*key.text = v.toString();
            break;
        case Key::Number:
            p.*key.number = map.contains(QLatin1String(key.name)) ? v.toInt() : key.fallback;
            break;
        case Key::Flag:
            p.*key.flag = v.toBool();
            break;
        }
    }
    return p;
}

QVariantMap ConnectionsFile::toMap(const ConnectionParams &p)
{
    QVariantMap map;
    for (const Key &key : keys()) {
        const QString name = QLatin1String(key.name);
        switch (key.type) {
        case Key::Text:
            map.insert(name, p.*key.text);
            break;
        case Key::Number:
            map.insert(name, p.*key.number);
            break;
        case Key::Flag:
            map.insert(name, p.*key.flag);
            break;
        }
    }
    return map;
}

namespace {
QJsonObject toJson(const ConnectionParams &p, bool withLastModified)
{
    QJsonObject o = p.otherKeys;
    o.remove(QStringLiteral("password"));
    o.remove(QStringLiteral("lastModified"));
    const QVariantMap known = ConnectionsFile::toMap(p);
    for (auto it = known.cbegin(); it != known.cend(); ++it)
        o.insert(it.key(), QJsonValue::fromVariant(it.value()));
    if (withLastModified) {
        o.insert(QStringLiteral("lastModified"),
                 p.lastModified.isValid() ? p.lastModified.toString(Qt::ISODate) : QString());
    }
    return o;
}
} // namespace

QByteArray ConnectionsFile::document(const QList<ConnectionParams> &list, bool withLastModified,
                                     const QJsonObject &otherKeys)
{
    QJsonArray records;
    for (const ConnectionParams &p : list)
        records.append(toJson(p, withLastModified));
    QJsonObject root = otherKeys;
    if (!root.contains(QStringLiteral("version")))
        root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("connections"), records);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString ConnectionsFile::unknownVersion(const QJsonObject &otherKeys)
{
    const QJsonValue version = otherKeys.value(QStringLiteral("version"));
    if (version.isUndefined() || (version.isDouble() && version.toDouble() == 1))
        return QString();
    if (version.isDouble())
        return QString::number(version.toDouble(), 'g', 17);
    return QString::fromUtf8(QJsonDocument(QJsonArray{version}).toJson(QJsonDocument::Compact).chopped(1).mid(1));
}

namespace {
// Why one stored value cannot be read as written, or empty: absent is fine.
QString valueFault(const QJsonValue &v, const char *key, ConnectionsFile::Key::Type type)
{
    if (v.isUndefined())
        return QString();
    switch (type) {
    case ConnectionsFile::Key::Text:
        if (!v.isString())
            return QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key));
        break;
    case ConnectionsFile::Key::Number:
        if (!v.isDouble())
            return QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key));
        // 1.5 or 1e10 would read as the default and be saved so.
        if (!isWholeInt(v))
            return QStringLiteral("\"%1\" is not a whole number").arg(QLatin1String(key));
        break;
    case ConnectionsFile::Key::Flag:
        if (!v.isBool())
            return QStringLiteral("\"%1\" is not true or false").arg(QLatin1String(key));
        break;
    }
    return QString();
}
} // namespace

QString ConnectionsFile::recordFault(const QJsonValue &value)
{
    if (!value.isObject())
        return QStringLiteral("not an object");
    const QJsonObject o = value.toObject();
    const QJsonValue name = o.value(QLatin1String("name"));
    if (!name.isString() || name.toString().isEmpty())
        return QStringLiteral("no name");
    // By type (the texts and lastModified, then the numbers, then the flag):
    // a record with several faults is named by the same first one as ever.
    for (const Key::Type type : {Key::Text, Key::Number, Key::Flag}) {
        for (const Key &key : keys()) {
            if (key.type != type || key.text == &ConnectionParams::name)
                continue;
            const QString fault = valueFault(o.value(QLatin1String(key.name)), key.name, type);
            if (!fault.isEmpty())
                return fault;
        }
        if (type == Key::Text) {
            const QString fault = valueFault(o.value(QLatin1String("lastModified")), "lastModified", Key::Text);
            if (!fault.isEmpty())
                return fault;
        }
    }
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
        out.otherKeys = doc.object();
        out.otherKeys.remove(QStringLiteral("connections"));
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
