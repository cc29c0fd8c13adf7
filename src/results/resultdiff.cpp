/*
 * Compares a stored baseline result with a current one and builds a map with counts, an overall
 * verdict and the lines to show. Cells are compared by their text form, with null kept apart from
 * every text. Rows are paired either as whole rows, matched one for one, or by the cell in a key
 * column. Both ways first fill a list of light line records that hold only row positions, with the
 * current rows in order and the removed baseline rows after them. Texts are written out last, and
 * only for the lines the cap lets through, so the counts cover all lines even when the list does
 * not.
 */
#include "resultdiff.h"

#include <QHash>

#include <vector>

namespace {

// Null gets the tail "n" and a value the tail "v" plus its text, so a null cell never shares a key
// with an empty string or with the literal text "(null)".
const QString kNullKey = QStringLiteral("\u0001n");
const QString kNullText = QStringLiteral("(null)");

// Bytes are written as hex, for example 0x0A 0xFF as \x0aff, because toString would decode them as
// text and could make different byte sequences read alike.
QString diffText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("\\x") + QString::fromLatin1(value.toByteArray().toHex());
    return value.toString();
}

// A row shorter than the columns asked for reads as if padded with nulls. The result is a
// reference, to the row's own cell or to the static empty value, so the row must outlive its use.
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

// Gives exactly `columns` entries whatever the row's length, so callers may index it with any
// valid column. Null and the text "(null)" look alike here; the comparison works on the cells
// themselves and still tells them apart.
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

// An invalid variant counts as null too, which is what makes the missing cells from cellAt compare
// equal to real nulls.
bool ResultDiff::isNullCell(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Reduces a cell to null or text. The result still compares equal to the cell it came from, since
// the comparison looks at nothing but nullness and diffText.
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

namespace {

// A cell's diff text without a copy where the cell holds a string: null
// cells give nullptr, others are converted into `scratch`.
const QString *cellText(const QVariant &value, QString &scratch)
{
    if (ResultDiff::isNullCell(value))
        return nullptr;
    if (value.typeId() == QMetaType::QString)
        return static_cast<const QString *>(value.constData());
    scratch = diffText(value);
    return &scratch;
}

// Hashes the same text that sameCell compares, so cells that are equal there hash alike: an
// integer 5 and a string "5" land in one class. Change both together, or equal cells will no
// longer find each other.
size_t cellHash(const QVariant &value)
{
    QString scratch;
    const QString *text = cellText(value, scratch);
    return text ? qHash(*text, 0x51ed27u) : size_t(0x9e3779b97f4a7c15ULL);
}

// Needs a scratch string for each side, as both pointers may refer to converted text at once. Two
// nulls are equal; a null and an empty string are not.
bool sameCell(const QVariant &a, const QVariant &b)
{
    QString scratchA, scratchB;
    const QString *ta = cellText(a, scratchA);
    const QString *tb = cellText(b, scratchB);
    if (!ta || !tb)
        return !ta && !tb;
    return *ta == *tb;
}

// Mixes the running hash into each step, so the order of the cells matters: (a, b) and (b, a)
// normally hash differently. Missing cells hash as null, in line with sameRow.
size_t rowHash(const QVariantList &row, qsizetype columns)
{
    size_t h = size_t(columns);
    for (qsizetype c = 0; c < columns; ++c)
        h ^= cellHash(cellAt(row, c)) + size_t(0x9e3779b97f4a7c15ULL) + (h << 6) + (h >> 2);
    return h;
}

bool sameRow(const QVariantList &a, const QVariantList &b, qsizetype columns)
{
    for (qsizetype c = 0; c < columns; ++c)
        if (!sameCell(cellAt(a, c), cellAt(b, c)))
            return false;
    return true;
}

// Rows, or a key cell, grouped by equality: a class per distinct value, found
// by its hash and confirmed cell by cell, so that equal hashes of unequal
// values never match. No text is kept per row.
class Classes
{
public:
    // Members are positions in the caller's list, which must keep its order while the classes are
    // in use. add does not look for an equal member; callers run find first and add only on -1.
    explicit Classes(qsizetype expected) { m_first.reserve(expected); }

    // The class whose first member equals `probe`, or -1.
    template<typename Same>
    qsizetype find(size_t hash, Same &&same) const
    {
        for (auto it = m_first.constFind(hash); it != m_first.cend() && it.key() == hash; ++it)
            if (same(it.value()))
                return it.value();
        return -1;
    }
    void add(size_t hash, qsizetype member) { m_first.insert(hash, member); }

private:
    QMultiHash<size_t, qsizetype> m_first;
};

// The values index statusText in compare, so the order of the two must agree.
enum class Status : quint8 { Same, Added, Changed, Removed };

// One line of the report before it is written out: the current row, or the
// baseline row it was compared with or that was removed.
struct Line
{
    Status status;
    qsizetype current; // -1 for a removed row
    qsizetype before; // -1 where there is none
};

} // namespace

QVariantMap ResultDiff::compare(const QStringList &baselineColumns, const QVariantList &baselineRows,
                                const QStringList &currentColumns, const QList<QVariantList> &currentRows,
                                int keyColumn, int cap)
{
    QVariantMap report{{QStringLiteral("columns"), currentColumns}, {QStringLiteral("keyColumn"), keyColumn}};
    int added = 0, removed = 0, changed = 0, same = 0;
    // Captures the counters by reference, so they are read when it is called: all zero on the
    // early return for unequal columns, final at the end.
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
    // Names and order must both agree. Otherwise no row is compared, and the report differs with
    // no rows and zero counts.
    if (baselineColumns != currentColumns)
        return finish(false, {});

    const qsizetype columns = currentColumns.size();
    QList<QVariantList> baseline;
    baseline.reserve(baselineRows.size());
    // An entry that cannot be converted to a list becomes an empty row, whose cells all read as
    // null.
    for (const QVariant &row : baselineRows)
        baseline << row.toList();
    // A key column out of range, such as -1, selects whole-row matching; it also guards the later
    // indexing by keyColumn.
    const bool keyed = keyColumn >= 0 && keyColumn < columns;

    std::vector<Line> lines;
    lines.reserve(size_t(currentRows.size()));
    if (!keyed) {
        // Whole rows, one for one: a class per distinct baseline row with the
        // count still unmatched; removed rows are the unmatched ones in
        // baseline order.
        Classes classes(baseline.size());
        // classOf maps each baseline row to the first row equal to it, and remaining is counted at
        // that first row only. For baseline A, B, A, classOf is 0, 1, 0 and remaining is 2, 1, 0.
        std::vector<qsizetype> classOf(size_t(baseline.size()));
        std::vector<int> remaining(size_t(baseline.size()), 0);
        for (qsizetype i = 0; i < baseline.size(); ++i) {
            const size_t hash = rowHash(baseline.at(i), columns);
            qsizetype found = classes.find(hash, [&](qsizetype first) { return sameRow(baseline.at(first), baseline.at(i), columns); });
            if (found < 0) {
                classes.add(hash, i);
                found = i;
            }
            classOf[size_t(i)] = found;
            ++remaining[size_t(found)];
        }
        for (qsizetype r = 0; r < currentRows.size(); ++r) {
            const QVariantList &row = currentRows.at(r);
            const qsizetype found = classes.find(rowHash(row, columns), [&](qsizetype first) { return sameRow(baseline.at(first), row, columns); });
            const bool matched = found >= 0 && remaining[size_t(found)] > 0;
            if (matched) {
                --remaining[size_t(found)];
                ++same;
            } else {
                ++added;
            }
            lines.push_back({matched ? Status::Same : Status::Added, r, -1});
        }
        // With baseline A, B, A and a single current A, one A is left over: row 0 takes it and is
        // listed as removed, row 1 follows, and row 2 finds the count at zero.
        for (qsizetype i = 0; i < baseline.size(); ++i) {
            int &left = remaining[size_t(classOf[size_t(i)])];
            if (left <= 0)
                continue;
            --left;
            ++removed;
            lines.push_back({Status::Removed, -1, i});
        }
    } else {
        // Keyed: the first baseline row of each key is the one compared; a
        // baseline row, once matched, is marked by its position.
        const auto keyHash = [keyColumn](const QVariantList &row) { return cellHash(cellAt(row, keyColumn)); };
        Classes index(baseline.size());
        std::vector<qsizetype> order;
        order.reserve(size_t(baseline.size()));
        for (qsizetype i = 0; i < baseline.size(); ++i) {
            const QVariant &key = cellAt(baseline.at(i), keyColumn);
            const size_t hash = keyHash(baseline.at(i));
            // Later baseline rows with a key already indexed enter neither index nor order, so
            // they are neither compared nor listed as removed.
            if (index.find(hash, [&](qsizetype first) { return sameCell(cellAt(baseline.at(first), keyColumn), key); }) >= 0)
                continue;
            index.add(hash, i);
            order.push_back(i);
        }
        std::vector<bool> matched(size_t(baseline.size()), false);
        for (qsizetype r = 0; r < currentRows.size(); ++r) {
            const QVariantList &row = currentRows.at(r);
            const QVariant &key = cellAt(row, keyColumn);
            const qsizetype found = index.find(keyHash(row), [&](qsizetype first) { return sameCell(cellAt(baseline.at(first), keyColumn), key); });
            // Each baseline row is matched at most once. If key 7 stands once in the baseline and
            // twice in the current rows, the first is compared and the second counts as added.
            if (found < 0 || matched[size_t(found)]) {
                ++added;
                lines.push_back({Status::Added, r, -1});
                continue;
            }
            matched[size_t(found)] = true;
            const QVariantList &before = baseline.at(found);
            bool differs = false;
            // Stops at the first difference, which is enough for the status; the full list of
            // changed columns is worked out below for listed lines only.
            for (qsizetype c = 0; c < columns && !differs; ++c)
                differs = c != keyColumn && !sameCell(cellAt(row, c), cellAt(before, c));
            if (differs) {
                ++changed;
                lines.push_back({Status::Changed, r, found});
            } else {
                ++same;
                lines.push_back({Status::Same, r, found});
            }
        }
        // Walks order rather than the hash, which has no order of its own, so removed rows come
        // out in baseline order.
        for (const qsizetype i : order) {
            if (matched[size_t(i)])
                continue;
            ++removed;
            lines.push_back({Status::Removed, -1, i});
        }
    }

    // Only the lines the report lists are written out: with a cap, the first
    // cap + 1 lines and differing ones after them until cap + 1 differ.
    const QString status = QStringLiteral("status");
    const QString cellsKey = QStringLiteral("cells");
    const QString beforeKey = QStringLiteral("before");
    const QString keyKey = QStringLiteral("key");
    const QString statusText[] = {QStringLiteral("same"), QStringLiteral("added"), QStringLiteral("changed"),
                                  QStringLiteral("removed")};
    // A negative cap lists everything. With cap 2, keep is 3: the first three lines are listed
    // whatever their status, then only differing ones until three differ in total, so at most 2 *
    // keep lines are listed.
    const qsizetype keep = cap < 0 ? qsizetype(lines.size()) : qsizetype(cap) + 1;
    QVariantList rows;
    rows.reserve(qMin(qsizetype(lines.size()), 2 * keep));
    qsizetype differing = 0;
    for (qsizetype i = 0; i < qsizetype(lines.size()) && (i < keep || differing < keep); ++i) {
        const Line &line = lines[size_t(i)];
        const bool differs = line.status != Status::Same;
        differing += differs;
        if (i >= keep && !differs)
            continue;
        QVariantMap entry{{status, statusText[int(line.status)]}};
        if (line.current >= 0) {
            const QStringList cells = texts(currentRows.at(line.current), columns);
            if (keyed)
                entry.insert(keyKey, cells.at(keyColumn));
            entry.insert(cellsKey, cells);
        }
        // A same line has a baseline position when keyed, but its old cells are left out. A
        // removed line has no current row, so its key comes from the baseline.
        if (line.status == Status::Removed || line.status == Status::Changed) {
            const QVariantList &before = baseline.at(line.before);
            if (line.status == Status::Removed && keyed)
                entry.insert(keyKey, keyText(cellAt(before, keyColumn)));
            entry.insert(beforeKey, texts(before, columns));
        }
        if (line.status == Status::Changed) {
            const QVariantList &row = currentRows.at(line.current);
            const QVariantList &before = baseline.at(line.before);
            QVariantList changedCols;
            // Must use the same test as the status loop above, so that a changed line names at
            // least one column.
            for (qsizetype c = 0; c < columns; ++c)
                if (c != keyColumn && !sameCell(cellAt(row, c), cellAt(before, c)))
                    changedCols << int(c);
            entry.insert(QStringLiteral("changedCols"), changedCols);
        }
        rows << entry;
    }
    return finish(true, rows);
}
