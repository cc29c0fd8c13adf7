#pragma once

#include <QObject>
#include <QString>

class QFileDialog;
class QLineEdit;

// Drives the program's real save dialog (SaveFileDialog, QtWidgets'
// QFileDialog under the offscreen platform) from Qt Quick tests, as a user
// would: type into the file-name field, press Enter, answer the question
// about replacing a file. Reached in QML as the context object "saveDialogs".
class SaveDialogDriver : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The dialog's file-name field holds `text` in place of what it held,
    // set in one edit with the field focused, as the user's typing leaves
    // it; false when the dialog is not shown or the field holds anything
    // else. (Keys typed one by one are no sure way there: on a real X
    // server the name completer's pop-up is a window of its own, and while
    // it has the keyboard a file it matches is written into the field.)
    Q_INVOKABLE bool type(QObject *saveDialog, const QString &text);
    // The user's paste of `text` over the field's name (Ctrl+A, Ctrl+V) and
    // Enter at once, with no event handled between them, as a fast hand or
    // a paste with Enter does.
    Q_INVOKABLE bool pasteAndEnter(QObject *saveDialog, const QString &text);
    // The dialog shows `folder`, as when the user goes there.
    Q_INVOKABLE bool goTo(QObject *saveDialog, const QString &folder);
    // Enter in the file-name field, as the user accepts.
    Q_INVOKABLE bool pressEnter(QObject *saveDialog) { return press(saveDialog, Qt::Key_Return); }
    // Escape: the dialog is dismissed.
    Q_INVOKABLE bool pressEscape(QObject *saveDialog) { return press(saveDialog, Qt::Key_Escape); }
    // What the accept button says (without its mnemonic).
    Q_INVOKABLE QString acceptText(QObject *saveDialog) const;
    // The folder the dialog shows, and the name in its file-name field.
    Q_INVOKABLE QString folder(QObject *saveDialog) const;
    Q_INVOKABLE QString typedName(QObject *saveDialog) const;
    Q_INVOKABLE QString windowTitle(QObject *saveDialog) const;
    Q_INVOKABLE QStringList nameFilters(QObject *saveDialog) const;
    // The next question that opens over the dialog (the replace question)
    // gets Yes (`replace`) or No; its text is then in lastQuestion().
    Q_INVOKABLE void answerNextQuestion(bool replace);
    Q_INVOKABLE QString lastQuestion() const { return m_lastQuestion; }

    // Files on disk, for the checks.
    Q_INVOKABLE bool exists(const QString &path) const;
    Q_INVOKABLE QString read(const QString &path) const;
    Q_INVOKABLE bool write(const QString &path, const QString &text) const;
    Q_INVOKABLE bool makeFolder(const QString &path) const;

private:
    static bool press(QObject *saveDialog, int key);
    static QLineEdit *focusedField(QObject *saveDialog);
    static QFileDialog *widget(QObject *saveDialog);
    static QLineEdit *nameField(QObject *saveDialog);

    QString m_lastQuestion;
};
