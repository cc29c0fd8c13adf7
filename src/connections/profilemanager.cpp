#include "profilemanager.h"

#include "removerecordbyid.h"
#include "settingsrecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString SettingsKey = QStringLiteral("profiles");
const QString IdKey = QStringLiteral("id");
}

ProfileManager::ProfileManager(QObject *parent)
    : QObject(parent)
{
    load();
}

void ProfileManager::load()
{
    // An element that is not an object becomes an empty record, which stays
    // listed.
    const QJsonArray array = readSettingsArray(SettingsKey);
    for (const QJsonValue &element : array)
        m_profiles.append(element.toObject().toVariantMap());
}

void ProfileManager::save() const
{
    QJsonArray array;
    for (const QVariantMap &record : m_profiles)
        array.append(QJsonObject::fromVariantMap(record));
    writeSettingsArray(SettingsKey, array);
}

QVariantList ProfileManager::profiles() const
{
    QVariantList list;
    list.reserve(m_profiles.size());
    for (const QVariantMap &record : m_profiles)
        list.append(record);
    return list;
}

void ProfileManager::addProfile(const QVariantMap &data)
{
    QVariantMap record = data;
    record.insert(IdKey, newRecordId());
    m_profiles.append(record);
    save();
    emit profilesChanged();
}

void ProfileManager::updateProfile(const QString &id, const QVariantMap &data)
{
    for (QVariantMap &record : m_profiles) {
        if (record.value(IdKey).toString() != id)
            continue;
        record = data;
        record.insert(IdKey, id);
        save();
        emit profilesChanged();
        return;
    }
}

void ProfileManager::removeProfile(const QString &id)
{
    removeRecordById(m_profiles, id);
    save();
    emit profilesChanged();
}

QVariantMap ProfileManager::profile(const QString &id) const
{
    if (id.isEmpty())
        return {};
    for (const QVariantMap &record : m_profiles) {
        if (record.value(IdKey).toString() == id)
            return record;
    }
    return {};
}
