#include "connectionsfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QUuid>

#include <limits>
#include <optional>

namespace {
// A JSON number that an int holds exactly.
bool isWholeInt(const QJsonValue &v)
{
    const double d = v.toDouble();
    return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() && double(int(d)) == d;
}

// The spans of a JSON text that the parser has already read whole: where each
// member of an object and each element of an array stands, so that a value
// this version does not know is written back as it was read.
struct Member
{
    QString key;
    qsizetype begin;
    qsizetype end;
};

qsizetype skipBlank(const QByteArray &t, qsizetype i)
{
    while (i < t.size() && (t.at(i) == ' ' || t.at(i) == '\t' || t.at(i) == '\n' || t.at(i) == '\r'))
        ++i;
    return i;
}

qsizetype skipString(const QByteArray &t, qsizetype i)
{
    for (++i; i < t.size(); ++i) {
        if (t.at(i) == '\\')
            ++i;
        else if (t.at(i) == '"')
            return i + 1;
    }
    return t.size();
}

qsizetype skipValue(const QByteArray &t, qsizetype i)
{
    i = skipBlank(t, i);
    if (i >= t.size())
        return i;
    const char first = t.at(i);
    if (first == '"')
        return skipString(t, i);
    if (first == '{' || first == '[') {
        int depth = 0;
        while (i < t.size()) {
            const char c = t.at(i);
            if (c == '"') {
                i = skipString(t, i);
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return i + 1;
            ++i;
        }
        return i;
    }
    while (i < t.size() && !QByteArrayView(",}] \t\r\n").contains(t.at(i)))
        ++i;
    return i;
}

// The members of the object at `i`, or none when no object starts there.
QList<Member> membersAt(const QByteArray &t, qsizetype i)
{
    QList<Member> out;
    i = skipBlank(t, i);
    if (i >= t.size() || t.at(i) != '{')
        return out;
    for (++i;;) {
        i = skipBlank(t, i);
        if (i < t.size() && t.at(i) == ',')
            i = skipBlank(t, i + 1);
        if (i >= t.size() || t.at(i) != '"')
            return out;
        const qsizetype keyEnd = skipString(t, i);
        const QString key =
            QJsonDocument::fromJson('[' + t.mid(i, keyEnd - i) + ']').array().at(0).toString();
        i = skipBlank(t, keyEnd);
        if (i < t.size() && t.at(i) == ':')
            i = skipBlank(t, i + 1);
        const qsizetype end = skipValue(t, i);
        out.append({key, i, end});
        i = end;
    }
}

// Where each element of the array at `i` begins.
QList<qsizetype> elementsAt(const QByteArray &t, qsizetype i)
{
    QList<qsizetype> out;
    i = skipBlank(t, i);
    if (i >= t.size() || t.at(i) != '[')
        return out;
    for (++i;;) {
        i = skipBlank(t, i);
        if (i < t.size() && t.at(i) == ',')
            i = skipBlank(t, i + 1);
        if (i >= t.size() || t.at(i) == ']')
            return out;
        out.append(i);
        i = skipValue(t, i);
    }
}

// The text of those `members` that `keys` holds.
QHash<QString, QByteArray> textOf(const QByteArray &t, const QList<Member> &members, const QJsonObject &keys)
{
    QHash<QString, QByteArray> out;
    for (const Member &m : members) {
        if (keys.contains(m.key))
            out.insert(m.key, t.mid(m.begin, m.end - m.begin));
    }
    return out;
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

namespace {
// A record's members, read in one pass over the object: the stored keys' values
// by their place in the table (undefined when absent), lastModified, and the
// keys this version does not know (never a password). Each lookup by name
// walked the object again, some thirty times a record.
struct Fields
{
    QList<QJsonValue> known;
    QJsonValue lastModified{QJsonValue::Undefined};
    QJsonObject others;
};

Fields fieldsOf(const QJsonObject &o)
{
    const QList<ConnectionsFile::Key> &table = ConnectionsFile::keys();
    Fields f;
    f.known.fill(QJsonValue(QJsonValue::Undefined), table.size());
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const QString name = it.key();
        if (name == QLatin1String("lastModified")) {
            f.lastModified = it.value();
            continue;
        }
        if (name == QLatin1String("password"))
            continue;
        qsizetype place = 0;
        while (place < table.size() && name != QLatin1String(table.at(place).name))
            ++place;
        if (place < table.size())
            f.known[place] = it.value();
        else
            f.others.insert(name, it.value());
    }
    return f;
}

ConnectionParams paramsOf(const Fields &f)
{
    const QList<ConnectionsFile::Key> &table = ConnectionsFile::keys();
    ConnectionParams p;
    p.otherKeys = f.others;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const ConnectionsFile::Key &key = table.at(i);
        const QJsonValue &v = f.known.at(i);
        switch (key.type) {
        case ConnectionsFile::Key::Text:
            p.*key.text = v.isString() ? v.toString() : QString();
            break;
        case ConnectionsFile::Key::Number:
            p.*key.number = v.isDouble() ? v.toInt(key.fallback) : key.fallback;
            break;
        case ConnectionsFile::Key::Flag:
            p.*key.flag = v.isBool() && v.toBool();
            break;
        }
    }
    return p;
}
} // namespace

ConnectionParams ConnectionsFile::fromJson(const QJsonObject &o)
{
    return paramsOf(fieldsOf(o));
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
// Values written as given texts: each stands in the object as a string no
// other value can hold until the document's text replaces it.
struct Verbatim
{
    QByteArray tag = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QList<QByteArray> texts;

    QJsonValue hold(const QByteArray &text)
    {
        texts.append(text);
        return QString::fromLatin1("\x01" + tag + ':' + QByteArray::number(texts.size() - 1));
    }

    // Qt's writer spells the leading U+0001 as \u0001.
    QByteArray put(QByteArray document) const
    {
        for (qsizetype n = texts.size() - 1; n >= 0; --n)
            document.replace("\"\\u0001" + tag + ':' + QByteArray::number(n) + '"', texts.at(n));
        return document;
    }
};

void putOthers(QJsonObject &o, const QJsonObject &others, const QHash<QString, QByteArray> &text, Verbatim &verbatim)
{
    for (auto it = others.begin(); it != others.end(); ++it) {
        const auto written = text.constFind(it.key());
        o.insert(it.key(), written == text.cend() ? it.value() : verbatim.hold(*written));
    }
}

QJsonObject toJson(const ConnectionParams &p, bool withLastModified, Verbatim &verbatim)
{
    QJsonObject others = p.otherKeys;
    others.remove(QStringLiteral("password"));
    if (!withLastModified || p.lastModified.isValid())
        others.remove(QStringLiteral("lastModified"));
    QJsonObject o;
    putOthers(o, others, p.otherText, verbatim);
    const QVariantMap known = ConnectionsFile::toMap(p);
    for (auto it = known.cbegin(); it != known.cend(); ++it)
        o.insert(it.key(), QJsonValue::fromVariant(it.value()));
    if (withLastModified && p.lastModified.isValid())
        o.insert(QStringLiteral("lastModified"), p.lastModified.toString(Qt::ISODate));
    return o;
}
} // namespace

QByteArray ConnectionsFile::document(const QList<ConnectionParams> &list, bool withLastModified,
                                     const QJsonObject &otherKeys, const QHash<QString, QByteArray> &otherText)
{
    Verbatim verbatim;
    QJsonArray records;
    for (const ConnectionParams &p : list)
        records.append(toJson(p, withLastModified, verbatim));
    QJsonObject root;
    putOthers(root, otherKeys, otherText, verbatim);
    if (!root.contains(QStringLiteral("version")))
        root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("connections"), records);
    return verbatim.put(QJsonDocument(root).toJson(QJsonDocument::Indented));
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

namespace {
// Why the record of these fields cannot be read as written, or empty.
QString faultOf(const Fields &f)
{
    const QList<ConnectionsFile::Key> &table = ConnectionsFile::keys();
    qsizetype namePlace = 0;
    while (table.at(namePlace).text != &ConnectionParams::name)
        ++namePlace;
    const QJsonValue &name = f.known.at(namePlace);
    if (!name.isString() || name.toString().isEmpty())
        return QStringLiteral("no name");
    // By type (the texts and lastModified, then the numbers, then the flag):
    // a record with several faults is named by the same first one as ever.
    using Key = ConnectionsFile::Key;
    for (const Key::Type type : {Key::Text, Key::Number, Key::Flag}) {
        for (qsizetype i = 0; i < table.size(); ++i) {
            if (table.at(i).type != type || i == namePlace)
                continue;
            const QString fault = valueFault(f.known.at(i), table.at(i).name, type);
            if (!fault.isEmpty())
                return fault;
        }
        if (type == Key::Text) {
            const QString fault = valueFault(f.lastModified, "lastModified", Key::Text);
            if (!fault.isEmpty())
                return fault;
        }
    }
    return QString();
}
} // namespace

QString ConnectionsFile::recordFault(const QJsonValue &value)
{
    if (!value.isObject())
        return QStringLiteral("not an object");
    return faultOf(fieldsOf(value.toObject()));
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
        // The text is walked once for the document's members, and once more
        // for where each record starts only when a record needs its text.
        const QList<Member> members = membersAt(content, skipBlank(content, 0));
        out.otherText = textOf(content, members, out.otherKeys);
        qsizetype listAt = -1;
        for (const Member &m : members) {
            if (m.key == QLatin1String("connections"))
                listAt = m.begin;
        }
        std::optional<QList<qsizetype>> starts;
        const QJsonArray list = records.toArray();
        out.connections.reserve(list.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QJsonValue value = list.at(i);
            const Fields fields = fieldsOf(value.toObject());
            const QString fault = value.isObject() ? faultOf(fields) : QStringLiteral("not an object");
            if (!fault.isEmpty() && out.unreadable++ == 0)
                out.reason = QStringLiteral("record %1: %2").arg(i + 1).arg(fault);
            ConnectionParams p = paramsOf(fields);
            if (p.name.isEmpty())
                continue;
            const QJsonValue &stamp = fields.lastModified;
            if (stamp.isString())
                p.lastModified = QDateTime::fromString(stamp.toString(), Qt::ISODate);
            // A value that is no date-time ("", or a newer version's form)
            // goes back as it came.
            if (!p.lastModified.isValid() && !stamp.isUndefined())
                p.otherKeys.insert(QStringLiteral("lastModified"), stamp);
            // Only a record with keys this version does not know has text to
            // keep; walking every record's members would cost a thousand
            // saved connections several milliseconds at each start.
            if (!p.otherKeys.isEmpty() && listAt >= 0) {
                if (!starts)
                    starts = elementsAt(content, listAt);
                if (i < starts->size())
                    p.otherText = textOf(content, membersAt(content, starts->at(i)), p.otherKeys);
            }
            out.connections.append(p);
        }
    }
    return out;
}
