/*
 * Keeps JSON arrays as text in the default QSettings store, and checks or copies the file behind
 * it. The damage check and the copy work on the bytes on disk, not on values QSettings has already
 * parsed.
 */
#include "settingsrecords.h"

#include "unreadablecopy.h"

#include <QFile>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryFile>
#include <QUuid>

QJsonArray readSettingsArray(const QString &key, QString *problem)
{
    if (problem)
        problem->clear();
    const QString text = QSettings().value(key).toString();
    if (text.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser's offset counts from 0, so a stop at offset 4 is reported as character 5.
        if (problem)
            *problem = QStringLiteral("%1 at character %2").arg(error.errorString()).arg(error.offset + 1);
        return {};
    }
    if (!doc.isArray()) {
        if (problem)
            *problem = QStringLiteral("it is not a list");
        return {};
    }
    const QJsonArray array = doc.array();
    // Runs only when the caller asked for a problem, and stops at the first bad element: [{}, 5]
    // gives "entry 2 is not a record". The array is still returned whole, so callers must expect
    // elements that are not objects.
    for (qsizetype i = 0; problem && i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            *problem = QStringLiteral("entry %1 is not a record").arg(i + 1);
            break;
        }
    }
    return array;
}

void writeSettingsArray(const QString &key, const QJsonArray &array)
{
    QSettings().setValue(key, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

QString newRecordId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool settingsFileDamaged()
{
    // QSettings parses a file once per process and keeps it in a cache that
    // every later object shares; only that first read sets FormatError. The
    // bytes on disk are parsed afresh instead, from a copy under a name no
    // other object uses.
    QFile file(QSettings().fileName());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTemporaryFile copy;
    // The flush matters because QSettings opens the copy by name and would miss bytes still
    // buffered here. A copy that is not complete gives no verdict, and the answer is then false.
    if (!copy.open() || copy.write(file.readAll()) != file.size() || !copy.flush())
        return false;
    QSettings check(copy.fileName(), QSettings::IniFormat);
    check.allKeys();
    return check.status() == QSettings::FormatError;
}

QString keepSettingsFile()
{
    const QString path = QSettings().fileName();
    QFile file(path);
    QString copy;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // A read that broke off midway leaves `copy` empty, so part of the file is never kept as
        // if it were the whole.
        if (file.error() == QFileDevice::NoError)
            copy = keepUnreadableCopy(path, bytes);
    }
    if (copy.isEmpty())
        return QStringLiteral("No copy of %1 could be made.").arg(path);
    return QStringLiteral("The file was kept as %1 beside %2.").arg(copy, path);
}
