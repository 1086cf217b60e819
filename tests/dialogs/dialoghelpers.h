// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>

// The text a user reads on a button or label: its mnemonic marks ("&Ok") are not shown.
inline QString shownText(QString text)
{
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return text.replace(mark, QStringLiteral("\\1"));
}

// The button of the window that shows this text; null unless there is exactly one.
inline QPushButton *buttonWithText(QWidget *window, const QString &text)
{
    QPushButton *found = nullptr;
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        // Not a button of a window shown over this one (a child dialog).
        if (button->window() == window && shownText(button->text()) == text) {
            if (found)
                return nullptr;
            found = button;
        }
    }
    return found;
}

inline bool clickButton(QWidget *window, const QString &text)
{
    QPushButton *button = buttonWithText(window, text);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

inline QLineEdit *nameEditOf(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>();
}

// Replaces the whole text of the name field, as a user who selects it and types over it.
inline void typeName(QWidget *dialog, const QString &name)
{
    QLineEdit *edit = nameEditOf(dialog);
    edit->setFocus();
    edit->selectAll();
    edit->insert(name);
}

// The two name views of a preview, left first.
inline QList<QListView *> namesViews(QWidget *preview)
{
    QList<QListView *> views = preview->findChildren<QListView *>();
    std::sort(views.begin(), views.end(),
              [](QListView *a, QListView *b) { return a->x() < b->x(); });
    return views;
}

inline QStringList shownNames(const QListView *view)
{
    QStringList names;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, view->modelColumn()).data(Qt::DisplayRole).toString();
    return names;
}

// Hides every top-level window still shown and names them, for a test's cleanup to complain.
inline QStringList hideLeftoverWindows()
{
    QStringList leftovers;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible()) {
            leftovers << QString::fromLatin1(window->metaObject()->className());
            window->hide();
        }
    }
    return leftovers;
}
