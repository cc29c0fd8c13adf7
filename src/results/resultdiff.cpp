#include "resultdiff.h"

#include <QHash>

#include <vector>

namespace {

const QString kNullKey = QStringLiteral("\u0001n");
const QString kNullText = QStringLiteral("(null)");

QString diffText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("\\x") + QString::fromLatin1(value.toByteArray().toHex());
    return value.toString();
}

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

// A current row's cells in their diff texts, converted once for its key,
// its comparison and its entry in the report.
struct RowCells
{
    QStringList texts; // "(null)" for a null cell
    std::vector<bool> nulls;

    RowCells(const QVariantList &row, qsizetype columns)
        : texts(::texts(row, columns))
        , nulls(size_t(columns))
    {
        for (qsizetype c = 0; c < columns; ++c)
            nulls[size_t(c)] = ResultDiff::isNullCell(cellAt(row, c));
    }

    void appendKey(QString &out, qsizetype c) const
    {
        if (nulls[size_t(c)]) {
            out += kNullKey;
            return;
        }
        out += QChar(1);
        out += QLatin1Char('v');
        out += texts.at(c);
    }
    QString rowKey() const
    {
        QString key;
        key.reserve(texts.size() * 12);
        for (qsizetype c = 0; c < texts.size(); ++c) {
            appendKey(key, c);
            key += QChar(0x1F);
        }
        return key;
    }
    QString cellKey(qsizetype c) const
    {
        QString key;
        appendKey(key, c);
        return key;
    }
    // The cell equals the baseline's value by diffCellKey.
    bool sameAs(qsizetype c, const QVariant &base) const
    {
        const bool baseNull = ResultDiff::isNullCell(base);
        if (nulls[size_t(c)] || baseNull)
            return nulls[size_t(c)] == baseNull;
        if (base.typeId() == QMetaType::QString)
            return *static_cast<const QString *>(base.constData()) == texts.at(c);
        return diffText(base) == texts.at(c);
    }
};

} // namespace

bool ResultDiff::isNullCell(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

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
            const RowCells cells(row, columns);
            auto it = remaining.find(cells.rowKey());
            const bool matched = it != remaining.end() && it.value() > 0;
            if (matched) {
                --it.value();
                ++same;
            } else {
                ++added;
            }
            rows << QVariantMap{{status, matched ? sameText : addedText}, {cellsKey, cells.texts}};
        }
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

    // Keyed: the first baseline row of each key is the one compared; a
    // baseline row, once matched, is marked by its position.
    QHash<QString, qsizetype> index;
    index.reserve(baseline.size());
    std::vector<qsizetype> order;
    order.reserve(size_t(baseline.size()));
    for (qsizetype i = 0; i < baseline.size(); ++i) {
        const QString key = diffCellKey(cellAt(baseline.at(i), keyColumn));
        if (index.contains(key))
            continue;
        index.insert(key, i);
        order.push_back(i);
    }
    std::vector<bool> matched(size_t(baseline.size()), false);
    for (const QVariantList &row : currentRows) {
        const RowCells cells(row, columns);
        const QString &keyShown = cells.texts.at(keyColumn);
        const auto it = index.constFind(cells.cellKey(keyColumn));
        if (it == index.cend() || matched[size_t(it.value())]) {
            ++added;
            rows << QVariantMap{{status, addedText}, {keyKey, keyShown}, {cellsKey, cells.texts}};
            continue;
        }
        matched[size_t(it.value())] = true;
        const QVariantList &before = baseline.at(it.value());
        QVariantList changedCols;
        for (qsizetype c = 0; c < columns; ++c) {
            if (c != keyColumn && !cells.sameAs(c, cellAt(before, c)))
                changedCols << int(c);
        }
        if (changedCols.isEmpty()) {
            ++same;
            rows << QVariantMap{{status, sameText}, {keyKey, keyShown}, {cellsKey, cells.texts}};
        } else {
            ++changed;
            rows << QVariantMap{{status, changedText}, {keyKey, keyShown}, {cellsKey, cells.texts},
                                {beforeKey, texts(before, columns)}, {QStringLiteral("changedCols"), changedCols}};
        }
    }
    for (const qsizetype i : order) {
        if (matched[size_t(i)])
            continue;
        ++removed;
        const QVariantList &before = baseline.at(i);
        rows << QVariantMap{{status, removedText}, {keyKey, keyText(cellAt(before, keyColumn))},
                            {beforeKey, texts(before, columns)}};
    }
    return finish(true, rows);
}
