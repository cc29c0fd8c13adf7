#include "sshmanager.h"

#include "credentialstore.h"
#include "jsonimportexport.h"
#include "knownhosts.h"
#include "localpath.h"
#include "removerecordbyid.h"
#include "settingsrecords.h"
#include "sshtunnel.h"
#include "workpool.h"

#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
const QString SettingsKey = QStringLiteral("sshConfigs");
const QString PasswordKey = QStringLiteral("password");
const QString IdKey = QStringLiteral("id");

QString credentialKey(const QString &id)
{
    return QStringLiteral("ssh_") + id;
}

QJsonArray recordsWithoutPasswords(const QList<QVariantMap> &records)
{
    QJsonArray array;
    for (QVariantMap record : records) {
        record.remove(PasswordKey);
        array.append(QJsonObject::fromVariantMap(record));
    }
    return array;
}

// Pool thread: touches nothing but its own copy of the configuration.
SshTestOutcome runSshTest(const QVariantMap &config)
{
    SshTestOutcome outcome;
    outcome.message = sshConfigProblem(config);
    if (!outcome.message.isEmpty())
        return outcome;
    const QString host = config.value(QStringLiteral("host")).toString();
    const int port = sshPort(config);
    if (isHostKnown(host, port)) {
        outcome.success = testSshLogin(config, outcome.message);
        return outcome;
    }
    outcome.host = host + QLatin1Char(':') + QString::number(port);
    QString error;
    if (fetchHostKey(host, port, outcome.hostKeys, outcome.fingerprints, error))
        outcome.needsHostKeyConfirmation = true;
    else
        outcome.message = error;
    return outcome;
}

constexpr auto importResult = &JsonImportExport::result;
} // namespace

SshManager::SshManager(CredentialStore *store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    load();
}

SshManager::~SshManager()
{
    const QList<SshTunnel *> tunnels = m_tunnels.values();
    m_tunnels.clear();
    for (SshTunnel *tunnel : tunnels) {
        tunnel->disconnect(this);
        tunnel->stop();
        delete tunnel;
    }
}

void SshManager::load()
{
    bool rewrite = false;
    QString problem;
    const QJsonArray array = readSettingsArray(SettingsKey, &problem);
    if (!problem.isEmpty())
        m_loadProblem = QStringLiteral("The SSH configurations could not be read (") + problem
            + QStringLiteral("). ") + keepSettingsFile()
            + QStringLiteral(" Changes to SSH configurations are not saved until they are mended.");
    for (const QJsonValue &element : array) {
        const QVariantMap record = element.toObject().toVariantMap();
        const QString id = record.value(IdKey).toString();
        const QString password = record.value(PasswordKey).toString();
        if (password.isEmpty()) {
            if (m_store && !id.isEmpty()) {
                // The answer may come after this manager is gone: the store
                // outlives it.
                QPointer<SshManager> self(this);
                m_store->read(credentialKey(id), [self, id](const QString &value, const QString &) {
                    if (!self || value.isEmpty())
                        return;
                    for (QVariantMap &r : self->m_configs) {
                        if (r.value(IdKey).toString() == id) {
                            r.insert(PasswordKey, value);
                            break;
                        }
                    }
                    emit self->configsChanged();
                });
            }
        } else {
            // A password found in the settings text moves to the keychain and
            // out of the settings.
            if (m_store && !id.isEmpty())
                m_store->write(credentialKey(id), password);
            rewrite = true;
        }
        m_configs.append(record);
    }
    if (rewrite)
        save();
}

void SshManager::save() const
{
    // The stored text still holds what could not be read.
    if (!m_loadProblem.isEmpty())
        return;
    writeSettingsArray(SettingsKey, recordsWithoutPasswords(m_configs));
}

void SshManager::storePassword(const QString &id, const QString &password)
{
    if (!m_store || id.isEmpty())
        return;
    if (password.isEmpty())
        m_store->remove(credentialKey(id));
    else
        m_store->write(credentialKey(id), password);
}

QVariantList SshManager::configs() const
{
    QVariantList list;
    list.reserve(m_configs.size());
    for (QVariantMap record : m_configs) {
        record.remove(PasswordKey);
        list.append(record);
    }
    return list;
}

QString SshManager::validateConfig(const QVariantMap &data) const
{
    return sshConfigProblem(data);
}

bool SshManager::addConfig(const QVariantMap &data)
{
    if (!sshConfigProblem(data).isEmpty())
        return false;
    QVariantMap record = data;
    const QString id = newRecordId();
    record.insert(IdKey, id);
    storePassword(id, record.value(PasswordKey).toString());
    m_configs.append(record);
    save();
    emit configsChanged();
    return true;
}

bool SshManager::updateConfig(const QString &id, const QVariantMap &data)
{
    if (!sshConfigProblem(data).isEmpty())
        return false;
    for (QVariantMap &existing : m_configs) {
        if (existing.value(IdKey).toString() != id)
            continue;
        QVariantMap record = data;
        record.insert(IdKey, id);
        storePassword(id, record.value(PasswordKey).toString());
        existing = record;
        save();
        emit configsChanged();
        return true;
    }
    return false;
}

void SshManager::removeConfig(const QString &id)
{
    if (m_store)
        m_store->remove(credentialKey(id));
    removeRecordById(m_configs, id);
    save();
    emit configsChanged();
}

void SshManager::testConfig(const QVariantMap &data)
{
    emit testPending(true);
    auto *watcher = new QFutureWatcher<SshTestOutcome>(this);
    connect(watcher, &QFutureWatcher<SshTestOutcome>::finished, this, [this, watcher, data] {
        const SshTestOutcome outcome = watcher->result();
        watcher->deleteLater();
        finishTest(data, outcome);
    });
    watcher->setFuture(WorkPool::run(runSshTest, data));
}

void SshManager::finishTest(const QVariantMap &config, const SshTestOutcome &outcome)
{
    emit testPending(false);
    if (outcome.needsHostKeyConfirmation) {
        m_pendingTestConfig = config;
        m_pendingHostKeys = outcome.hostKeys;
        emit hostKeyConfirmationRequired(outcome.host, outcome.fingerprints);
        return;
    }
    emit testResult(outcome.success, outcome.message);
}

void SshManager::acceptTestHostKey()
{
    if (m_pendingTestConfig.isEmpty())
        return;
    const QVariantMap config = m_pendingTestConfig;
    const QString hostKeys = m_pendingHostKeys;
    m_pendingTestConfig.clear();
    m_pendingHostKeys.clear();
    if (appendKnownHost(hostKeys))
        testConfig(config);
    else
        emit testResult(false, QStringLiteral("Could not save the host key to ~/.ssh/known_hosts."));
}

void SshManager::rejectTestHostKey()
{
    if (m_pendingTestConfig.isEmpty())
        return;
    m_pendingTestConfig.clear();
    m_pendingHostKeys.clear();
    emit testResult(false, QStringLiteral("SSH host key was not trusted — test cancelled."));
}

bool SshManager::exportConfigs(const QUrl &fileUrl)
{
    QJsonObject root;
    root.insert(QStringLiteral("version"), 1);
    root.insert(SettingsKey, recordsWithoutPasswords(m_configs));
    // Written in full or not at all: a failed write is not reported as an
    // export, and an existing file stays as it was.
    return JsonImportExport::write(localPath(fileUrl), root);
}

QVariantMap SshManager::importConfigs(const QUrl &fileUrl)
{
    const JsonImportExport::Read file = JsonImportExport::read(localPath(fileUrl));
    if (!file.failure.isEmpty())
        return importResult(false, file.failure);
    int imported = 0;
    int duplicates = 0;
    // Entries that are no SSH configuration (not an object, no name, or a
    // refused host or user): counted, and the first one named.
    int invalid = 0;
    QString firstInvalid;
    const QJsonArray array = file.records(SettingsKey);
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        QVariantMap record = element.toObject().toVariantMap();
        record.remove(PasswordKey);
        QString problem;
        if (!element.isObject())
            problem = QStringLiteral("not an object");
        else if (record.value(QStringLiteral("name")).toString().isEmpty())
            problem = QStringLiteral("no name");
        else
            problem = sshConfigProblem(record);
        if (!problem.isEmpty()) {
            if (invalid++ == 0) {
                if (problem.endsWith(QLatin1Char('.')))
                    problem.chop(1);
                firstInvalid = QStringLiteral("entry %1, %2").arg(QString::number(i + 1), problem);
            }
            continue;
        }
        const QString id = record.value(IdKey).toString();
        if (id.isEmpty()) {
            record.insert(IdKey, newRecordId());
        } else if (!configById(id).isEmpty()) {
            ++duplicates;
            continue;
        }
        m_configs.append(record);
        ++imported;
    }
    const QString skipped = JsonImportExport::skippedInvalid(invalid, firstInvalid);
    if (imported > 0) {
        save();
        emit configsChanged();
        QString message = QStringLiteral("Imported %1 SSH config(s).").arg(imported);
        message += JsonImportExport::skippedDuplicates(duplicates);
        message += skipped;
        message += QStringLiteral(" Passwords must be re-entered.");
        return importResult(true, message);
    }
    if (duplicates > 0)
        return importResult(false, QStringLiteral("All SSH configs already exist. Nothing imported.") + skipped);
    return importResult(false, QStringLiteral("No valid SSH configs found in file.") + skipped);
}

QVariantMap SshManager::configById(const QString &id) const
{
    for (const QVariantMap &record : m_configs) {
        if (record.value(IdKey).toString() == id)
            return record;
    }
    return {};
}

void SshManager::adoptTunnel(const QString &connectionName, SshTunnel *tunnel)
{
    stopTunnel(connectionName);
    if (!tunnel)
        return;
    tunnel->setParent(this);
    m_tunnels.insert(connectionName, tunnel);
    connect(tunnel, &SshTunnel::closedUnexpectedly, this, [this, connectionName, tunnel](const QString &output) {
        if (m_tunnels.value(connectionName) != tunnel)
            return;
        m_tunnels.remove(connectionName);
        // Not inside the handler of its own process's end.
        tunnel->deleteLater();
        emit tunnelClosed(connectionName, output);
    });
}

void SshManager::stopTunnel(const QString &connectionName)
{
    SshTunnel *tunnel = m_tunnels.take(connectionName);
    if (!tunnel)
        return;
    tunnel->disconnect(this);
    tunnel->stop();
    delete tunnel;
}

QVariantMap SshManager::tunnelForwardFailure(const QString &connectionName)
{
    SshTunnel *tunnel = m_tunnels.value(connectionName);
    const QString error = tunnel ? tunnel->forwardFailure() : QString();
    if (error.isEmpty())
        return {};
    return {{QStringLiteral("remoteHost"), tunnel->remoteHost()},
            {QStringLiteral("remotePort"), tunnel->remotePort()},
            {QStringLiteral("error"), error}};
}

qint64 SshManager::tunnelProcessId(const QString &connectionName) const
{
    const SshTunnel *tunnel = m_tunnels.value(connectionName);
    return tunnel ? tunnel->processId() : 0;
}

void SshManager::checkTunnel(const QString &connectionName)
{
    if (SshTunnel *tunnel = m_tunnels.value(connectionName))
        tunnel->checkProcess();
}
