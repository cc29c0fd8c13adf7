/*
 * Feeds grid views with rows whose text can be predicted and records how they are read and sorted.
 * PlainModel's data maps a display row to a source row through sourceRow and then asks cell, which
 * reads a given value or builds the text; sorting changes only m_order and leaves the cells alone.
 * The derived models differ in the sort calls they answer, the roles they offer and the signals
 * they send. runQuery serves both loadQuery and showQuery, while GridFixtures builds the SQLite
 * file and counts loopback connections.
 */
#include "gridfixtures.h"

#include "resultmodel.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpSocket>
#include <QUuid>

#include <algorithm>

PlainModel::PlainModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int PlainModel::rows() const
{
    return m_given ? int(m_cells.size()) : m_rows;
}

void PlainModel::setRows(int rows)
{
    // Setting a row count goes back to computed cells, so given cells are dropped and cannot
    // override the new count in rows().
    m_given = false;
    m_cells.clear();
    m_rows = qMax(0, rows);
    reshape();
}

void PlainModel::setCols(int cols)
{
    m_cols = qMax(0, cols);
    reshape();
}

void PlainModel::setTitles(const QStringList &titles)
{
    m_titles = titles;
    reshape();
}

void PlainModel::setOwnHeaders(bool own)
{
    m_ownHeaders = own;
    reshape();
}

void PlainModel::reshape()
{
    beginResetModel();
    // m_order holds one source row per display row, so an order kept across a change of the row
    // count could point outside the new rows.
    m_order.clear();
    endResetModel();
    emit shapeChanged();
}

void PlainModel::setCells(const QVariantList &rows)
{
    QList<QVariantList> cells;
    int cols = 0;
    for (const QVariant &row : rows) {
        QVariantList values = row.toList();
        for (QVariant &v : values) {
            // JavaScript null and undefined arrive as null or invalid variants.
            if (v.isNull() || !v.isValid())
                v = QVariant();
        }
        cols = qMax(cols, int(values.size()));
        cells.append(values);
    }
    m_cells = cells;
    m_given = true;
    // A column count set earlier stays only when there are titles too; otherwise the widest row
    // decides. Rows of 2 and 3 values give 3 columns, and the short row's third cell reads as
    // null.
    if (m_titles.isEmpty() || m_cols == 0)
        m_cols = cols;
    reshape();
}

namespace {

// Runs one query over a SQLite file: the field names, and the rows with SQL
// NULL as the invalid variant.
bool runQuery(const QString &databasePath, const QString &sql, QStringList *columns,
              QList<QVariantList> *rows, QString *error)
{
    // Connection names are global to the process, and reusing one would replace the connection
    // that holds it.
    const QString name = QStringLiteral("gridfixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(sql)) {
                *error = q.lastError().text();
            } else {
                const QSqlRecord rec = q.record();
                columns->clear();
                for (int i = 0; i < rec.count(); ++i)
                    *columns << rec.fieldName(i);
                rows->clear();
                while (q.next()) {
                    QVariantList values;
                    for (int i = 0; i < rec.count(); ++i)
                        values << (q.isNull(i) ? QVariant() : q.value(i));
                    *rows << values;
                }
                ok = true;
            }
        }
        db.close();
    }
    // The connection may be removed only once no QSqlDatabase or QSqlQuery uses it, which is why
    // both live in the inner block that has just ended.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

bool PlainModel::loadQuery(const QString &databasePath, const QString &sql)
{
    QStringList titles;
    QList<QVariantList> cells;
    // The query fills local lists, so a failure sets m_lastError and leaves the titles and cells
    // on show as they were.
    if (!runQuery(databasePath, sql, &titles, &cells, &m_lastError))
        return false;
    m_titles = titles;
    m_cols = int(titles.size());
    m_cells = cells;
    m_given = true;
    reshape();
    return true;
}

void PlainModel::reset()
{
    // Unlike reshape this sends no shapeChanged, since the row and column counts stay the same.
    beginResetModel();
    m_order.clear();
    endResetModel();
}

void PlainModel::resetCounters()
{
    m_dataCalls = 0;
    m_headerCalls = 0;
}

void PlainModel::clearCalls()
{
    m_calls.clear();
}

int PlainModel::sourceRow(int displayRow) const
{
    if (displayRow < 0 || displayRow >= rows())
        return -1;
    return m_order.isEmpty() ? displayRow : m_order.at(displayRow);
}

void PlainModel::reverseRows()
{
    const int n = rows();
    // This signal comes before the persistent indexes are read, because views may store further
    // ones in answer to it.
    emit layoutAboutToBeChanged();
    QVector<int> order(n);
    // The present order is turned round, not the source order: 2, 0, 1 becomes 1, 0, 2.
    for (int i = 0; i < n; ++i)
        order[i] = sourceRow(n - 1 - i);
    m_order = order;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    // An index moves with its row, so among 5 rows one at row 1 goes to row 3.
    for (const QModelIndex &i : before)
        after << index(n - 1 - i.row(), i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

int PlainModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int PlainModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant PlainModel::cell(int sourceRow, int column) const
{
    if (m_given) {
        // The row must be a valid source row, as at() does not accept one outside the list; only
        // the column may lie past the end of a short row.
        const QVariantList &values = m_cells.at(sourceRow);
        return column < values.size() ? values.at(column) : QVariant();
    }
    return QStringLiteral("r%1c%2").arg(sourceRow).arg(column);
}

QVariant PlainModel::data(const QModelIndex &index, int role) const
{
    // The count goes up before the checks, so calls with an invalid index or an unknown role count
    // as well.
    ++m_dataCalls;
    if (!index.isValid() || index.row() >= rows() || index.column() >= m_cols)
        return QVariant();
    const QVariant v = cell(sourceRow(index.row()), index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Never an invalid variant: a NULL shows as the empty text.
        return v.isNull() ? QString() : v.toString();
    case IsNullRole:
        return v.isNull();
    default:
        return QVariant();
    }
}

QVariant PlainModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        ++m_headerCalls;
    // The base class numbers the sections from 1, so section 0 then reads 1. Such horizontal calls
    // have already been counted.
    if (!m_ownHeaders)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_cols)
        return section < m_titles.size() ? m_titles.at(section) : QStringLiteral("col%1").arg(section);
    return QVariant();
}

QHash<int, QByteArray> PlainModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {IsNullRole, "isNull"}};
}

void PlainModel::log(const QString &call)
{
    m_calls << call;
}

void PlainModel::reorder(int column, Qt::SortOrder order)
{
    const int n = rows();
    QVector<int> idx(n);
    for (int i = 0; i < n; ++i)
        idx[i] = i;
    auto text = [this, column](int r) { return cell(r, column).toString(); };
    // Cells compare as text, so "10" comes before "9" and NULL sorts as the empty text. Descending
    // swaps the operands instead of reversing the result, and idx starts in source order, so equal
    // texts keep their source order in both directions.
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? text(a) < text(b) : text(b) < text(a);
    });
    beginResetModel();
    m_order = idx;
    endResetModel();
}

void PlainModel::restoreOrder()
{
    beginResetModel();
    m_order.clear();
    endResetModel();
}

void SortOnlyModel::sort(int column, Qt::SortOrder order)
{
    // The call is logged before the range check, so a sort by column -1 shows in calls although it
    // moves nothing.
    log(QStringLiteral("sort(%1,%2)").arg(column).arg(int(order)));
    if (column >= 0 && column < columnCount())
        reorder(column, order);
}

void SortingModel::clearSort()
{
    log(QStringLiteral("clearSort()"));
    restoreOrder();
}

void SortStateModel::sort(int column, Qt::SortOrder order)
{
    log(QStringLiteral("sort(%1,%2)").arg(column).arg(int(order)));
    if (column < 0 || column >= columnCount())
        return;
    const bool columnChanged = column != m_sortColumn;
    m_sortColumn = column;
    m_sortOrder = int(order);
    reorder(column, order);
    // The rows are already reordered and both members set when the signals go out, so a handler
    // reads the new state. Sorting the same column again sends only sortOrderChanged.
    if (columnChanged)
        emit sortColumnChanged();
    emit sortOrderChanged();
}

void SortStateModel::clearSort()
{
    log(QStringLiteral("clearSort()"));
    // With no sort active the call is logged but causes no model reset and no signal.
    if (m_sortColumn == -1)
        return;
    m_sortColumn = -1;
    restoreOrder();
    emit sortColumnChanged();
}

void SortStateModel::reset()
{
    // Like a new query result: the sort column goes, the order is kept.
    m_sortColumn = -1;
    // The sort column is cleared first, so a view that reads it during the model reset already
    // finds -1.
    PlainModel::reset();
    emit sortColumnChanged();
}

QHash<int, QByteArray> NoNullRoleModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}};
}

GridFixtures::GridFixtures(QQmlEngine *engine)
    : m_engine(engine)
{
    // Port 0 lets the system pick a free port, so test runs side by side do not compete for one.
    m_listener.listen(QHostAddress::LocalHost, 0);
    connect(&m_listener, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the loop empties the queue.
        // Each socket is counted and closed without an answer.
        while (QTcpSocket *s = m_listener.nextPendingConnection()) {
            ++m_connections;
            s->close();
            s->deleteLater();
        }
        emit connectionsChanged();
    });
}

int GridFixtures::listenerPort() const
{
    return m_listener.serverPort();
}

QVariantList GridFixtures::hostileValues() const
{
    const QString json = QStringLiteral("{\n  \"a\": 1,\n  \"b\": [true, null]\n}");
    // 1990 letters and 10 digits make 2000 characters, and the digits show whether the end of the
    // text survived.
    const QString longText = QString(1990, QLatin1Char('x')) + QStringLiteral("0123456789");
    // An empty but not null text: a null QString would bind as SQL NULL.
    return {QVariant(), QStringLiteral(""), QStringLiteral("NULL"), json, longText,
            QStringLiteral("数据库 😀 ✓"),
            QStringLiteral("<img src=\"http://127.0.0.1:%1/x\">").arg(listenerPort()),
            QStringLiteral("<b>bold</b> & 'quoted' \"double\" \\backslash")};
}

QString GridFixtures::createHostileDatabase()
{
    const QString path = QDir(TestEnv::root()).filePath(
        QStringLiteral("grid-%1.sqlite").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    const QString name = QStringLiteral("gridfixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("CREATE TABLE hostile (id INTEGER PRIMARY KEY, val TEXT)"));
            const QVariantList values = hostileValues();
            // The first failure ends the loop, and the caller then gets an empty path. Ids start
            // at 1, so the value at index 0, the NULL, is stored under id 1.
            for (int i = 0; ok && i < values.size(); ++i) {
                ok = q.prepare(QStringLiteral("INSERT INTO hostile (id, val) VALUES (?, ?)"));
                q.addBindValue(i + 1);
                q.addBindValue(values.at(i)); // the invalid variant binds SQL NULL
                ok = ok && q.exec();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok ? path : QString();
}

QObject *GridFixtures::newResultModel()
{
    auto *model = new ResultModel(this);
    // The parent deletes the model along with the fixtures, and this keeps the QML engine from
    // collecting it once script holds no more references.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

bool GridFixtures::showQuery(QObject *resultModel, const QString &databasePath, const QString &sql)
{
    auto *model = qobject_cast<ResultModel *>(resultModel);
    QueryResult result;
    // An object of another type casts to null and ends here before the query runs. A failed query
    // also returns before setResult, so the model keeps what it shows.
    if (!model || !runQuery(databasePath, sql, &result.columns, &result.rows, &result.error))
        return false;
    result.success = true;
    model->setResult(result);
    return true;
}

void GridFixtures::useUnrestrictedNetwork()
{
    m_engine->setNetworkAccessManagerFactory(nullptr);
}

static void registerGridFixtures()
{
    const char *uri = "GridFixtures";
    qmlRegisterType<PlainModel>(uri, 1, 0, "PlainModel");
    qmlRegisterType<SortOnlyModel>(uri, 1, 0, "SortOnlyModel");
    qmlRegisterType<SortingModel>(uri, 1, 0, "SortingModel");
    qmlRegisterType<SortStateModel>(uri, 1, 0, "SortStateModel");
    qmlRegisterType<NoNullRoleModel>(uri, 1, 0, "NoNullRoleModel");
    // The callback runs once per engine, so each engine has its own listener and connection count.
    qmlRegisterSingletonType<GridFixtures>(uri, 1, 0, "Fixtures", [](QQmlEngine *engine, QJSEngine *) {
        return new GridFixtures(engine);
    });
}
// Registration runs when the application object is constructed, before a test can load QML that
// imports the module.
Q_COREAPP_STARTUP_FUNCTION(registerGridFixtures)
