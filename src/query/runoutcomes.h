#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <variant>

// What each query tab keeps of its runs, one row per tab id that has any:
// the outcome of its last run (its "state": success, rowCount,
// rowsAffected, rowLimit, elapsedMs, error, cancelled, truncated, edit), the
// table its result reads, the text its result came from and its gutter
// marks. Each is written in place for the tab it names, whichever tab is
// shown meanwhile, so a run's outcome lands on the tab that started it; a
// closed tab's row goes (remove) and nothing written for it later brings
// it back (a closed tab's id is never given out again).
//
// A state holds only the keys written to it (a run that has started and
// not finished has an error and no success yet), each kept in its type.
class RunOutcomes : public QAbstractListModel
{
    Q_OBJECT
    // The tab on screen: `current` is its state, undefined before its
    // first run; `currentTable` the table its result reads and
    // `currentResultSql` the text its result came from.
    Q_PROPERTY(int currentTabId READ currentTabId WRITE setCurrentTabId NOTIFY currentTabIdChanged)
    Q_PROPERTY(QVariant current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString currentTable READ currentTable NOTIFY currentChanged)
    Q_PROPERTY(QString currentResultSql READ currentResultSql NOTIFY currentChanged)
    // Every tab's field as {tab id: value}, for the tabs that have it:
    // made when read, so a change costs nothing until someone asks.
    Q_PROPERTY(QVariantMap states READ states NOTIFY changed)
    Q_PROPERTY(QVariantMap tables READ tables NOTIFY changed)
    Q_PROPERTY(QVariantMap resultTexts READ resultTexts NOTIFY changed)
    Q_PROPERTY(QVariantMap marks READ marks NOTIFY changed)

public:
    enum Role {
        TabIdRole = Qt::UserRole + 1,
        StateRole,
        SuccessRole,
        RowCountRole,
        RowsAffectedRole,
        RowLimitRole,
        ElapsedMsRole,
        ErrorRole,
        CancelledRole,
        TruncatedRole,
        EditRole,
        TableRole,
        ResultSqlRole,
        MarksRole,
    };
    Q_ENUM(Role)

    explicit RunOutcomes(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int currentTabId() const { return m_currentTabId; }
    void setCurrentTabId(int tabId);
    QVariant current() const { return state(m_currentTabId); }
    QString currentTable() const { return table(m_currentTabId); }
    QString currentResultSql() const { return resultSql(m_currentTabId); }

    // The tab's state as a map of the keys it holds; undefined for a tab
    // without one.
    Q_INVOKABLE QVariant state(int tabId) const;
    // Replaces the tab's state with the known keys of `state` (a null or
    // undefined one drops it).
    Q_INVOKABLE void setState(int tabId, const QVariant &state);
    // Sets the given keys of the tab's state and keeps the others.
    Q_INVOKABLE void updateState(int tabId, const QVariantMap &keys);
    Q_INVOKABLE QString table(int tabId) const;
    Q_INVOKABLE void setTable(int tabId, const QString &table);
    Q_INVOKABLE QString resultSql(int tabId) const;
    Q_INVOKABLE void setResultSql(int tabId, const QString &text);
    Q_INVOKABLE QVariantList marksOf(int tabId) const;
    Q_INVOKABLE void setMarks(int tabId, const QVariantList &marks);
    Q_INVOKABLE bool has(int tabId) const { return find(tabId) >= 0; }
    // A closed tab: its row goes, and what a run still writes for it later
    // is dropped.
    Q_INVOKABLE void remove(int tabId);
    // Another workspace: every row goes, as each tab's by remove.
    Q_INVOKABLE void clear();

    QVariantMap states() const;
    QVariantMap tables() const;
    QVariantMap resultTexts() const;
    QVariantMap marks() const;

signals:
    void currentTabIdChanged();
    void currentChanged();
    // Any row was written, added or removed.
    void changed();

private:
    struct Outcome
    {
        int tabId = -1;
        bool hasState = false;
        quint16 keys = 0; // which of the state's fields were written, by their bits
        bool success = false;
        qlonglong rowCount = 0;
        qlonglong rowsAffected = 0;
        qlonglong rowLimit = 0;
        qlonglong elapsedMs = 0;
        QString error;
        bool cancelled = false;
        bool truncated = false;
        bool edit = false;
        QString table;
        QString resultSql;
        QVariantList marks;
        bool hasMarks = false;
    };

    // A key of the state and the member that holds it.
    struct StateField
    {
        const char *name;
        std::variant<bool Outcome::*, qlonglong Outcome::*, QString Outcome::*> member;
    };
    static constexpr size_t StateFieldCount = 9;
    static const std::array<StateField, StateFieldCount> &stateFields();

    int find(int tabId) const;
    // The tab's row, made when it has none; null for a closed tab.
    Outcome *row(int tabId);
    // Says that the tab's row was written.
    void touched(int tabId, const QList<int> &roles);
    static void write(Outcome &outcome, const QVariantMap &keys);
    static QVariantMap stateMap(const Outcome &outcome);
    template<typename Value>
    QVariantMap view(Value value) const;
    // One field of the tab's row: read (the type's empty value without a
    // row), written in place (nothing for a closed tab or an equal value).
    template<typename Value>
    Value read(int tabId, Value Outcome::*member) const;
    template<typename Value>
    void put(int tabId, Value Outcome::*member, const Value &value, int role);

    QList<Outcome> m_rows;
    QSet<int> m_closed; // tabs removed: nothing lands on them again
    int m_currentTabId = -1;
};
