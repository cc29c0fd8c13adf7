#include "profilemanager.h"

#include "removerecordbyid.h"
#include "settingsrecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {
const QString SettingsKey = QStringLiteral("profiles");
const QString IdKey = QStringLiteral("id");

// What a connection gets whose profile may be among those that could not be
// read: every rule at its safest.
QVariantMap failClosedProfile(const QString &id)
{
    return {{IdKey, id},
            {QStringLiteral("name"), QStringLiteral("Profile unreadable: read-only")},
            {QStringLiteral("readOnly"), true},
            {QStringLiteral("confirmDelete"), true},
            {QStringLiteral("confirmDrop"), true},
            {QStringLiteral("confirmTruncate"), true},
            {QStringLiteral("confirmUpdateWithoutWhere"), true},
            {QStringLiteral("allowLiveShare"), false},
            {QStringLiteral("unreadable"), true}};
}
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
    QString problem;
    const QJsonArray array = readSettingsArray(SettingsKey, &problem);
    for (const QJsonValue &element : array)
        m_profiles.append(element.toObject().toVariantMap());
    // A settings file QSettings cannot read in full may have lost the line
    // that held the profiles; one that still holds them holds them whole.
    if (problem.isEmpty() && !QSettings().contains(SettingsKey) && settingsFileDamaged())
        problem = QStringLiteral("the settings file is damaged and holds none");
    if (problem.isEmpty())
        return;
    m_unreadable = true;
    m_loadProblem = QStringLiteral("The safety profiles could not be read (") + problem + QStringLiteral("). ")
        + keepSettingsFile()
        + QStringLiteral(" Until they are mended, a connection whose profile is not found runs read-only with "
                         "every confirmation, and changes to profiles are not saved.");
}

void ProfileManager::save() const
{
    // Saving would replace the text that still holds the unreadable profiles:
    // connections naming them would then run without any rule.
    if (m_unreadable)
        return;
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
    return m_unreadable ? failClosedProfile(id) : QVariantMap();
}
