#pragma once

// Item models and helpers for the grid tests, registered as the QML module
// GridFixtures when the test runner's application starts.

#include <QAbstractTableModel>
#include <QStringList>
#include <QTcpServer>
#include <QVariantList>
#include <QVector>

class QQmlEngine;

// A table model with the roles "display" and "isNull" and counters of its
// data() and headerData() calls. Cells are either given (setCells, loadQuery)
// or computed from the row and column ("r12c3"), so that a model of a million
// rows holds no data. No sort of its own: QAbstractItemModel::sort stays the
// base class's no-op.
class PlainModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY shapeChanged)
    Q_PROPERTY(int cols READ cols WRITE setCols NOTIFY shapeChanged)
    Q_PROPERTY(QStringList titles READ titles WRITE setTitles NOTIFY shapeChanged)
    Q_PROPERTY(bool ownHeaders READ ownHeaders WRITE setOwnHeaders NOTIFY shapeChanged)
    Q_PROPERTY(int dataCalls READ dataCalls)
    Q_PROPERTY(int headerCalls READ headerCalls)
    Q_PROPERTY(QStringList calls READ calls)
    Q_PROPERTY(QString lastError READ lastError)

public:
    enum Roles { IsNullRole = Qt::UserRole + 1 };

    explicit PlainModel(QObject *parent = nullptr);

    int rows() const;
    void setRows(int rows);
    int cols() const { return m_cols; }
    void setCols(int cols);
    QStringList titles() const { return m_titles; }
    void setTitles(const QStringList &titles);
    bool ownHeaders() const { return m_ownHeaders; }
    void setOwnHeaders(bool own);
    int dataCalls() const { return m_dataCalls; }
    int headerCalls() const { return m_headerCalls; }
    QStringList calls() const { return m_calls; }
    QString lastError() const { return m_lastError; }

    // Rows of values; a null or undefined value is SQL NULL. Replaces the
    // computed cells and resets the model.
    Q_INVOKABLE void setCells(const QVariantList &rows);
    // Fills the model from a query over a SQLite file: the result's field
    // names become the titles, its NULLs stay NULL.
    Q_INVOKABLE bool loadQuery(const QString &databasePath, const QString &sql);
    // A new result in the same model object: source order, one model reset.
    Q_INVOKABLE virtual void reset();
    Q_INVOKABLE void resetCounters();
    Q_INVOKABLE void clearCalls();
    // The source row shown at a display row (the order after a sort).
    Q_INVOKABLE int sourceRow(int displayRow) const;
    // Turns the row order round as a layout change, the way a model that
    // sorts without a reset does: persistent indexes follow their rows.
    Q_INVOKABLE void reverseRows();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void shapeChanged();

protected:
    QVariant cell(int sourceRow, int column) const;
    void log(const QString &call);
    // Reorders the rows by the text of a column, stably, in one model reset.
    void reorder(int column, Qt::SortOrder order);
    void restoreOrder();

private:
    void reshape();

    int m_rows = 0;
    int m_cols = 0;
    QStringList m_titles;
    bool m_ownHeaders = true;
    bool m_given = false;
    QList<QVariantList> m_cells;
    QVector<int> m_order; // empty: source order
    QStringList m_calls;
    QString m_lastError;
    mutable int m_dataCalls = 0;
    mutable int m_headerCalls = 0;
};

// A model that sorts but cannot return to its own order: sort reorders the
// rows and logs "sort(<column>,<order>)"; there is no clearSort.
class SortOnlyModel : public PlainModel
{
    Q_OBJECT

public:
    using PlainModel::PlainModel;

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
};

// The instrumented model: sort as above, and clearSort returns to the source
// order and logs "clearSort()".
class SortingModel : public SortOnlyModel
{
    Q_OBJECT

public:
    using SortOnlyModel::SortOnlyModel;

    Q_INVOKABLE virtual void clearSort();
};

// The instrumented model that also reports its sort state, as the
// application's result model does: a new result (reset) drops the sort.
class SortStateModel : public SortingModel
{
    Q_OBJECT
    Q_PROPERTY(int sortColumn READ sortColumn NOTIFY sortColumnChanged)
    Q_PROPERTY(int sortOrder READ sortOrder NOTIFY sortOrderChanged)

public:
    using SortingModel::SortingModel;

    int sortColumn() const { return m_sortColumn; }
    int sortOrder() const { return m_sortOrder; }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void clearSort() override;
    void reset() override;

signals:
    void sortColumnChanged();
    void sortOrderChanged();

private:
    int m_sortColumn = -1;
    int m_sortOrder = 0;
};

// A model that offers "display" but not "isNull".
class NoNullRoleModel : public PlainModel
{
    Q_OBJECT

public:
    using PlainModel::PlainModel;

    QHash<int, QByteArray> roleNames() const override;
};

// Test helpers of one QML engine: a SQLite file of hostile values and a
// loopback listener that counts the connections made to it.
class GridFixtures : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int listenerPort READ listenerPort CONSTANT)
    Q_PROPERTY(int connections READ connections NOTIFY connectionsChanged)

public:
    explicit GridFixtures(QQmlEngine *engine);

    int listenerPort() const;
    int connections() const { return m_connections; }

    // Builds a SQLite file with a table "hostile" (id, val) holding a NULL, an
    // empty text, the text NULL, multi-line JSON, 2,000 characters, CJK and
    // emoji text and an <img> pointing at the listener; returns its path.
    Q_INVOKABLE QString createHostileDatabase();
    // The rows that createHostileDatabase() stores, in id order (null: NULL).
    Q_INVOKABLE QVariantList hostileValues() const;
    // The application's result model, owned by these fixtures, and a query
    // result shown in it through setResult.
    Q_INVOKABLE QObject *newResultModel();
    Q_INVOKABLE bool showQuery(QObject *resultModel, const QString &databasePath, const QString &sql);
    // Drops the engine's network-access factory, so that nothing but the
    // component itself stands between a Text and the network.
    Q_INVOKABLE void useUnrestrictedNetwork();

signals:
    void connectionsChanged();

private:
    QQmlEngine *m_engine;
    QTcpServer m_listener;
    int m_connections = 0;
};
