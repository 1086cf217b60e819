// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window: shows the example's name and asks for its new name.
class NewName : public QDialog
{
    Q_OBJECT

public:
    explicit NewName(const QString &exampleName, QWidget *parent = nullptr);

    // What the caller does with a name given by Ok, while the window stays on screen: true
    // when it is taken, false when the window stays for the user to mend it.
    using Taker = std::function<bool(const QString &name)>;

    // Shows the window until a name given is taken, or the user gives up (Annulla, closing
    // the window). The field keeps what was typed before, selected, for the user to mend it;
    // the first time it holds the example's name with the part before its extension selected.
    std::optional<QString> askName(const Taker &taker = {});

protected:
    // Escape leaves the window as it is: only Annulla and closing it give up.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    QLabel *createOldNameLabel(const QString &name);
    QLineEdit *createNameEdit(const QString &name);
    int roomForContents() const;

    void selectTypedName();

    bool asked = false;
    Taker taker;
    QLineEdit *nameEdit;
    QBoxLayout *buttonsLayout;
    QPushButton *okButton;
    QPushButton *cancelButton;
};
