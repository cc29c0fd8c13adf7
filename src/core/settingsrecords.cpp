#include "settingsrecords.h"

#include <QJsonDocument>
#include <QSettings>
#include <QUuid>

QJsonArray readSettingsArray(const QString &key)
{
    const QString text = QSettings().value(key).toString();
    if (text.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    return doc.array();
}

void writeSettingsArray(const QString &key, const QJsonArray &array)
{
    QSettings().setValue(key, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

QString newRecordId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
