/*
 * Runs one SaveNameDialog at a time and turns its end into accepted or rejected. open() builds the
 * dialog from the stored properties, so a title or filter set while it is shown counts from the
 * next open(). The dialog's finished signal leads to finish(), which picks the path, tears the
 * dialog down and reports. m_dialog is the shared state: it is non-null exactly while `visible`
 * reads true.
 */
#include "savefiledialog.h"

#include "localpath.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

SaveFileDialog::SaveFileDialog(QObject *parent)
    : QObject(parent)
{
}

SaveFileDialog::~SaveFileDialog()
{
    // Later, not now: the dialog may be inside its own replace question.
    if (m_dialog) {
        // The dialog is created without a parent widget, so no parent would delete it.
        m_dialog->hide();
        m_dialog->deleteLater();
    }
}

void SaveFileDialog::setTitle(const QString &title)
{
    // An equal value emits nothing, here and in the setters below, so a binding that writes back
    // does not loop.
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void SaveFileDialog::setNameFilters(const QStringList &filters)
{
    if (m_nameFilters == filters)
        return;
    m_nameFilters = filters;
    emit nameFiltersChanged();
}

void SaveFileDialog::setDefaultSuffix(const QString &suffix)
{
    if (m_defaultSuffix == suffix)
        return;
    m_defaultSuffix = suffix;
    emit defaultSuffixChanged();
}

void SaveFileDialog::setSelectedFile(const QUrl &file)
{
    if (m_selectedFile == file)
        return;
    m_selectedFile = file;
    emit selectedFileChanged();
}

void SaveFileDialog::setCurrentFolder(const QUrl &folder)
{
    if (m_currentFolder == folder)
        return;
    m_currentFolder = folder;
    emit currentFolderChanged();
}

QString SaveFileDialog::startFolder() const
{
    const QString suggested = localPath(m_selectedFile);
    QStringList candidates;
    if (!suggested.isEmpty())
        candidates << QFileInfo(suggested).absolutePath();
    const QString folder = localPath(m_currentFolder);
    if (!folder.isEmpty())
        candidates << folder;
    // The order of the candidates is their priority: with /data/out/a.csv suggested and /tmp as
    // current folder, a missing /data/out gives /tmp.
    for (const QString &candidate : std::as_const(candidates))
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    return QDir::homePath();
}

void SaveFileDialog::open()
{
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // Qt aborts the process when a widget is created without a QApplication; a QGuiApplication is
    // not enough.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning("SaveFileDialog needs a QApplication");
        emit rejected();
        return;
    }
    auto *dialog = new SaveNameDialog(nullptr, m_title, startFolder());
    dialog->setObjectName(objectName());
    // finish() still reads the chosen name after the dialog has closed and does the deleting
    // itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setLabelText(QFileDialog::Accept, tr("&Save"));
    if (!m_nameFilters.isEmpty())
        dialog->setNameFilters(m_nameFilters);
    dialog->setDefaultSuffix(m_defaultSuffix);
    const QString suggested = localPath(m_selectedFile);
    if (!suggested.isEmpty() && !QFileInfo(suggested).isDir())
        dialog->selectFile(QFileInfo(suggested).fileName());
    // Over the window the user works in, blocking it while open.
    dialog->setWindowModality(Qt::ApplicationModal);
    // Forces the native window into being; windowHandle() may be null before that.
    dialog->winId();
    if (QWindow *handle = dialog->windowHandle()) {
        QWindow *owner = QGuiApplication::focusWindow();
        // No window has the focus when the application is in the background. The list may hold the
        // dialog's own window, hence the check that it does not become its own parent.
        if (!owner && !QGuiApplication::topLevelWindows().isEmpty())
            owner = QGuiApplication::topLevelWindows().constFirst();
        if (owner && owner != handle)
            handle->setTransientParent(owner);
    }
    connect(dialog, &QDialog::finished, this, &SaveFileDialog::finish);
    // Set before visibleChanged, so that a handler already reads `visible` as true.
    m_dialog = dialog;
    emit visibleChanged();
    dialog->open();
    // Keys go to the dialog, not to the window beneath it (whose shortcuts
    // would take Enter).
    dialog->activateWindow();
}

void SaveFileDialog::close()
{
    if (!m_dialog)
        return;
    QFileDialog *dialog = m_dialog;
    // Cleared before visibleChanged, so a handler reads `visible` as false and may call open()
    // again.
    m_dialog = nullptr;
    disconnect(dialog, nullptr, this, nullptr);
    dialog->hide();
    dialog->deleteLater();
    emit visibleChanged();
}

void SaveFileDialog::finish(int result)
{
    SaveNameDialog *dialog = m_dialog;
    if (!dialog)
        return;
    // The widget dialog's name as the user typed it; a native dialog's own
    // answer, which may hand the name back as typed, without the suffix.
    QString chosen;
    if (result == QDialog::Accepted) {
        chosen = dialog->chosenFile();
        if (chosen.isEmpty()) {
            chosen = dialog->selectedFiles().value(0);
            // With the suffix "csv", "report" becomes "report.csv" while "report.txt" stays as it
            // is.
            if (!chosen.isEmpty() && !m_defaultSuffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
                chosen += QLatin1Char('.') + m_defaultSuffix;
        }
    }
    // The state is reset before the signals, so a handler may open the next dialog. Deletion is
    // deferred because this runs inside the dialog's own finished signal.
    m_dialog = nullptr;
    disconnect(dialog, nullptr, this, nullptr);
    dialog->hide();
    dialog->deleteLater();
    emit visibleChanged();
    // Covers a cancelled dialog as well as an accepted one that named no file.
    if (chosen.isEmpty()) {
        emit rejected();
        return;
    }
    // Stored before accepted(), whose handler reads it. Choosing the same file again emits
    // accepted() without selectedFileChanged().
    setSelectedFile(QUrl::fromLocalFile(chosen));
    emit accepted();
}
