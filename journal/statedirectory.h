// SPDX-License-Identifier: MIT
#pragma once

#include "journalrefusal.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Where the journals live: $XDG_STATE_HOME/moltavo, by default ~/.local/state/moltavo, the home
// being the user's own even when HOME is not set. Never the folder being renamed.
QString stateDirectory();

// The state directory held open, and trusted only when the user running the program owns it and
// no one else may write in it. A link there is not followed.
class StateFolder
{
public:
    enum class Need { Existing, Made };

    explicit StateFolder(Need need = Need::Existing);
    ~StateFolder();
    StateFolder(const StateFolder &) = delete;
    StateFolder &operator=(const StateFolder &) = delete;

    // Open and trusted: journals may be read, written and removed in it.
    bool isTrusted() const { return m_descriptor >= 0; }
    // Not there (and not asked to be made): there is no journal to read, nothing to refuse.
    bool isMissing() const { return m_missing; }
    JournalRefusal refusal() const { return m_refusal; }
    // The system's reason when it could not be opened or made.
    int errorNumber() const { return m_errorNumber; }
    const QString &path() const { return m_path; }
    int descriptor() const { return m_descriptor; }
    QString filePath(const QString &name) const { return m_path + u'/' + name; }

    // The names of its entries that end in `suffix`, sorted (journals: oldest first).
    QStringList names(QStringView suffix) const;

private:
    void open();

    QString m_path;
    int m_descriptor = -1;
    bool m_missing = false;
    JournalRefusal m_refusal = JournalRefusal::None;
    int m_errorNumber = 0;
};
