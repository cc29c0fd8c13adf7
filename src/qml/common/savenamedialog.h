#pragma once

#include <QFileDialog>
#include <QString>

// QtWidgets' file dialog in save mode that takes the name in its name field
// as it stands. Qt's widget dialog reads double quotes in that field as a
// list of names ("a" "b") and saves under the first quoted part, so
// `with "dq" name.csv` became dq.csv. Here the field's text is the file:
// relative to the folder shown (a folder part included), or a whole path;
// the default suffix is added to a name without a dot, a folder named so
// is entered instead, and an existing file is replaced only after the user
// agrees (the question Qt's dialog asks). A native dialog keeps its own
// rules, and chosenFile() stays empty for it.
class SaveNameDialog : public QFileDialog
{
    Q_OBJECT

public:
    using QFileDialog::QFileDialog;

    // The file the user accepted in the name field; empty until then.
    QString chosenFile() const { return m_chosen; }

public slots:
    void accept() override;

private:
    QString m_chosen;
};
