#include "sqliterowreader.h"

#include "cellstore.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QMetaType>

#include <sqlite3.h>

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("QSQLiteResult", text);
}

bool isAscii(const unsigned char *text, int length)
{
    for (int i = 0; i < length; ++i) {
        if (text[i] >= 0x80)
            return false;
    }
    return true;
}

} // namespace

SqliteRowReader::SqliteRowReader(sqlite3 *connection)
    : m_connection(connection)
{
}

SqliteRowReader::~SqliteRowReader()
{
    finish();
}

bool SqliteRowReader::exec(const QString &statement)
{
    finish();
    m_error = QSqlError();
    m_columns = 0;
    m_changesBefore = sqlite3_total_changes64(m_connection);
    const QByteArray text = statement.toUtf8();
    const char *tail = nullptr;
    const int prepared = sqlite3_prepare_v2(m_connection, text.constData(), int(text.size()) + 1, &m_statement, &tail);
    if (prepared != SQLITE_OK) {
        fail(translated("Unable to execute statement"), prepared);
        finish();
        return false;
    }
    // As the driver refuses it: a second statement in the text would never
    // run, and its errors would go unseen.
    if (tail && !QString::fromUtf8(tail).trimmed().isEmpty()) {
        fail(translated("Unable to execute multiple statements at a time"), SQLITE_MISUSE);
        finish();
        return false;
    }
    if (!m_statement) {
        // Only a comment or white space: the driver has nothing to step.
        m_error = QSqlError(translated("Unable to fetch row"), translated("No query"), QSqlError::ConnectionError);
        return false;
    }
    if (sqlite3_bind_parameter_count(m_statement) != 0) {
        // A run binds no values: the driver refuses such a statement so.
        m_error = QSqlError(translated("Parameter count mismatch"), QString(), QSqlError::StatementError);
        finish();
        return false;
    }
    m_done = false;
    m_rowPending = step();
    if (m_error.isValid()) {
        finish();
        return false;
    }
    m_columns = sqlite3_column_count(m_statement);
    return true;
}

bool SqliteRowReader::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    m_done = true;
    if (result != SQLITE_DONE)
        fail(translated("Unable to fetch row"), result);
    sqlite3_reset(m_statement);
    return false;
}

QStringList SqliteRowReader::columnNames() const
{
    QStringList names;
    names.reserve(m_columns);
    // The driver drops every double quote from a column's name.
    for (int i = 0; i < m_columns; ++i)
        names << QString::fromUtf8(sqlite3_column_name(m_statement, i)).remove(QLatin1Char('"'));
    return names;
}

ColumnOrigins SqliteRowReader::origins() const
{
    return ColumnOrigins::read(m_statement, m_columns);
}

int SqliteRowReader::rowsAffected() const
{
    // SQLite's count is that of the last statement that changed rows, so a
    // COMMIT or a CREATE after an UPDATE would count the UPDATE's rows
    // again: only a statement that changed something counts.
    return sqlite3_total_changes64(m_connection) != m_changesBefore ? sqlite3_changes(m_connection) : 0;
}

bool SqliteRowReader::next(CellStore &cells)
{
    if (!m_rowPending) {
        if (m_done || !step())
            return false;
    }
    m_rowPending = false;
    for (int i = 0; i < m_columns; ++i) {
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_INTEGER:
            cells.appendLongLongValue(sqlite3_column_int64(m_statement, i));
            break;
        case SQLITE_FLOAT:
            cells.appendDouble(sqlite3_column_double(m_statement, i));
            break;
        case SQLITE_NULL:
            cells.appendNullOf(QMetaType::fromType<QString>());
            break;
        case SQLITE_BLOB: {
            const void *blob = sqlite3_column_blob(m_statement, i);
            const int size = sqlite3_column_bytes(m_statement, i);
            cells.append(QByteArray(static_cast<const char *>(blob), size));
            break;
        }
        default: {
            const unsigned char *text = sqlite3_column_text(m_statement, i);
            const int size = sqlite3_column_bytes(m_statement, i);
            if (isAscii(text, size)) {
                cells.appendLatin1Value(QByteArrayView(reinterpret_cast<const char *>(text), size));
            } else {
                // SQLite's own UTF-16, as the driver reads it: the same
                // characters for any text, valid UTF-8 or not.
                const void *wide = sqlite3_column_text16(m_statement, i);
                const int bytes = sqlite3_column_bytes16(m_statement, i);
                cells.appendStringValue(QStringView(static_cast<const char16_t *>(wide), bytes / 2));
            }
            break;
        }
        }
    }
    cells.endRow();
    return true;
}

void SqliteRowReader::finish()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_rowPending = false;
    m_done = true;
}

void SqliteRowReader::fail(const QString &what, int code)
{
    // Worded as the driver words it: SQLite's message, then its sentence,
    // with SQLite's code as the native one.
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_connection));
    m_error = QSqlError(what, message,
                        what == translated("Unable to fetch row") ? QSqlError::ConnectionError
                                                                  : QSqlError::StatementError,
                        QString::number(code));
}
