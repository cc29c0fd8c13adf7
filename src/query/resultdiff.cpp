/*
 * Compares baseline rows with current rows and reports which were added, removed, changed or left
 * the same. Cells are reduced to text keys that mark NULL apart from text, so two values count as
 * equal when their texts agree, whatever their types. diffValue turns a cell into a form with the
 * same key, so a baseline made of such values matches the values it came from. compare pairs rows
 * either whole, as a multiset, or by one key column, and then checks paired rows cell by cell.
 */
#include "resultdiff.h"

#include <QHash>
#include <QSet>

namespace {

// Keys of other values have v after the same control character, so this one equals neither the key
// of an empty text nor that of the text (null).
const QString kNullKey = QStringLiteral("\u0001n");
const QString kNullText = QStringLiteral("(null)");

// Bytes are written as hex because toString would decode them as text, where different invalid
// sequences can end up alike. The bytes 01 AB give \x01ab.
QString diffText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("\\x") + QString::fromLatin1(value.toByteArray().toHex());
    return value.toString();
}

// Returns a reference to avoid a copy, so it holds only while the row lives unmodified. A row
// shorter than the column list yields the invalid variant, which counts as NULL and is static so
// that it outlives the call.
const QVariant &cellAt(const QVariantList &row, qsizetype column)
{
    static const QVariant missing;
    return column < row.size() ? row.at(column) : missing;
}

// Appends the cell's diffCellKey.
void appendCellKey(QString &out, const QVariant &value)
{
    if (ResultDiff::isNullCell(value)) {
        out += kNullKey;
        return;
    }
    out += QChar(1);
    out += QLatin1Char('v');
    if (value.typeId() == QMetaType::QString)
        out += *static_cast<const QString *>(value.constData());
    else
        out += diffText(value);
}

// Uses exactly the given number of columns: a short row gets the NULL key for each missing cell,
// and cells past the last column are ignored.
QString rowKey(const QVariantList &row, qsizetype columns)
{
    QString key;
    key.reserve(columns * 12);
    for (qsizetype c = 0; c < columns; ++c) {
        appendCellKey(key, cellAt(row, c));
        key += QChar(0x1F);
    }
    return key;
}

// diffCellKey(a) == diffCellKey(b), without building the keys where the
// values are texts.
bool sameCell(const QVariant &a, const QVariant &b)
{
    // NULL equals only NULL, so an empty text against NULL is a difference.
    const bool aNull = ResultDiff::isNullCell(a), bNull = ResultDiff::isNullCell(b);
    if (aNull || bNull)
        return aNull == bNull;
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(a.constData()) == *static_cast<const QString *>(b.constData());
    return diffText(a) == diffText(b);
}

QStringList texts(const QVariantList &row, qsizetype columns)
{
    QStringList out;
    out.reserve(columns);
    for (qsizetype c = 0; c < columns; ++c) {
        const QVariant &v = cellAt(row, c);
        if (ResultDiff::isNullCell(v))
            out << kNullText;
        else if (v.typeId() == QMetaType::QString)
            out << *static_cast<const QString *>(v.constData());
        else
            out << diffText(v);
    }
    return out;
}

QString keyText(const QVariant &value)
{
    return ResultDiff::isNullCell(value) ? kNullText : diffText(value);
}

} // namespace

bool ResultDiff::isNullCell(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// A NULL becomes a nullptr variant, which isNullCell recognises again. Other values become their
// text, so the number 5 and the text 5 share a key.
QVariant ResultDiff::diffValue(const QVariant &value)
{
    if (isNullCell(value))
        return QVariant::fromValue(nullptr);
    if (value.typeId() == QMetaType::QString)
        return value;
    return diffText(value);
}

QString ResultDiff::diffCellKey(const QVariant &value)
{
    QString key;
    appendCellKey(key, value);
    return key;
}

QStringList ResultDiff::diffCellTexts(const QVariantList &row)
{
    return texts(row, row.size());
}

QVariantMap ResultDiff::compare(const QStringList &baselineColumns, const QVariantList &baselineRows,
                                const QStringList &currentColumns, const QList<QVariantList> &currentRows,
                                int keyColumn)
{
    QVariantMap report{{QStringLiteral("columns"), currentColumns}, {QStringLiteral("keyColumn"), keyColumn}};
    int added = 0, removed = 0, changed = 0, same = 0;
    // Reads the counters by reference, so it must be called after the counting. A column mismatch
    // alone sets differs, although the four counts are then zero.
    auto finish = [&](bool columnsMatch, QVariantList rows) {
        report.insert(QStringLiteral("columnsMatch"), columnsMatch);
        report.insert(QStringLiteral("summary"), QVariantMap{{QStringLiteral("added"), added},
                                                             {QStringLiteral("removed"), removed},
                                                             {QStringLiteral("changed"), changed},
                                                             {QStringLiteral("same"), same}});
        report.insert(QStringLiteral("differs"), !columnsMatch || added > 0 || removed > 0 || changed > 0);
        report.insert(QStringLiteral("rows"), rows);
        return report;
    };
    // Names and order must both agree, since cells are paired by position below.
    if (baselineColumns != currentColumns)
        return finish(false, {});

    const qsizetype columns = currentColumns.size();
    QList<QVariantList> baseline;
    baseline.reserve(baselineRows.size());
    for (const QVariant &row : baselineRows)
        baseline << row.toList();

    const QString status = QStringLiteral("status");
    const QString cellsKey = QStringLiteral("cells");
    const QString beforeKey = QStringLiteral("before");
    const QString keyKey = QStringLiteral("key");
    const QString addedText = QStringLiteral("added"), removedText = QStringLiteral("removed"),
                  changedText = QStringLiteral("changed"), sameText = QStringLiteral("same");
    QVariantList rows;
    rows.reserve(currentRows.size() + baseline.size() / 16);

    // Without a usable key column, such as -1, the hash holds how many copies of each baseline row
    // are still unmatched. Baseline A, A, B against current A, C gives one same, C added, and one
    // A and B removed. A row with one edited cell counts as one removed and one added, so changed
    // stays 0.
    if (keyColumn < 0 || keyColumn >= columns) {
        QHash<QString, int> remaining;
        remaining.reserve(baseline.size());
        QStringList baselineKeys;
        baselineKeys.reserve(baseline.size());
        for (const QVariantList &row : std::as_const(baseline)) {
            baselineKeys << rowKey(row, columns);
            ++remaining[baselineKeys.constLast()];
        }
        for (const QVariantList &row : currentRows) {
            auto it = remaining.find(rowKey(row, columns));
            const bool matched = it != remaining.end() && it.value() > 0;
            if (matched) {
                --it.value();
                ++same;
            } else {
                ++added;
            }
            rows << QVariantMap{{status, matched ? sameText : addedText}, {cellsKey, texts(row, columns)}};
        }
        // Walking the baseline list rather than the hash reports removed rows in baseline order.
        // Each report uses up one leftover copy, so matched copies are not reported.
        for (qsizetype i = 0; i < baseline.size(); ++i) {
            auto it = remaining.find(baselineKeys.at(i));
            if (it == remaining.end() || it.value() <= 0)
                continue;
            --it.value();
            ++removed;
            rows << QVariantMap{{status, removedText}, {beforeKey, texts(baseline.at(i), columns)}};
        }
        return finish(true, rows);
    }

    // Keyed: the first baseline row of each key is the one compared.
    QHash<QString, qsizetype> index;
    index.reserve(baseline.size());
    // Distinct keys in baseline order, because iterating the hash would list the removed rows in
    // an arbitrary order.
    QStringList order;
    for (qsizetype i = 0; i < baseline.size(); ++i) {
        const QString key = diffCellKey(cellAt(baseline.at(i), keyColumn));
        if (index.contains(key))
            continue;
        index.insert(key, i);
        order << key;
    }
    QSet<QString> matched;
    matched.reserve(qMin(index.size(), currentRows.size()));
    for (const QVariantList &row : currentRows) {
        const QString key = diffCellKey(cellAt(row, keyColumn));
        const auto it = index.constFind(key);
        // A baseline row can be matched once, so a second current row with the same key is
        // reported as added. NULL keys share one key and follow the same rule.
        if (it == index.cend() || matched.contains(key)) {
            ++added;
            rows << QVariantMap{{status, addedText}, {keyKey, keyText(cellAt(row, keyColumn))},
                                {cellsKey, texts(row, columns)}};
            continue;
        }
        matched.insert(key);
        const QVariantList &before = baseline.at(it.value());
        QVariantList changedCols;
        for (qsizetype c = 0; c < columns; ++c) {
            if (c != keyColumn && !sameCell(cellAt(row, c), cellAt(before, c)))
                changedCols << int(c);
        }
        if (changedCols.isEmpty()) {
            ++same;
            rows << QVariantMap{{status, sameText}, {keyKey, keyText(cellAt(row, keyColumn))},
                                {cellsKey, texts(row, columns)}};
        } else {
            ++changed;
            rows << QVariantMap{{status, changedText}, {keyKey, keyText(cellAt(row, keyColumn))},
                                {cellsKey, texts(row, columns)}, {beforeKey, texts(before, columns)},
                                {QStringLiteral("changedCols"), changedCols}};
        }
    }
    for (const QString &key : std::as_const(order)) {
        if (matched.contains(key))
            continue;
        ++removed;
        const QVariantList &before = baseline.at(index.value(key));
        rows << QVariantMap{{status, removedText}, {keyKey, keyText(cellAt(before, keyColumn))},
                            {beforeKey, texts(before, columns)}};
    }
    return finish(true, rows);
}
