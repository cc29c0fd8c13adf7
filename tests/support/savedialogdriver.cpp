/*
 * Finds the QFileDialog behind the object a test passes in, picks its child widgets by name or
 * role, and works them with set text and synthetic key clicks. Widgets are looked up afresh on
 * each call, so only the last question's text lasts between calls, and a null or foreign object
 * gives false, null or an empty value. A question raised by Enter blocks that key click until it
 * is answered, so answerNextQuestion() must be called before the key is sent.
 */
#include "savedialogdriver.h"

#include "savefiledialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>

QFileDialog *SaveDialogDriver::widget(QObject *saveDialog)
{
    auto *dialog = qobject_cast<SaveFileDialog *>(saveDialog);
    return dialog ? dialog->dialog() : nullptr;
}

QLineEdit *SaveDialogDriver::nameField(QObject *saveDialog)
{
    QFileDialog *w = widget(saveDialog);
    // "fileNameEdit" is the object name inside Qt's own widget dialog; a native platform dialog
    // has no such child, and the result is then null.
    return w ? w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
}

QLineEdit *SaveDialogDriver::focusedField(QObject *saveDialog)
{
    QLineEdit *field = nameField(saveDialog);
    if (!field || !field->isVisible()) {
        qWarning("no name field is shown");
        return nullptr;
    }
    // As the user's click on the dialog would: its window takes the keys.
    QFileDialog *w = widget(saveDialog);
    w->activateWindow();
    // A time-out here only warns; the field still gets the focus, and the caller's check of its
    // text decides the result.
    if (!QTest::qWaitForWindowActive(w, 5000))
        qWarning("the save dialog did not become the active window");
    field->setFocus(Qt::OtherFocusReason);
    return field;
}

namespace {
bool holds(const QLineEdit *field, const QString &text, const char *after)
{
    // `after` completes the warning, as in: the name field holds a.csv after typing b.csv.
    if (field->text() != text)
        qWarning().noquote() << "the name field holds" << field->text() << after << text;
    return field->text() == text;
}
}

bool SaveDialogDriver::type(QObject *saveDialog, const QString &text)
{
    QLineEdit *field = focusedField(saveDialog);
    if (field)
        field->setText(text);
    return field && holds(field, text, "after typing");
}

bool SaveDialogDriver::pasteAndEnter(QObject *saveDialog, const QString &text)
{
    QLineEdit *field = focusedField(saveDialog);
    if (!field)
        return false;
    QGuiApplication::clipboard()->setText(text);
    // Selecting all first makes the paste replace the old name: "new.csv" over "old.csv" gives
    // "new.csv", not both joined.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // Checked before Enter, which may close the dialog or open a question. Enter is sent even if
    // the check fails, and the result speaks of the paste alone, not of the acceptance.
    const bool pasted = holds(field, text, "after pasting");
    QTest::keyClick(field, Qt::Key_Return);
    return pasted;
}

bool SaveDialogDriver::press(QObject *saveDialog, int key)
{
    QLineEdit *field = nameField(saveDialog);
    if (!field)
        return false;
    // Unlike typing, this needs neither a visible nor a focused field; true means the key was
    // sent, not that the dialog acted on it.
    QTest::keyClick(field, Qt::Key(key));
    return true;
}

bool SaveDialogDriver::goTo(QObject *saveDialog, const QString &folder)
{
    QFileDialog *w = widget(saveDialog);
    if (!w)
        return false;
    w->setDirectory(folder);
    // Absolute paths are compared, so "/tmp/a/" and "/tmp/a" count as the same folder.
    return QDir(w->directory()).absolutePath() == QDir(folder).absolutePath();
}

QString SaveDialogDriver::acceptText(QObject *saveDialog) const
{
    QFileDialog *w = widget(saveDialog);
    auto *box = w ? w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")) : nullptr;
    if (!box)
        return QString();
    // Chosen by role, so it works whatever the button says; "&Save" comes back as "Save".
    for (QAbstractButton *button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return button->text().remove(QLatin1Char('&'));
    return QString();
}

QString SaveDialogDriver::folder(QObject *saveDialog) const
{
    QFileDialog *w = widget(saveDialog);
    return w ? w->directory().absolutePath() : QString();
}

QString SaveDialogDriver::typedName(QObject *saveDialog) const
{
    QLineEdit *field = nameField(saveDialog);
    return field ? field->text() : QString();
}

QString SaveDialogDriver::windowTitle(QObject *saveDialog) const
{
    QFileDialog *w = widget(saveDialog);
    return w ? w->windowTitle() : QString();
}

QStringList SaveDialogDriver::nameFilters(QObject *saveDialog) const
{
    QFileDialog *w = widget(saveDialog);
    return w ? w->nameFilters() : QStringList();
}

void SaveDialogDriver::answerNextQuestion(bool replace)
{
    // Cleared so that an earlier question's text can't pass for the next one's.
    m_lastQuestion.clear();
    // The question runs its own event loop inside the key press that asked
    // it; a timer inside that loop finds it and answers.
    auto *timer = new QTimer(this);
    timer->setInterval(20);
    // Ticks until a visible message box is the active modal widget; other modal widgets are passed
    // over.
    QObject::connect(timer, &QTimer::timeout, this, [this, timer, replace] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_lastQuestion = box->text();
        // Stopped before the answer, so no later tick can answer twice; deleteLater() because this
        // code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        QAbstractButton *button = box->button(replace ? QMessageBox::Yes : QMessageBox::No);
        if (button)
            button->click();
        else
            box->reject();
    });
    timer->start();
}

bool SaveDialogDriver::exists(const QString &path) const
{
    return QFileInfo::exists(path);
}

QString SaveDialogDriver::read(const QString &path) const
{
    QFile file(path);
    // An unreadable or absent file reads as empty text, just like an empty one; exists() tells an
    // absent one apart.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool SaveDialogDriver::write(const QString &path, const QString &text) const
{
    QFile file(path);
    // Writing empty text returns 0 bytes, which counts as success; only a negative result is an
    // error.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

bool SaveDialogDriver::makeFolder(const QString &path) const
{
    return QDir().mkpath(path);
}
