// libFuzzer target of the explain-plan converters (ExplainPlan).
//
// The first byte of an input picks the converter:
//   0  buildPostgres: the rest is the JSON answer (the second byte says
//      whether it was analysed);
//   1  buildSqlite: every three bytes are a row (id, parent and a detail
//      from a list, ids kept small so that they repeat, loop and miss);
//   2  buildMysql: the second byte picks the columns, then every five bytes
//      are a row of values from a list.
// Checked beside a plain reference walk: PostgreSQL keeps the answer as its
// text, has one node per plan object, no negative share, hot nodes exactly
// where the largest share is, and warnings in pre-order, the same as the
// step-by-step functions give; SQLite has every reachable id once and no
// other, every row's line and one warning per full scan; MySQL one node and
// its warnings per row. A broken property aborts with the input's text.
#include "explainplan.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *property, const QString &what)
{
    std::fprintf(stderr, "broken: %s\ninput: %s\n", property, what.toUtf8().constData());
    std::abort();
}

QVariantList children(const QVariantMap &node)
{
    return node.value(QStringLiteral("children")).toList();
}

// Every node in pre-order.
void walk(const QVariantMap &node, QList<QVariantMap> &out)
{
    out << node;
    for (const QVariant &child : children(node))
        walk(child.toMap(), out);
}

int planObjects(const QJsonObject &plan)
{
    int count = 1;
    for (const QJsonValue &child : plan.value(QLatin1String("Plans")).toArray())
        count += planObjects(child.toObject());
    return count;
}

void checkNodeShape(const QVariantMap &node, const QString &what)
{
    for (const char *key : {"label", "detail", "metrics", "children", "hot"}) {
        if (!node.contains(QLatin1String(key)))
            fail("every node has its members", what);
    }
    if (node.value(QStringLiteral("hot")).typeId() != QMetaType::Bool)
        fail("hot is a truth value", what);
}

void checkPostgres(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    const bool analyzed = bytes.at(0) & 1;
    const QString text = QString::fromUtf8(bytes.mid(1));
    const QVariantMap result = ExplainPlan::buildPostgres(text, analyzed);
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    const bool parses = document.isArray() && !document.array().isEmpty();
    if (result.value(QStringLiteral("success")).toBool() != parses)
        fail("a plan is made exactly from a non-empty JSON array", text);
    if (!parses)
        return;
    if (result.value(QStringLiteral("text")).toString() != text || result.value(QStringLiteral("analyzed")).toBool() != analyzed)
        fail("the answer is kept as given", text);

    const QJsonObject plan = document.array().first().toObject().value(QLatin1String("Plan")).toObject();
    QList<QVariantMap> nodes;
    walk(result.value(QStringLiteral("root")).toMap(), nodes);
    if (nodes.size() != planObjects(plan))
        fail("one node per plan object", text);

    double maxSelf = 0;
    QStringList expected;
    for (const QVariantMap &node : nodes) {
        checkNodeShape(node, text);
        const double self = node.value(QStringLiteral("self")).toDouble();
        if (!(self >= 0))
            fail("no negative or undefined share", text);
        maxSelf = std::max(maxSelf, self);
        const QString label = node.value(QStringLiteral("label")).toString();
        const double est = node.value(QStringLiteral("estRows")).toDouble();
        const double act = node.value(QStringLiteral("actRows")).toDouble();
        if (label.contains(QLatin1String("Seq Scan")))
            expected << QStringLiteral("seq");
        if (act >= 0 && est > 0 && (act > 10 * est || est > 10 * act))
            expected << QStringLiteral("estimate");
    }
    int hot = 0;
    for (const QVariantMap &node : nodes) {
        const bool isHot = node.value(QStringLiteral("hot")).toBool();
        hot += isHot;
        if (isHot != (maxSelf > 0 && node.value(QStringLiteral("self")).toDouble() >= maxSelf - 0.000001))
            fail("hot where the largest share is", text);
    }
    if ((hot > 0) != (maxSelf > 0))
        fail("a plan with a positive share has a hot node", text);

    const QStringList warnings = result.value(QStringLiteral("warnings")).toStringList();
    if (warnings.size() != expected.size())
        fail("one warning per sequential scan and per estimate off", text);
    for (qsizetype i = 0; i < warnings.size(); ++i) {
        const bool seq = warnings.at(i).startsWith(QLatin1String("Sequential scan"));
        if (seq != (expected.at(i) == QLatin1String("seq")))
            fail("warnings in pre-order", text);
    }

    // The step-by-step functions give the same tree and warnings.
    QVariantMap node = ExplainPlan::postgresPlanNode(plan);
    QStringList stepWarnings;
    ExplainPlan::postgresPlanWarnings(node, ExplainPlan::postgresMaxSelf(node), stepWarnings);
    // (Compared as JSON, where an undefined number reads null on both sides.)
    const auto json = [](const QVariantMap &map) { return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(); };
    if (json(node) != json(result.value(QStringLiteral("root")).toMap()) || stepWarnings != warnings)
        fail("the step-by-step functions agree", text);
}

const char *const kSqliteDetails[] = {
    "SCAN t", "SCAN t USING INDEX i", "SCAN t USING COVERING INDEX c", "SEARCH t USING INDEX i (a=?)",
    "USE TEMP B-TREE FOR ORDER BY", "COMPOUND QUERY", "", "SCAN", "MULTI-INDEX OR", "SCAN t\nSCAN u"};

void checkSqlite(const QByteArray &bytes)
{
    QList<QVariantList> rows;
    for (qsizetype i = 0; i + 2 < bytes.size(); i += 3) {
        const auto b = [&](int k) { return quint8(bytes.at(i + k)); };
        // Small ids repeat; the top bit makes one far away (and negative),
        // and a far parent is made from the first byte, so that it can name
        // a far id.
        const qint64 id = (b(0) & 0x80) ? -(qint64(b(0)) << 40) : b(0) % 9;
        const qint64 parent = (b(1) & 0x80) ? -(qint64(b(0)) << 40) : b(1) % 9;
        const char *detail = kSqliteDetails[b(2) % (sizeof kSqliteDetails / sizeof *kSqliteDetails)];
        rows << QVariantList{id, parent, 0, QString::fromLatin1(detail)};
    }
    const QVariantMap result = ExplainPlan::buildSqlite(rows);
    const QString what = QString::fromLatin1(bytes.toHex());
    if (!result.value(QStringLiteral("success")).toBool())
        fail("a SQLite plan is always made", what);

    // The reference: each id once (its last row's parent, its first place),
    // reached from the top level (parent 0) through parents; id 0 holds none.
    QList<qint64> order;
    QHash<qint64, qint64> parentOf;
    QStringList lines;
    int fullScans = 0;
    for (const QVariantList &row : rows) {
        const qint64 id = row.at(0).toLongLong();
        if (!parentOf.contains(id))
            order << id;
        parentOf.insert(id, row.at(1).toLongLong());
        const QString detail = row.at(3).toString();
        lines << detail;
        fullScans += detail.startsWith(QLatin1String("SCAN")) && !detail.contains(QLatin1String("USING INDEX"))
            && !detail.contains(QLatin1String("USING COVERING INDEX"));
    }
    QSet<qint64> reached;
    QList<qint64> queue;
    for (qint64 id : order) {
        if (parentOf.value(id) == 0) {
            reached.insert(id);
            queue << id;
        }
    }
    for (qsizetype k = 0; k < queue.size(); ++k) {
        if (queue.at(k) == 0)
            continue;
        for (qint64 id : order) {
            if (parentOf.value(id) == queue.at(k) && !reached.contains(id)) {
                reached.insert(id);
                queue << id;
            }
        }
    }

    QList<QVariantMap> nodes;
    walk(result.value(QStringLiteral("root")).toMap(), nodes);
    for (const QVariantMap &node : nodes)
        checkNodeShape(node, what);
    if (nodes.size() - 1 != reached.size())
        fail("every reachable id once, and no other", what);
    if (result.value(QStringLiteral("text")).toString() != lines.join(QLatin1Char('\n')).trimmed())
        fail("every row's line in the text", what);
    if (result.value(QStringLiteral("warnings")).toStringList().size() != fullScans)
        fail("one warning per full scan", what);
}

const char *const kMysqlColumns[] = {"id", "table", "TYPE", "key", "rows", "Extra"};
const char *const kMysqlValues[] = {"ALL", "ref", "t", "", "Using filesort", "Using temporary", "10", "PRIMARY", "all"};

void checkMysql(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    QStringList columns;
    for (int c = 0; c < 6; ++c) {
        if (quint8(bytes.at(0)) & (1 << c))
            columns << QString::fromLatin1(kMysqlColumns[c]);
    }
    QList<QVariantList> rows;
    int expectedWarnings = 0;
    const int typeAt = columns.indexOf(QStringLiteral("TYPE"));
    const int extraAt = columns.indexOf(QStringLiteral("Extra"));
    for (qsizetype i = 1; i + 4 < bytes.size(); i += 5) {
        QVariantList row;
        for (int k = 0; k < 5; ++k) {
            const quint8 b = quint8(bytes.at(i + k));
            row << (b == 0xff ? QVariant() : QVariant(QString::fromLatin1(kMysqlValues[b % 9])));
        }
        const QString type = typeAt >= 0 ? row.value(typeAt).toString() : QString();
        const QString extra = extraAt >= 0 ? row.value(extraAt).toString() : QString();
        expectedWarnings += type.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
        expectedWarnings += extra.contains(QLatin1String("filesort"), Qt::CaseInsensitive)
            || extra.contains(QLatin1String("temporary"), Qt::CaseInsensitive);
        rows << row;
    }
    const QVariantMap result = ExplainPlan::buildMysql(columns, rows);
    const QString what = QString::fromLatin1(bytes.toHex());
    const QVariantMap root = result.value(QStringLiteral("root")).toMap();
    if (!result.value(QStringLiteral("success")).toBool() || children(root).size() != rows.size())
        fail("one node per row", what);
    for (const QVariant &child : children(root))
        checkNodeShape(child.toMap(), what);
    if (result.value(QStringLiteral("warnings")).toStringList().size() != expectedWarnings)
        fail("one warning per full scan and per sort or temporary table", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        checkPostgres(rest);
        break;
    case 1:
        checkSqlite(rest);
        break;
    default:
        checkMysql(rest);
        break;
    }
    return 0;
}
