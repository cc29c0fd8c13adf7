#include "csvimporter.h"

#include "connectionmanager.h"
#include "exactnumber.h"
#include "localpath.h"
#include "sqlitehandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

const QString kNoRows = QStringLiteral("The file has no rows.");

QString filePath(const QUrl &url)
{
    return localPath(url);
}

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// What a trimmed value is at a glance: plain ASCII digits with an optional
// sign (at most 18 digits, so within 64 bits), such digits around one point,
// or anything else, which Qt's own conversions then judge. Every value of a
// large file passes here, and Qt's conversions are several times slower
// than this look.
enum class Shape { Integer, Decimal, Other };

Shape shapeOf(QStringView v)
{
    const qsizetype n = v.size();
    qsizetype i = (n > 0 && (v.at(0) == u'+' || v.at(0) == u'-')) ? 1 : 0;
    qsizetype digits = 0;
    qsizetype point = -1;
    for (; i < n; ++i) {
        const char16_t u = v.at(i).unicode();
        if (u >= '0' && u <= '9') {
            ++digits;
        } else if (u == '.' && point < 0) {
            point = i;
        } else {
            return Shape::Other;
        }
    }
    if (point < 0)
        return digits > 0 && digits <= 18 ? Shape::Integer : Shape::Other;
    const bool around = point > 0 && point + 1 < n && v.at(point - 1).isDigit();
    return around && n <= 40 ? Shape::Decimal : Shape::Other;
}

// An integer whose stored value reads back as the text written: a 64-bit
// value in its shortest form ("007", "+5", "-0" and 9223372036854775808
// would come back other than written).
bool readsAsInteger(QStringView v)
{
    const qsizetype sign = !v.isEmpty() && v.front() == u'-' ? 1 : 0;
    const QStringView digits = v.mid(sign);
    if (digits.isEmpty() || (digits.front() == u'0' && (digits.size() > 1 || sign)))
        return false;
    for (const QChar c : digits)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    if (digits.size() <= 18)
        return true;
    bool ok = false;
    v.toLongLong(&ok, 10);
    return ok;
}

// A number whose double reads back as the text written (its shortest plain
// form): "2.5", "-0.125" and "12" do; "2.50", "1e5", "nan" and integers of
// more than 15 digits (which a double holds only in part, and SQLite writes
// in exponent form) do not.
bool readsAsReal(QStringView v)
{
    if (!v.contains(u'.') && v.size() - (v.startsWith(u'-') ? 1 : 0) > 15)
        return false;
    return ExactNumber::survivesDouble(v);
}

qint64 integerValue(QStringView v)
{
    if (shapeOf(v) != Shape::Integer)
        return v.toLongLong();
    const bool negative = v.at(0) == u'-';
    qint64 value = 0;
    for (const QChar c : v)
        if (c.isDigit())
            value = value * 10 + (c.unicode() - '0');
    return negative ? -value : value;
}

double realValue(QStringView v)
{
    if (shapeOf(v) == Shape::Other)
        return v.toDouble();
    // Plain ASCII: the locale-free, correctly rounded reading, as Qt's.
    char buffer[48];
    qsizetype n = 0;
    for (const QChar c : v)
        buffer[n++] = char(c.unicode());
    const char *begin = buffer[0] == '+' ? buffer + 1 : buffer;
    double value = 0;
    std::from_chars(begin, buffer + n, value);
    return value;
}

// Whether the values seen so far all read as integers, or all as numbers.
// `number`: all read as numbers of some form, and `kept` the first that a
// number column would not give back as written, which keeps it a text.
struct TypeScan
{
    bool integer = true;
    bool real = true;
    bool number = true;
    bool any = false;
    QString kept;

    bool settled() const { return !integer && !real && !number; }
    void add(QStringView value)
    {
        const QStringView v = value.trimmed();
        if (v.isEmpty() || settled())
            return;
        any = true;
        if (integer)
            integer = readsAsInteger(v);
        // Every value, integers too: a column that becomes REAL keeps them
        // all, whatever their order, so each must read back as written.
        if (real && !readsAsReal(v)) {
            real = false;
            kept = v.toString();
        }
        if (number) {
            bool ok = false;
            v.toDouble(&ok);
            number = ok;
        }
    }
    // Numbers that neither an integer nor a real column keeps as written.
    bool numbersAsText() const { return any && number && !integer && !real; }
    QString type() const
    {
        if (any && integer)
            return QStringLiteral("INTEGER");
        if (any && real)
            return QStringLiteral("REAL");
        return QStringLiteral("TEXT");
    }
};

// The records read, the header first where the file has one: blank lines
// above it are no rows.
CsvImporter::Records recordsOf(CsvReader &reader, bool hasHeader)
{
    CsvImporter::Records records = reader.takeRecords();
    if (hasHeader)
        records.remove(0, std::min(reader.leadingBlankRecords(), records.size()));
    return records;
}

// A record's field in the given column: the empty text where it is short.
QStringView fieldAt(const QStringList &record, int column)
{
    return column < record.size() ? QStringView(record.at(column)) : QStringView();
}

QStringList columnNames(const QStringList &first, bool hasHeader)
{
    QStringList names;
    QSet<QString> taken;
    for (int i = 0; i < first.size(); ++i) {
        const QString base = CsvImporter::sanitizeIdentifier(hasHeader ? first.at(i) : QString(),
                                                             QStringLiteral("col%1").arg(i + 1));
        QString name = base;
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = base + QLatin1Char('_') + QString::number(n);
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

// The type of each column; `notes` gets a sentence for each column of
// numbers kept as text, with the value that kept it so.
QStringList columnTypes(const CsvImporter::Records &records, const QStringList &names, bool hasHeader,
                        QStringList &notes)
{
    QStringList types;
    for (int c = 0; c < names.size(); ++c) {
        TypeScan scan;
        for (qsizetype r = hasHeader ? 1 : 0; r < records.size() && !scan.settled(); ++r)
            scan.add(fieldAt(records.at(r), c));
        types << scan.type();
        if (scan.numbersAsText())
            notes << QStringLiteral("Column \u201C%1\u201D is kept as text: %2 would not read back as written "
                                    "from a number column.")
                         .arg(names.at(c), scan.kept.left(40));
    }
    return types;
}

QString tableNameFor(const QString &tableName, const QString &path)
{
    const QString source = tableName.isEmpty() ? QFileInfo(path).completeBaseName() : tableName;
    return CsvImporter::sanitizeIdentifier(source, QStringLiteral("imported"));
}

bool stopped(const ResultTask::Progress *progress)
{
    return progress && progress->cancelled.load();
}

// Reads the whole file, the records read so far counted in `progress`;
// false on the reader's error or once the progress was cancelled.
bool readWith(CsvReader &reader, const QString &path, ResultTask::Progress *progress)
{
    if (!progress)
        return reader.readFile(path);
    return reader.readFile(path, [&reader, progress] {
        progress->rowsDone.store(int(reader.records().size()), std::memory_order_relaxed);
        return !progress->cancelled.load();
    });
}

// A map of the work on a worker for ResultTask: none when it was cancelled.
QVariant taskResult(const QVariantMap &map)
{
    return map.isEmpty() ? QVariant() : QVariant(map);
}

// Runs `work` on a connection of its own to the SQLite file, named so that it
// never meets another connection, and removes that connection afterwards.
template <typename Work>
bool withConnection(const QString &databasePath, QString &openError, Work work)
{
    const QString name = QStringLiteral("csvimport-") + newUuid();
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        opened = db.open();
        if (!opened)
            openError = db.lastError().text();
        else
            work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return opened;
}

} // namespace

CsvImporter::CsvImporter(QObject *parent)
    : QObject(parent)
{
}

QStringList CsvImporter::notes(const CsvReader &reader, bool hasHeader)
{
    // "See line 4." / "See lines 4, 9 and 12." / "See lines 4, 9, ... and 7 more."
    const auto where = [](const QList<qsizetype> &lines, qsizetype count) {
        QStringList numbers;
        for (const qsizetype line : lines)
            numbers << QString::number(line);
        if (count == 1)
            return QStringLiteral(" See line %1.").arg(numbers.value(0));
        QString last;
        if (count > numbers.size())
            last = QStringLiteral("%1 more").arg(count - numbers.size());
        else
            last = numbers.takeLast();
        return QStringLiteral(" See lines %1 and %2.").arg(numbers.join(QLatin1String(", ")), last);
    };
    const QString first = hasHeader ? QStringLiteral("the header") : QStringLiteral("the first row");
    QStringList out;
    if (const qsizetype n = reader.longRecords())
        out << (n == 1 ? QStringLiteral("1 row had more fields than %1; the extra fields were dropped.").arg(first)
                       : QStringLiteral("%1 rows had more fields than %2; the extra fields were dropped.")
                             .arg(QString::number(n), first))
                   + where(reader.longLines(), n);
    if (const qsizetype n = reader.shortRecords())
        out << (n == 1 ? QStringLiteral("1 row had fewer fields than %1; the missing fields were left empty (NULL).")
                             .arg(first)
                       : QStringLiteral("%1 rows had fewer fields than %2; the missing fields were left empty (NULL).")
                             .arg(QString::number(n), first))
                   + where(reader.shortLines(), n);
    if (const qsizetype n = reader.invalidBytes())
        out << (n == 1 ? QStringLiteral("1 byte was not valid %1 and was replaced.").arg(reader.encodingName())
                       : QStringLiteral("%1 bytes were not valid %2 and were replaced.")
                             .arg(QString::number(n), reader.encodingName()));
    return out;
}

QString CsvImporter::inferColumnType(const QStringList &values)
{
    TypeScan scan;
    for (const QString &v : values) {
        if (scan.settled())
            break;
        scan.add(v);
    }
    return scan.type();
}

QString CsvImporter::sanitizeIdentifier(const QString &text, const QString &fallback)
{
    QString out;
    const QString trimmed = text.trimmed();
    out.reserve(trimmed.size());
    bool inSpace = false;
    for (const QChar c : trimmed) {
        if (c.isSpace()) {
            if (!inSpace)
                out.append(QLatin1Char('_'));
            inSpace = true;
            continue;
        }
        inSpace = false;
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')
            out.append(c);
    }
    if (out.isEmpty())
        out = fallback;
    if (!out.isEmpty() && out.at(0).unicode() >= '0' && out.at(0).unicode() <= '9')
        out.prepend(QLatin1Char('_'));
    return out;
}

QString CsvImporter::quoteIdentifier(const QString &identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QVariantMap CsvImporter::preview(const QUrl &fileUrl, bool hasHeader, int sampleRows,
                                 const QString &encoding) const
{
    return previewFile(filePath(fileUrl), hasHeader, sampleRows, encoding);
}

bool CsvImporter::quickToRead(const QUrl &fileUrl) const
{
    return QFileInfo(filePath(fileUrl)).size() <= kQuickBytes;
}

void CsvImporter::previewOn(ResultTask *task, const QUrl &fileUrl, bool hasHeader, int sampleRows,
                            const QString &encoding) const
{
    if (!task)
        return;
    task->startWork([path = filePath(fileUrl), hasHeader, sampleRows, encoding](ResultTask::Progress &progress) {
        return taskResult(previewFile(path, hasHeader, sampleRows, encoding, &progress));
    });
}

void CsvImporter::importOn(ResultTask *task, const QUrl &fileUrl, const QString &tableName, bool hasHeader,
                           const QString &delimiter, const QString &encoding) const
{
    if (!task)
        return;
    task->startWork([=, path = filePath(fileUrl)](ResultTask::Progress &progress) {
        return taskResult(importFile(path, tableName, hasHeader, delimiter, encoding, &progress));
    });
}

void CsvImporter::importIntoOn(ResultTask *task, const QString &databasePath, const QUrl &fileUrl,
                               const QString &tableName, bool hasHeader, const QString &delimiter,
                               const QString &encoding) const
{
    if (!task)
        return;
    task->startWork([=, path = filePath(fileUrl)](ResultTask::Progress &progress) {
        return taskResult(importFileInto(databasePath, path, tableName, hasHeader, delimiter, encoding, &progress));
    });
}

QVariantMap CsvImporter::previewFile(const QString &path, bool hasHeader, int sampleRows, const QString &encoding,
                                     ResultTask::Progress *progress)
{
    const auto failed = [](const QString &error) {
        return QVariantMap{{QStringLiteral("success"), false}, {QStringLiteral("error"), error}};
    };
    const CsvReader::Encoding chosen = CsvReader::encodingFromName(encoding);
    QString error;
    QString line;
    if (!CsvReader::firstLine(path, chosen, line, error))
        return failed(error);
    const QChar delimiter = CsvReader::detectDelimiter(line);
    CsvReader reader(delimiter, chosen);
    if (!readWith(reader, path, progress))
        return stopped(progress) ? QVariantMap() : failed(reader.error());
    const Records records = recordsOf(reader, hasHeader);
    if (records.isEmpty())
        return failed(kNoRows);

    const qsizetype width = records.constFirst().size();
    const QStringList names = columnNames(records.constFirst(), hasHeader);
    QStringList typeNotes;
    const QStringList types = columnTypes(records, names, hasHeader, typeNotes);
    QVariantList columns;
    for (qsizetype i = 0; i < width; ++i)
        columns.append(QVariantMap{{QStringLiteral("name"), names.at(i)}, {QStringLiteral("type"), types.at(i)}});

    QVariantList rows;
    for (qsizetype r = hasHeader ? 1 : 0; r < records.size() && rows.size() < sampleRows; ++r) {
        QStringList row;
        row.reserve(width);
        for (int c = 0; c < width; ++c)
            row << fieldAt(records.at(r), c).toString();
        rows.append(row);
    }
    return QVariantMap{{QStringLiteral("success"), true},
                       {QStringLiteral("delimiter"), QString(delimiter)},
                       {QStringLiteral("hasHeader"), hasHeader},
                       {QStringLiteral("table"), tableNameFor(QString(), path)},
                       {QStringLiteral("columns"), columns},
                       {QStringLiteral("rows"), rows},
                       {QStringLiteral("sampledRows"), rows.size()},
                       {QStringLiteral("encoding"), reader.encodingName()},
                       {QStringLiteral("notes"), notes(reader, hasHeader) + typeNotes}};
}

bool CsvImporter::importCsvInto(QSqlDatabase &database, const QString &path, const QString &tableName, bool hasHeader,
                                const QString &delimiter, const QString &encoding, QVariantMap &result,
                                ResultTask::Progress *progress)
{
    const auto fail = [&result](const QString &error) {
        result.insert(QStringLiteral("error"), error);
        return false;
    };
    const CsvReader::Encoding chosen = CsvReader::encodingFromName(encoding);
    QChar sep = delimiter.isEmpty() ? QChar() : delimiter.at(0);
    if (sep.isNull()) {
        QString line;
        QString error;
        sep = CsvReader::firstLine(path, chosen, line, error) ? CsvReader::detectDelimiter(line) : QLatin1Char(',');
    }
    CsvReader reader(sep, chosen);
    if (!readWith(reader, path, progress))
        return fail(reader.error());
    const Records records = recordsOf(reader, hasHeader);
    if (records.isEmpty())
        return fail(kNoRows);
    if (progress) {
        progress->rowsTotal.store(int(records.size() - (hasHeader ? 1 : 0)), std::memory_order_relaxed);
        progress->rowsDone.store(0, std::memory_order_relaxed);
    }

    const QString table = tableNameFor(tableName, path);
    const QStringList existing = database.tables(QSql::Tables);
    for (const QString &t : existing)
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return fail(QStringLiteral("A table named \"%1\" already exists in this database.").arg(table));

    const int width = int(records.constFirst().size());
    const QStringList names = columnNames(records.constFirst(), hasHeader);
    QStringList typeNotes;
    const QStringList types = columnTypes(records, names, hasHeader, typeNotes);
    QStringList definitions;
    QStringList marks;
    for (int i = 0; i < width; ++i) {
        definitions << quoteIdentifier(names.at(i)) + QLatin1Char(' ') + types.at(i);
        marks << QStringLiteral("?");
    }

    // The table is made inside the rows' transaction (SQLite's DDL is
    // transactional): a failed row or commit leaves no empty table behind.
    if (!database.transaction())
        return fail(QStringLiteral("Could not write the imported rows: %1").arg(database.lastError().text()));
    const auto rollBack = [&database, &fail](const QString &error) {
        database.rollback();
        return fail(error);
    };
    {
        QSqlQuery create(database);
        if (!create.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                             .arg(quoteIdentifier(table), definitions.join(QLatin1String(", ")))))
            return rollBack(QStringLiteral("CREATE TABLE failed: %1").arg(create.lastError().text()));
    }
    // The rows go in through SQLite's own interface on the same connection:
    // binding each value through QSqlQuery costs several times what
    // SQLite's insert does.
    sqlite3 *handle = sqliteConnection(database);
    sqlite3_stmt *insert = nullptr;
    const QString insertSql = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                  .arg(quoteIdentifier(table), marks.join(QLatin1String(", ")));
    if (!handle
        || sqlite3_prepare16_v2(handle, insertSql.utf16(), int(insertSql.size() * 2), &insert, nullptr) != SQLITE_OK) {
        const QString why = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("not a SQLite database");
        sqlite3_finalize(insert);
        return rollBack(QStringLiteral("Could not write the imported rows: %1").arg(why));
    }
    enum class Kind { Integer, Real, Text };
    QList<Kind> kinds;
    for (const QString &type : types)
        kinds << (type == QLatin1String("INTEGER") ? Kind::Integer
                  : type == QLatin1String("REAL")  ? Kind::Real
                                                    : Kind::Text);
    // The UTF-8 of each bound text, alive until the row is stepped.
    QList<QByteArray> texts(width);
    int inserted = 0;
    for (qsizetype r = hasHeader ? 1 : 0; r < records.size(); ++r) {
        const QStringList &record = records.at(r);
        for (int c = 0; c < width; ++c) {
            const QStringView field = fieldAt(record, c);
            const QStringView trimmed = field.trimmed();
            // A blank field is NULL whatever the column's type, and only a
            // blank one; text keeps its surrounding blanks, numbers do not.
            // Text goes in as UTF-8: SQLite drops a leading U+FEFF from
            // text bound as UTF-16.
            if (trimmed.isEmpty()) {
                sqlite3_bind_null(insert, c + 1);
            } else if (kinds.at(c) == Kind::Integer) {
                sqlite3_bind_int64(insert, c + 1, integerValue(trimmed));
            } else if (kinds.at(c) == Kind::Real) {
                // SQLite stores a NaN as NULL: a NaN stays the text it was.
                const double value = realValue(trimmed);
                if (std::isnan(value)) {
                    texts[c] = trimmed.toUtf8();
                    sqlite3_bind_text(insert, c + 1, texts[c].constData(), int(texts[c].size()), SQLITE_STATIC);
                } else {
                    sqlite3_bind_double(insert, c + 1, value);
                }
            } else {
                texts[c] = field.toUtf8();
                sqlite3_bind_text(insert, c + 1, texts[c].constData(), int(texts[c].size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(insert);
        if (rc != SQLITE_DONE) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(handle));
            sqlite3_finalize(insert);
            return rollBack(QStringLiteral("Row %1 failed to insert: %2").arg(QString::number(r), why));
        }
        sqlite3_reset(insert);
        ++inserted;
        if (progress && inserted % 4096 == 0) {
            progress->rowsDone.store(inserted, std::memory_order_relaxed);
            if (stopped(progress))
                break;
        }
    }
    sqlite3_finalize(insert);
    // A cancel before the commit leaves the database as it was.
    if (stopped(progress))
        return rollBack(QStringLiteral("The import was cancelled."));
    if (progress)
        progress->rowsDone.store(inserted, std::memory_order_relaxed);
    if (!database.commit())
        return rollBack(QStringLiteral("Could not write the imported rows: %1").arg(database.lastError().text()));
    result.insert(QStringLiteral("table"), table);
    result.insert(QStringLiteral("rowCount"), inserted);
    result.insert(QStringLiteral("columnCount"), width);
    result.insert(QStringLiteral("notes"), notes(reader, hasHeader) + typeNotes);
    return true;
}

QVariantMap CsvImporter::import(const QUrl &fileUrl, const QString &tableName, bool hasHeader,
                                const QString &delimiter, const QString &encoding) const
{
    return importFile(filePath(fileUrl), tableName, hasHeader, delimiter, encoding);
}

QVariantMap CsvImporter::importFile(const QString &path, const QString &tableName, bool hasHeader,
                                    const QString &delimiter, const QString &encoding, ResultTask::Progress *progress)
{
    const QString folder = ConnectionManager::importsFolderPath();
    QDir().mkpath(folder);
    const QString database =
        QStringLiteral("%1/%2-%3.sqlite").arg(folder, tableNameFor(tableName, path), newUuid().left(8));

    QVariantMap result;
    bool ok = false;
    QString openError;
    const bool opened = withConnection(database, openError, [&](QSqlDatabase &db) {
        ok = importCsvInto(db, path, tableName, hasHeader, delimiter, encoding, result, progress);
    });
    if (!opened) {
        result.insert(QStringLiteral("error"), QStringLiteral("Could not create SQLite file: %1").arg(openError));
    } else if (ok) {
        result.insert(QStringLiteral("database"), database);
    }
    if (!ok) {
        QFile::remove(database);
        QFile::remove(database + QStringLiteral("-journal"));
        if (stopped(progress))
            return {};
    }
    result.insert(QStringLiteral("success"), ok);
    return result;
}

QVariantMap CsvImporter::importInto(const QString &databasePath, const QUrl &fileUrl, const QString &tableName,
                                    bool hasHeader, const QString &delimiter, const QString &encoding) const
{
    return importFileInto(databasePath, filePath(fileUrl), tableName, hasHeader, delimiter, encoding);
}

QVariantMap CsvImporter::importFileInto(const QString &databasePath, const QString &path, const QString &tableName,
                                        bool hasHeader, const QString &delimiter, const QString &encoding,
                                        ResultTask::Progress *progress)
{
    QVariantMap result;
    if (!QFileInfo::exists(databasePath)) {
        result.insert(QStringLiteral("success"), false);
        result.insert(QStringLiteral("error"),
                      QStringLiteral("The database file no longer exists: %1").arg(databasePath));
        return result;
    }
    bool ok = false;
    QString openError;
    const bool opened = withConnection(databasePath, openError, [&](QSqlDatabase &db) {
        ok = importCsvInto(db, path, tableName, hasHeader, delimiter, encoding, result, progress);
    });
    if (!opened)
        result.insert(QStringLiteral("error"), QStringLiteral("Could not open the database: %1").arg(openError));
    else if (ok)
        result.insert(QStringLiteral("database"), databasePath);
    else if (stopped(progress))
        return {};
    result.insert(QStringLiteral("success"), ok);
    return result;
}
