#pragma once

#include "savenamedialog.h"

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>


// A save dialog that works on Qt 6.4 with and without a desktop theme: Qt's
// own Quick file dialog (the one used on a bare X server) ignores the save
// mode, so a typed new name never reaches the handler and an existing file
// is replaced without asking. This one shows QtWidgets' QFileDialog in save
// mode, which is the desktop's native dialog where a platform theme provides
// one and Qt's widget dialog elsewhere: a typed name is taken (the default
// suffix added when it has none), Enter accepts, the accept button says
// "Save", and choosing an existing file asks before replacing it.
//
// QML sets the title, filters and suffix, may suggest a file in
// `selectedFile` (its folder is used when it exists, else the home folder),
// calls open(), and reads the chosen file from `selectedFile` (a "file:" URL)
// in onAccepted. It needs a QApplication; without one, open() reports
// rejected() at once.
class SaveFileDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(QString defaultSuffix READ defaultSuffix WRITE setDefaultSuffix NOTIFY defaultSuffixChanged)
    Q_PROPERTY(QUrl selectedFile READ selectedFile WRITE setSelectedFile NOTIFY selectedFileChanged)
    Q_PROPERTY(QUrl currentFolder READ currentFolder WRITE setCurrentFolder NOTIFY currentFolderChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

public:
    explicit SaveFileDialog(QObject *parent = nullptr);
    ~SaveFileDialog() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList &filters);
    QString defaultSuffix() const { return m_defaultSuffix; }
    void setDefaultSuffix(const QString &suffix);
    QUrl selectedFile() const { return m_selectedFile; }
    void setSelectedFile(const QUrl &file);
    QUrl currentFolder() const { return m_currentFolder; }
    void setCurrentFolder(const QUrl &folder);
    bool isVisible() const { return m_dialog != nullptr; }

    // The folder the dialog opens in: the suggested file's folder, else
    // `currentFolder`, when it exists; else the home folder.
    QString startFolder() const;
    // The dialog while it is shown (tests drive it), else null.
    QFileDialog *dialog() const { return m_dialog; }

    Q_INVOKABLE void open();
    // Hides the dialog without reporting either outcome.
    Q_INVOKABLE void close();

signals:
    void titleChanged();
    void nameFiltersChanged();
    void defaultSuffixChanged();
    void selectedFileChanged();
    void currentFolderChanged();
    void visibleChanged();
    void accepted();
    void rejected();

private:
    void finish(int result);

    QString m_title;
    QStringList m_nameFilters;
    QString m_defaultSuffix;
    QUrl m_selectedFile;
    QUrl m_currentFolder;
    QPointer<SaveNameDialog> m_dialog;
};
