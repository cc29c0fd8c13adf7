#include "savenamedialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

void SaveNameDialog::accept()
{
    auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QString typed = field && field->isVisible() ? field->text() : QString();
    // A native dialog, no name (the dialog's own handling of the list) or
    // ".." (up one folder) is Qt's.
    if (typed.isEmpty() || typed == QLatin1String(".."))
        return QFileDialog::accept();

    QString path = typed;
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    else if (!QDir::isAbsolutePath(path))
        path = directory().absolutePath() + QLatin1Char('/') + path;
    path = QDir::cleanPath(path);
    if (QFileInfo(path).isDir()) {
        setDirectory(path);
        field->clear();
        return;
    }
    if (!defaultSuffix().isEmpty() && !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + defaultSuffix();
    const QFileInfo info(path);
    if (info.exists()) {
        const auto answer = QMessageBox::warning(
            this, windowTitle(), tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // A folder that does not exist, or a name the disk refuses, is the
    // writer's to say, with the file and the reason.
    m_chosen = path;
    QDialog::accept();
}
