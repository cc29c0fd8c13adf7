/*
 * Stores run outcomes by tab id and offers them both as list rows and as lookups and maps. A write
 * gets its row from row(), which makes one on first use and refuses ids in m_closed, changes it in
 * place and then calls touched() to send the signals. State keys pass through the stateFields()
 * table in both directions: write() sets a field and its bit in `keys`, and stateMap() returns the
 * fields whose bits are set. remove() and clear() drop rows and record their ids as closed.
 */
#include "runoutcomes.h"

#include <QHash>

#include <type_traits>
#include <utility>

namespace {

// A value given from a screen's script (a JS number comes as a double, a
// stored state's figure as an integer): whole figures in their own type.
qlonglong figure(const QVariant &value)
{
    // The cast drops any fraction: 12.0 and 12.7 both give 12.
    if (value.typeId() == QMetaType::Double)
        return qlonglong(value.toDouble());
    return value.toLongLong();
}

} // namespace

RunOutcomes::RunOutcomes(QObject *parent)
    : QAbstractListModel(parent)
{
}


int RunOutcomes::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RunOutcomes::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Outcome &o = m_rows.at(index.row());
    switch (role) {
    case TabIdRole:
        return o.tabId;
    case StateRole:
        // Undefined without a state, whereas the single field roles then give their defaults: a
        // row that has only a table shows a rowCount of 0.
        return o.hasState ? QVariant(stateMap(o)) : QVariant();
    case SuccessRole:
        return o.success;
    case RowCountRole:
        return o.rowCount;
    case RowsAffectedRole:
        return o.rowsAffected;
    case RowLimitRole:
        return o.rowLimit;
    case ElapsedMsRole:
        return o.elapsedMs;
    case ErrorRole:
        return o.error;
    case CancelledRole:
        return o.cancelled;
    case TruncatedRole:
        return o.truncated;
    case EditRole:
        return o.edit;
    case TableRole:
        return o.table;
    case ResultSqlRole:
        return o.resultSql;
    case MarksRole:
        return o.marks;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> RunOutcomes::roleNames() const
{
    return {{TabIdRole, "tabId"},         {StateRole, "state"},
            {SuccessRole, "success"},     {RowCountRole, "rowCount"},
            {RowsAffectedRole, "rowsAffected"}, {RowLimitRole, "rowLimit"},
            {ElapsedMsRole, "elapsedMs"}, {ErrorRole, "error"},
            {CancelledRole, "cancelled"}, {TruncatedRole, "truncated"},
            {EditRole, "edit"},           {TableRole, "table"},
            {ResultSqlRole, "resultSql"}, {MarksRole, "marks"}};
}

void RunOutcomes::setCurrentTabId(int tabId)
{
    if (tabId == m_currentTabId)
        return;
    m_currentTabId = tabId;
    emit currentTabIdChanged();
    // The current properties read through m_currentTabId, so a switch of tab changes them although
    // no row was written.
    emit currentChanged();
}

int RunOutcomes::find(int tabId) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).tabId == tabId)
            return i;
    return -1;
}

// The pointer leads into m_rows and holds only until that list next changes, so callers use it at
// once and do not keep it. A new row goes to the end, announced to the views around the append.
RunOutcomes::Outcome *RunOutcomes::row(int tabId)
{
    const int at = find(tabId);
    if (at >= 0)
        return &m_rows[at];
    if (m_closed.contains(tabId))
        return nullptr;
    const int end = int(m_rows.size());
    beginInsertRows(QModelIndex(), end, end);
    Outcome made;
    made.tabId = tabId;
    m_rows.append(made);
    endInsertRows();
    return &m_rows.last();
}

// To be called after the write, since receivers read the row back. An empty role list tells views
// that any role may have changed.
void RunOutcomes::touched(int tabId, const QList<int> &roles)
{
    const int at = find(tabId);
    if (at >= 0) {
        const QModelIndex changedRow = index(at);
        emit dataChanged(changedRow, changedRow, roles);
    }
    emit changed();
    if (tabId == m_currentTabId)
        emit currentChanged();
}

// The state's keys, in the order of their bits in Outcome::keys.
const std::array<RunOutcomes::StateField, RunOutcomes::StateFieldCount> &RunOutcomes::stateFields()
{
    // An entry's position is its bit: success is 1, rowCount 2, error 32. write() and stateMap()
    // both count along this array, so a new entry needs StateFieldCount raised and must still fit
    // the 16 bits of `keys`.
    static const std::array<StateField, StateFieldCount> fields{{
        {"success", &Outcome::success},
        {"rowCount", &Outcome::rowCount},
        {"rowsAffected", &Outcome::rowsAffected},
        {"rowLimit", &Outcome::rowLimit},
        {"elapsedMs", &Outcome::elapsedMs},
        {"error", &Outcome::error},
        {"cancelled", &Outcome::cancelled},
        {"truncated", &Outcome::truncated},
        {"edit", &Outcome::edit},
    }};
    return fields;
}

void RunOutcomes::write(Outcome &o, const QVariantMap &keys)
{
    const auto &fields = stateFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto given = keys.constFind(QLatin1String(fields[i].name));
        // An absent key leaves both the field and its bit as they were; this is what lets
        // updateState keep the others.
        if (given == keys.cend())
            continue;
        const QVariant &value = given.value();
        // The type of the member pointer picks the conversion, so a field keeps its type whatever
        // type the script sent.
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(o.*member)>;
                if constexpr (std::is_same_v<Value, bool>)
                    o.*member = value.toBool();
                else if constexpr (std::is_same_v<Value, qlonglong>)
                    o.*member = figure(value);
                else
                    o.*member = value.toString();
            },
            fields[i].member);
        o.keys |= quint16(1u << i);
    }
    o.hasState = true;
}

// The reverse of write(): with `keys` at 34 the map holds rowCount and error and nothing else,
// even where other fields have values.
QVariantMap RunOutcomes::stateMap(const Outcome &o)
{
    QVariantMap out;
    const auto &fields = stateFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (o.keys & (1u << i))
            out.insert(QLatin1String(fields[i].name),
                       std::visit([&](auto member) { return QVariant::fromValue(o.*member); }, fields[i].member));
    return out;
}

QVariant RunOutcomes::state(int tabId) const
{
    const int at = find(tabId);
    return at >= 0 && m_rows.at(at).hasState ? QVariant(stateMap(m_rows.at(at))) : QVariant();
}

void RunOutcomes::setState(int tabId, const QVariant &state)
{
    if (!state.isValid() || state.isNull()) {
        // Looked up with find() and not row(), so dropping the state of a tab without a row does
        // not make one.
        const int at = find(tabId);
        if (at < 0 || !m_rows.at(at).hasState)
            return;
        Outcome &o = m_rows[at];
        // Starting from a blank row resets the state fields together. What is not part of the
        // state has to be carried over by hand, so a new member of that sort must be copied here
        // too or it is lost.
        Outcome blank;
        blank.tabId = o.tabId;
        blank.table = o.table;
        blank.resultSql = o.resultSql;
        blank.marks = o.marks;
        blank.hasMarks = o.hasMarks;
        o = blank;
        touched(tabId, {});
        return;
    }
    Outcome *o = row(tabId);
    if (!o)
        return;
    // Clearing the bits first is what makes this a replacement: state() then returns just the keys
    // of this map. Without it the call would act like updateState.
    o->keys = 0;
    write(*o, state.toMap());
    touched(tabId, {});
}

void RunOutcomes::updateState(int tabId, const QVariantMap &keys)
{
    Outcome *o = row(tabId);
    if (!o)
        return;
    write(*o, keys);
    touched(tabId, {});
}

template<typename Value>
Value RunOutcomes::read(int tabId, Value Outcome::*member) const
{
    const int at = find(tabId);
    return at >= 0 ? m_rows.at(at).*member : Value();
}

template<typename Value>
void RunOutcomes::put(int tabId, Value Outcome::*member, const Value &value, int role)
{
    Outcome *o = row(tabId);
    if (!o)
        return;
    // Marks set to none still say the tab's marks were given.
    bool given = true;
    // exchange() sets hasMarks and returns its old value. The first empty list for a tab finds
    // false, so it is stored and announced although it equals the default; a second one finds true
    // and equal marks, and returns below.
    if constexpr (std::is_same_v<Value, QVariantList>)
        given = std::exchange(o->hasMarks, true);
    if (given && o->*member == value)
        return;
    o->*member = value;
    touched(tabId, {role});
}

QString RunOutcomes::table(int tabId) const
{
    return read(tabId, &Outcome::table);
}

void RunOutcomes::setTable(int tabId, const QString &table)
{
    put(tabId, &Outcome::table, table, TableRole);
}

QString RunOutcomes::resultSql(int tabId) const
{
    return read(tabId, &Outcome::resultSql);
}

void RunOutcomes::setResultSql(int tabId, const QString &text)
{
    put(tabId, &Outcome::resultSql, text, ResultSqlRole);
}

QVariantList RunOutcomes::marksOf(int tabId) const
{
    return read(tabId, &Outcome::marks);
}

void RunOutcomes::setMarks(int tabId, const QVariantList &marks)
{
    put(tabId, &Outcome::marks, marks, MarksRole);
}

void RunOutcomes::remove(int tabId)
{
    const int at = find(tabId);
    // Recorded even when the tab has no row yet, as a run still going could otherwise make one
    // with its first write.
    m_closed.insert(tabId);
    if (at < 0)
        return;
    beginRemoveRows(QModelIndex(), at, at);
    m_rows.removeAt(at);
    endRemoveRows();
    emit changed();
    if (tabId == m_currentTabId)
        emit currentChanged();
}

void RunOutcomes::clear()
{
    if (m_rows.isEmpty())
        return;
    // The ids are collected before the rows go, since afterwards nothing would tell which tabs to
    // close. Tabs without a row are not recorded here.
    for (const Outcome &o : std::as_const(m_rows))
        m_closed.insert(o.tabId);
    beginResetModel();
    m_rows.clear();
    endResetModel();
    emit changed();
    emit currentChanged();
}

// Builds a {tab id: value} map from what `value` returns for each row; an invalid QVariant leaves
// the tab out. Keys are the ids as decimal text, so tab 7 is found under "7".
template<typename Value>
QVariantMap RunOutcomes::view(Value value) const
{
    QVariantMap out;
    for (const Outcome &o : m_rows) {
        const QVariant v = value(o);
        if (v.isValid())
            out.insert(QString::number(o.tabId), v);
    }
    return out;
}

QVariantMap RunOutcomes::states() const
{
    return view([](const Outcome &o) { return o.hasState ? QVariant(stateMap(o)) : QVariant(); });
}

QVariantMap RunOutcomes::tables() const
{
    // An empty string in a QVariant is still valid, so it has to be turned into an invalid one for
    // the tab to be left out.
    return view([](const Outcome &o) { return o.table.isEmpty() ? QVariant() : QVariant(o.table); });
}

QVariantMap RunOutcomes::resultTexts() const
{
    return view([](const Outcome &o) { return o.resultSql.isEmpty() ? QVariant() : QVariant(o.resultSql); });
}

QVariantMap RunOutcomes::marks() const
{
    // Decided by hasMarks and not by emptiness: a tab whose marks were set to none appears with an
    // empty list, and one never given marks does not appear.
    return view([](const Outcome &o) { return o.hasMarks ? QVariant(o.marks) : QVariant(); });
}
