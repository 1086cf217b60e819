// SPDX-License-Identifier: MIT
#include "applyprocedure.h"
#include "identifyprocedure.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace {

constexpr int pairCount = 250000;

// Pieces that names are glued from. Neighbouring pieces of one class merge into one token,
// which gives tokens the pieces do not list.
const QStringList &pieces()
{
    static const QStringList list{
        "a", "b", "IMG", "x", QString::fromUtf8("é"), QString::fromUtf8("e\u0301"),
        QString::fromUtf8("Ж"), QString::fromUtf8("日本"), QString::fromUtf8("😀"), "\t", "(",
        "0", "1", "12", "007", QString::fromUtf8("\u0663"), QString::fromUtf8("\u0664\u0665"),
        QString::fromUtf8("\u0967"), QString::fromUtf8("\uff11"),
        "_", ".", "-", " ", " - ",
        "*", "*x", "**"};
    return list;
}

QString randomPiece(QRandomGenerator &random)
{
    return pieces().at(random.bounded(int(pieces().size())));
}

QString randomExample(QRandomGenerator &random)
{
    QString name;
    for (int count = 2 + random.bounded(7); count > 0; --count)
        name += randomPiece(random);
    return name;
}

// Mostly a head of pieces and example tokens in front of a tail of the example, so that most
// pairs share a tail; now and then anything at all.
QString randomTyped(QRandomGenerator &random, const QStringList &exampleTokens)
{
    QString typed;
    const int m = int(exampleTokens.size());
    if (random.bounded(10) == 0) {
        for (int count = random.bounded(8); count > 0; --count)
            typed += randomPiece(random);
        return typed;
    }
    for (int count = random.bounded(5); count > 0; --count)
        typed += random.bounded(2) ? randomPiece(random) : exampleTokens.at(random.bounded(m));
    // An empty tail now and then: the typed name then rarely ends like the example.
    for (int i = random.bounded(10) == 0 ? m : random.bounded(m); i < m; ++i)
        typed += exampleTokens.at(i);
    return typed;
}

bool isCanonicalNumber(QStringView text, int number)
{
    return text == QString::number(number);
}

// Drops the trace while it lives, both by rule (application then skips formatting it) and
// by handler, in case the environment's rules switch it back on.
class SilentTrace
{
public:
    SilentTrace() : m_previous(qInstallMessageHandler(&SilentTrace::handle))
    {
        s_previous = m_previous;
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    }
    ~SilentTrace()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtDebugMsg && s_previous)
            s_previous(type, context, text);
    }

    inline static QtMessageHandler s_previous = nullptr;
    QtMessageHandler m_previous;
};

} // namespace

class TestProcedureRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void learnedProcedureRebuildsTypedName();
};

void TestProcedureRoundTrip::learnedProcedureRebuildsTypedName()
{
    QRandomGenerator random(20110705);
    int roundTrips = 0;
    int tailAtTokenCount = 0;
    int starTyped = 0;
    QElapsedTimer timer;
    timer.start();
    {
        SilentTrace silent;
        for (int pair = 0; pair < pairCount; ++pair) {
            const TokenizedName example(randomExample(random));
            const QStringList exampleTokens = example.tokens().toStringList();
            const QString typed = randomTyped(random, exampleTokens);
            const QStringList typedTokens = TokenizedName::splitName(typed).toStringList();
            const int m = int(exampleTokens.size());
            const QStringList proc = identifyProcedure(example, typed);

            const auto fail = [&](const QString &what) {
                const QString where = QStringLiteral("example \"%1\", typed \"%2\", proc %3: %4")
                                          .arg(example.name(), typed, proc.join(u'|'), what);
                QTest::qFail(qPrintable(where), __FILE__, __LINE__);
            };
            const bool hasStarToken =
                std::any_of(typedTokens.begin(), typedTokens.end(),
                            [](const QString &t) { return t.startsWith(u'*'); });

            if (proc.isEmpty() || !proc.last().startsWith(QStringLiteral("**")))
                return fail(QStringLiteral("does not end with a tail step"));
            const int c = QStringView(proc.last()).mid(2).toInt();
            if (!isCanonicalNumber(QStringView(proc.last()).mid(2), c) || c < 0 || c > m)
                return fail(QStringLiteral("tail start out of 0..m"));
            for (qsizetype s = 0; s + 1 < proc.size(); ++s) {
                const QString &step = proc.at(s);
                if (!step.startsWith(u'*'))
                    continue;
                // Literal text that begins with "*" is carried as it was typed.
                if (hasStarToken && typedTokens.contains(step))
                    continue;
                const int n = QStringView(step).mid(1).toInt();
                if (!isCanonicalNumber(QStringView(step).mid(1), n))
                    return fail(QStringLiteral("head step is neither literal nor a token step"));
                if (n < 0 || n > c)
                    return fail(QStringLiteral("token step beyond the tail start"));
                if (!typedTokens.contains(exampleTokens.at(n)))
                    return fail(QStringLiteral("token step names a token that was not typed"));
            }
            if (hasStarToken) {
                ++starTyped;
                continue;
            }

            const bool endsAlike =
                !typedTokens.isEmpty() && typedTokens.last() == exampleTokens.last();
            if ((c < m) != endsAlike)
                return fail(QStringLiteral("tail start disagrees with the last tokens"));
            const std::optional<QString> rebuilt = applyProcedure(example, proc);
            if (c == m)
                ++tailAtTokenCount;
            ++roundTrips;
            if (!rebuilt || *rebuilt != typed)
                return fail(QStringLiteral("gave back \"%1\"").arg(rebuilt.value_or(QString())));
        }
    }
    qInfo("%d pairs in %lld ms: %d typed names rebuilt, %d of them with the tail at the token"
          " count, %d with a typed token beginning with '*'",
          pairCount, timer.elapsed(), roundTrips, tailAtTokenCount, starTyped);
    // A good share of the pairs must reach each branch, or the check proves little.
    QVERIFY(roundTrips > pairCount * 3 / 5);
    QVERIFY(tailAtTokenCount > pairCount / 20);
    QVERIFY(starTyped > pairCount / 20);
}

QTEST_GUILESS_MAIN(TestProcedureRoundTrip)
#include "tst_procedureroundtrip.moc"
