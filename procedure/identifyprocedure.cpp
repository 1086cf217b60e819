// SPDX-License-Identifier: MIT
#include "identifyprocedure.h"

#include <QDebug>

#include <vector>

namespace {

bool isReference(const QString &step)
{
    return step.startsWith(u'*');
}

// The number behind a step's first "*"; text that is not a number reads 0.
int referencedToken(const QString &step)
{
    return QStringView(step).mid(1).toInt(nullptr, 10);
}

// Each typed token becomes a reference to the first unused example token with its text, or
// stays literal.
QStringList matchForward(const TokenList &example, const TokenList &typed)
{
    QStringList proc;
    proc.reserve(typed.size() + 1);
    std::vector<bool> used(size_t(example.size()), false);
    for (qsizetype j = 0; j < typed.size(); ++j) {
        qsizetype i = 0;
        while (i < example.size() && (used[size_t(i)] || example.at(i) != typed.at(j)))
            ++i;
        if (i < example.size()) {
            used[size_t(i)] = true;
            proc.append(u'*' + QString::number(i));
        } else {
            proc.append(typed.at(j).toString());
        }
    }
    return proc;
}

// Replaces the run of steps with which both names end by one tail step.
void foldCommonTail(QStringList &proc, const TokenList &example, int &tailStart)
{
    qsizetype pos = proc.size();
    qsizetype c = example.size();
    while (pos > 0 && c > 0) {
        const QString &step = proc.at(pos - 1);
        const QStringView text = isReference(step) ? example.at(referencedToken(step))
                                                   : QStringView(step);
        if (text != example.at(c - 1))
            break;
        --pos;
        --c;
    }
    proc.resize(pos);
    proc.append(QStringLiteral("**") + QString::number(c));
    tailStart = int(c);
}

// References beyond the tail start would be out of reach on shorter names: they become text.
void freezeFarReferences(QStringList &proc, const TokenList &example, int tailStart)
{
    for (QString &step : proc) {
        if (isReference(step)) {
            const int n = referencedToken(step);
            if (n > tailStart)
                step = example.at(n).toString();
        }
    }
}

void trace(const QStringList &proc)
{
    qDebug() << "contenuto di proc:";
    for (const QString &step : proc)
        qDebug() << step;
    qDebug() << "--------------\n";
}

} // namespace

QStringList identifyProcedure(const TokenizedName &example, const QString &typedName)
{
    const TokenList &tokens = example.tokens();
    QStringList proc = matchForward(tokens, TokenizedName::splitName(typedName));
    int tailStart = 0;
    foldCommonTail(proc, tokens, tailStart);
    freezeFarReferences(proc, tokens, tailStart);
    trace(proc);
    return proc;
}
