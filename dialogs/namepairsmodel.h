// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"
#include "rowchecks.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QMap>
#include <QSet>

#include <array>
#include <optional>
#include <vector>

// Old names in the first column, new names in the second, one file a row, read where they lie:
// a million names cost no item each. The old name carries the file's check, the new name a
// warning when something stands in the way of renaming it. A new name can be corrected in
// place: the correction is asked of whoever plans, and the lists change only by a new plan.
class NamePairsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { OldName = 0, NewName = 1 };

    // The lists and the checks must outlive the model, or be replaced before they go.
    NamePairsModel(const NameList &oldNames, const NameList &newNames, RowChecks &checks,
                   QObject *parent = nullptr);
    // Corrected rows come with the lists: telling the views of them apart would lay a million
    // rows out again.
    void replace(const NameList &oldNames, const NameList &newNames, RowChecks &checks,
                 const QSet<QString> &corrected);
    // Keeps what the rows from `first` to `last` show, and shows only that, touching neither
    // the lists nor the checks until the next `replace`: they may go meanwhile. The rows take
    // no input while held.
    void holdRows(int first, int last);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setChecked(int row, bool checked);
    void toggle(int row);
    void setAllChecked(bool checked);
    const RowChecks &checks() const { return *m_checks; }
    // The files whose new names the user corrected, by old name, as the plan took them.
    void setCorrected(const QSet<QString> &oldNames);
    // A correction no plan could take: the row keeps the user's text and says so.
    void refuseCorrection(int row, const QString &typed);

signals:
    void checksChanged();
    void correctionAsked(int row, const QString &newName);

private:
    // What held rows show, role by role, in both columns.
    struct HeldRows
    {
        int count = 0;
        int first = 0;
        std::vector<std::array<QMap<int, QVariant>, 2>> shown;
    };

    int rows() const;
    QVariant heldData(const QModelIndex &index, int role) const;
    QString toolTip(int row, const QString &name) const;
    bool isCorrected(int row) const;

    const NameList *m_oldNames;
    const NameList *m_newNames;
    RowChecks *m_checks;
    QIcon m_warning;
    QSet<QString> m_corrected;
    QHash<int, QString> m_refused;
    std::optional<HeldRows> m_held;
};
