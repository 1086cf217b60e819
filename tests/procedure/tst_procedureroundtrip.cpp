// SPDX-License-Identifier: MIT
#include "applyprocedure.h"
#include "identifyprocedure.h"
#include "learnrenaming.h"
#include "patternfilter.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <list>

namespace {

// The lower bounds at the end of the test are shares of this number, so it can be changed without
// touching them.
constexpr int pairCount = 250000;

// Pieces that names are glued from. Neighbouring pieces of one class merge into one token,
// which gives tokens the pieces do not list.
const QStringList &pieces()
{
    // The pieces mix scripts, digits of several scripts, a combining accent and a character
    // outside the basic plane. Gluing "0" and "12" gives the number 012, for instance. Pieces with
    // stars look like the traced form of token and tail steps, so typed text has to be told apart
    // from steps.
    static const QStringList list{"a",
                                  "b",
                                  "IMG",
                                  "x",
                                  QString::fromUtf8("é"),
                                  QString::fromUtf8("e\u0301"),
                                  QString::fromUtf8("Ж"),
                                  QString::fromUtf8("日本"),
                                  QString::fromUtf8("😀"),
                                  "\t",
                                  "(",
                                  "0",
                                  "1",
                                  "12",
                                  "007",
                                  QString::fromUtf8("\u0663"),
                                  QString::fromUtf8("\u0664\u0665"),
                                  QString::fromUtf8("\u0967"),
                                  QString::fromUtf8("\uff11"),
                                  "_",
                                  ".",
                                  "-",
                                  " ",
                                  " - ",
                                  "*",
                                  "*x",
                                  "**"};
    return list;
}

QString randomPiece(QRandomGenerator &random)
{
    // bounded() leaves out its upper end, so the index stays within the list.
    return pieces().at(random.bounded(int(pieces().size())));
}

QString randomExample(QRandomGenerator &random)
{
    QString name;
    // Between 2 and 8 pieces, so the name is never empty and has at least one token, which
    // randomTyped() and rewrittenExample() rely on when they draw a token.
    for (int count = 2 + random.bounded(7); count > 0; --count)
        name += randomPiece(random);
    return name;
}

// Mostly a head of pieces and example tokens in front of a tail of the example, so that most
// pairs share a tail; now and then anything at all.
QString randomTyped(QRandomGenerator &random, const QStringList &exampleTokens)
{
    // Needs at least one example token, since it draws indexes below m.
    QString typed;
    const int m = int(exampleTokens.size());
    // One pair in ten is unrelated to the example: 0 to 7 pieces, which also covers an empty typed
    // name.
    if (random.bounded(10) == 0) {
        for (int count = random.bounded(8); count > 0; --count)
            typed += randomPiece(random);
        return typed;
    }
    // The head has 0 to 4 parts, each either a piece or a token taken from anywhere in the
    // example, so tokens can be repeated or change their order.
    for (int count = random.bounded(5); count > 0; --count)
        typed += random.bounded(2) ? randomPiece(random) : exampleTokens.at(random.bounded(m));
    // An empty tail now and then: the typed name then rarely ends like the example.
    for (int i = random.bounded(10) == 0 ? m : random.bounded(m); i < m; ++i)
        typed += exampleTokens.at(i);
    return typed;
}

// Drops the trace while it lives, both by rule (application then skips formatting it) and
// by handler, in case the environment's rules switch it back on.
class SilentTrace
{
public:
    // Installing the handler returns the one before it, which is kept twice: in the member for
    // restoring, and in the static for the handler, which is a plain function and has no object to
    // ask. Only one SilentTrace may live at a time, because a second would take handle() for the
    // previous handler and make it call itself.
    SilentTrace() : m_previous(qInstallMessageHandler(&SilentTrace::handle))
    {
        s_previous = m_previous;
        QLoggingCategory::setFilterRules(QStringLiteral("moltavo.trace.debug=false"));
    }
    ~SilentTrace()
    {
        // An empty string clears every rule set through this call, including rules from before
        // this object.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Drops debug messages of every category, while info, warnings and worse go on to the
        // earlier handler. The summaries written with qInfo() while the object lives therefore
        // still appear.
        if (type != QtDebugMsg && s_previous)
            s_previous(type, context, text);
    }

    inline static QtMessageHandler s_previous = nullptr;
    QtMessageHandler m_previous;
};

// The example rewritten as the readings beyond token for token expect: its numbers written
// another way, its letter case changed, one of its texts replaced, its parts swapped.
QString rewrittenExample(QRandomGenerator &random, const TokenizedName &example)
{
    const TokenList &tokens = example.tokens();
    QString typed;
    switch (random.bounded(4)) {
    case 0:
        // Each number is replaced by one from 0 to 199, padded to a width of 1 to 3. Padding never
        // shortens: 7 at width 3 gives 007, and 150 at width 1 stays 150. The other tokens are
        // kept.
        for (qsizetype i = 0; i < tokens.size(); ++i)
            typed += tokens.isNumber(i) ? QString::number(random.bounded(200))
                                              .rightJustified(random.bounded(1, 4), u'0')
                                        : tokens.at(i).toString();
        return typed;
    case 1:
        return random.bounded(2) ? example.name().toLower() : example.name().toUpper();
    case 2:
        // Works on a copy, as replace() changes the string in place. It replaces every occurrence
        // of the token's text, also inside other tokens: with the token "1" in "1_12", the 12
        // changes too.
        return QString(example.name())
            .replace(tokens.at(random.bounded(int(tokens.size()))).toString(), randomPiece(random));
    default:
        // All tokens in reverse order, separators included: "IMG_12" becomes "12_IMG".
        for (qsizetype i = tokens.size() - 1; i >= 0; --i)
            typed += tokens.at(i);
        return typed;
    }
}

// The example with one of its words written another way, its separators and numbers kept, as
// the files of a second camera are named beside the first's.
QString withAnotherWord(QRandomGenerator &random, const TokenizedName &example)
{
    static const QStringList words{
        "a", "b", "IMG", "DSC", "x", QString::fromUtf8("Ж"), QString::fromUtf8("日本")};
    const TokenList &tokens = example.tokens();
    // Indexes of the tokens that may be exchanged. A token is passed over if it is a number or
    // begins with one of four separators; all else counts as a word, also a token that begins with
    // a tab, a bracket or a star.
    QList<qsizetype> wordsAt;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QChar first = tokens.at(i).front();
        const bool separator = first == u' ' || first == u'-' || first == u'_' || first == u'.';
        if (!tokens.isNumber(i) && !separator)
            wordsAt.append(i);
    }
    // Without a word there is nothing to exchange. The empty name tells the callers so, and they
    // skip it or remove it from the folder.
    if (wordsAt.isEmpty())
        return {};
    const qsizetype chosen = wordsAt.at(random.bounded(int(wordsAt.size())));
    QString name;
    // The word drawn can be the one already there, so the result may equal the example; callers
    // that need two different names have to compare them.
    for (qsizetype i = 0; i < tokens.size(); ++i)
        name += i == chosen ? words.at(random.bounded(int(words.size()))) : tokens.at(i).toString();
    return name;
}

// The tests use this both to list files for the learning and to check its result afterwards, so a
// renamed file is measured by the same rule that caught it.
bool caughtByShape(const NameShape &shape, QStringView name)
{
    return shape.kind() == NameShape::Kind::Example ? PatternFilter(shape.example()).matches(name)
                                                    : shape.matches(name);
}

} // namespace

// Tests with generated names rather than fixed rows: each draws examples, learns from them and
// checks rules that must hold whatever was drawn. The first looks at the steps of a single
// procedure, the second at a whole learning from one example in a small folder, the third at two
// examples that differ in a word. Each also counts how often the less common branch was reached.
class TestProcedureRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void learnedProcedureRebuildsTypedName();
    void learnedReadingRebuildsTypedNameAndKeepsToItsShape();
    void twoExamplesOfAnotherWordGiveBothBackAndKeepToTheShape();
};

void TestProcedureRoundTrip::learnedProcedureRebuildsTypedName()
{
    // A fixed seed draws the same pairs in every run, so a failure can be repeated. Adding or
    // removing a draw changes all the pairs after it.
    QRandomGenerator random(20110705);
    int tailAtTokenCount = 0;
    int starTyped = 0;
    QElapsedTimer timer;
    timer.start();
    {
        // The block ends the silence before the summary is written.
        SilentTrace silent;
        for (int pair = 0; pair < pairCount; ++pair) {
            const TokenizedName example(randomExample(random));
            const QStringList exampleTokens = example.tokens().toStringList();
            const QString typed = randomTyped(random, exampleTokens);
            const QStringList typedTokens = TokenizedName::splitName(typed).toStringList();
            const int m = int(exampleTokens.size());
            const Procedure proc = identifyProcedure(example, typed);

            // Writes the whole pair and its steps into the message, since a generated case has no
            // row name. qFail() only records the failure, so callers write "return fail(...)" to
            // leave the test at the first bad pair; a QFAIL in here would leave just the lambda.
            const auto fail = [&](const QString &what) {
                QStringList written;
                for (const ProcedureStep &step : proc)
                    written.append(step.traced());
                const QString where = QStringLiteral("example \"%1\", typed \"%2\", proc %3: %4")
                                          .arg(example.name(), typed, written.join(u'|'), what);
                QTest::qFail(qPrintable(where), __FILE__, __LINE__);
            };

            // The check for an empty procedure comes first, as last() needs a step to return.
            if (proc.isEmpty() || proc.last().kind != ProcedureStep::Kind::Tail)
                return fail(QStringLiteral("does not end with a tail step"));
            // A tail start equal to m is allowed and means that the tail takes nothing from the
            // example.
            const int c = proc.last().token;
            if (c < 0 || c > m)
                return fail(QStringLiteral("tail start out of 0..m"));
            for (qsizetype s = 0; s + 1 < proc.size(); ++s) {
                const ProcedureStep &step = proc.at(s);
                if (step.kind == ProcedureStep::Kind::Tail)
                    return fail(QStringLiteral("a tail step before the last"));
                if (step.kind != ProcedureStep::Kind::Token)
                    continue;
                // A step may name the token where the tail starts, but none behind it.
                if (step.token < 0 || step.token > c)
                    return fail(QStringLiteral("token step beyond the tail start"));
                // A copied token has to appear in the typed name as a whole token, not just as
                // part of a longer one.
                if (!typedTokens.contains(exampleTokens.at(step.token)))
                    return fail(QStringLiteral("token step names a token that was not typed"));
            }
            // The tail takes at least one token exactly when both names end in the same token. For
            // IMG_0012.jpg, typing "Holiday 0012.jpg" starts it at 2 of 5, and "Holiday 0012.png"
            // at 5. An empty typed name has no last token and also belongs to the second case.
            const bool endsAlike =
                !typedTokens.isEmpty() && typedTokens.last() == exampleTokens.last();
            if ((c < m) != endsAlike)
                return fail(QStringLiteral("tail start disagrees with the last tokens"));
            // The rule the test is named for: applied to its own example, a learned procedure must
            // succeed and give the typed name, character for character.
            const std::optional<QString> rebuilt = applyProcedure(example, proc);
            if (!rebuilt || *rebuilt != typed)
                return fail(QStringLiteral("gave back \"%1\"").arg(rebuilt.value_or(QString())));
            if (c == m)
                ++tailAtTokenCount;
            if (std::any_of(typedTokens.begin(), typedTokens.end(),
                            [](const QString &t) { return t.startsWith(u'*'); }))
                ++starTyped;
        }
    }
    qInfo("%d pairs in %lld ms, every typed name rebuilt: %d with the tail at the token count,"
          " %d with a typed token beginning with '*'",
          pairCount, timer.elapsed(), tailAtTokenCount, starTyped);
    // A good share of the pairs must reach each branch, or the check proves little.
    QVERIFY(tailAtTokenCount > pairCount / 20);
    // With 250000 pairs, more than 12500 must have a typed token that begins with a star.
    QVERIFY(starTyped > pairCount / 20);
}

void TestProcedureRoundTrip::learnedReadingRebuildsTypedNameAndKeepsToItsShape()
{
    constexpr int learnings = 20000;
    QRandomGenerator random(20261216);
    int beyondTokens = 0;
    QElapsedTimer timer;
    timer.start();
    // Lives until the end of the test, unlike in the test above; the summary gets through because
    // only debug messages are dropped.
    SilentTrace silent;
    for (int pair = 0; pair < learnings; ++pair) {
        const TokenizedName example(randomExample(random));
        // Half the typed names are rewritings that call for the wider readings, the other half are
        // the mixed names of the first test.
        const QString typed = random.bounded(2)
                                  ? rewrittenExample(random, example)
                                  : randomTyped(random, example.tokens().toStringList());
        // The example's own file is in the folder from the start, joined by up to four more that
        // are random or similar to it.
        QStringList folder{example.name()};
        for (int count = random.bounded(5); count > 0; --count)
            folder.append(random.bounded(2) ? randomExample(random)
                                            : rewrittenExample(random, example));
        // A rewriting can leave the name as it was, for instance when numbers change in a name
        // without any, and a folder holds a name only once.
        folder.removeDuplicates();
        // Owns the lists whose addresses the learning receives. It is declared before the result
        // and so outlives it, and its elements do not move as more shapes are listed.
        std::list<NameList> listed;
        const LearnedRenaming learned =
            learnRenaming({{example, typed}}, [&](const NameShape &shape) {
                QStringList caught;
                for (const QString &name : std::as_const(folder)) {
                    if (caughtByShape(shape, name))
                        caught.append(name);
                }
                caught.sort();
                return &listed.emplace_back(NameList::fromStringList(caught));
            });
        const auto fail = [&](const QString &what) {
            const QString where = QStringLiteral("example \"%1\", typed \"%2\", folder %3, %4: %5")
                                      .arg(example.name(), typed, folder.join(u'|'),
                                           learned.reading.shape.shown(), what);
            QTest::qFail(qPrintable(where), __FILE__, __LINE__);
        };
        // With a single example there is nothing to contradict it, so some reading must always
        // give the typed name back.
        if (learned.problem == LearnedRenaming::Problem::ExampleDoesNotFit)
            return fail(QStringLiteral("one example, and no reading gives it back"));
        // Without a listing there are no old names to check, and oldNames() is not called.
        if (!learned.listed)
            continue;
        // The first reading is the plain one, token for token. Any other result shows that the
        // learning went further.
        if (!(learned.reading == readingsOf({example, typed}).at(0)))
            ++beyondTokens;
        const NameList &names = learned.oldNames();
        // Two rules for each renamed file: the shape must catch it, and the example's file must
        // get its typed name. The new names are looked at only after ProcedureDoesNotFit is ruled
        // out, since then there need not be one for each index.
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!caughtByShape(learned.reading.shape, names.at(i)))
                return fail(
                    QStringLiteral("renames \"%1\" outside its shape").arg(names.at(i).toString()));
            // A count that would start below zero starts with the first file instead.
            if (names.at(i) == example.name() && !learned.reading.counts() &&
                learned.problem != LearnedRenaming::Problem::ProcedureDoesNotFit &&
                learned.newNames.at(i) != typed)
                return fail(
                    QStringLiteral("gave back \"%1\"").arg(learned.newNames.at(i).toString()));
        }
    }
    qInfo("%d learnings in %lld ms, %d by a reading beyond token for token", learnings,
          timer.elapsed(), beyondTokens);
    // More than 1000 of the 20000 learnings must use another reading than the plain one, or the
    // wider readings would hardly be tested.
    QVERIFY(beyondTokens > learnings / 20);
}

void TestProcedureRoundTrip::twoExamplesOfAnotherWordGiveBothBackAndKeepToTheShape()
{
    constexpr int learnings = 20000;
    QRandomGenerator random(20261217);
    // Counts results whose reading is not among those of the first example alone.
    int widened = 0;
    QElapsedTimer timer;
    timer.start();
    SilentTrace silent;
    for (int pair = 0; pair < learnings; ++pair) {
        const TokenizedName example(randomExample(random));
        const QString typed = random.bounded(2)
                                  ? rewrittenExample(random, example)
                                  : randomTyped(random, example.tokens().toStringList());
        const TokenizedName second(withAnotherWord(random, example));
        // Drops examples without a word to exchange and draws that changed nothing. Such rounds
        // still count towards the learnings in the summary and in the lower bound.
        if (second.name().isEmpty() || second.name() == example.name())
            continue;
        // Mostly what the first example's own reading writes for the second, else anything.
        const QList<Reading> firstReadings = readingsOf({example, typed});
        // Empty when the procedure does not fit the second name, for instance if the new word
        // merged with its neighbour and left fewer tokens.
        const std::optional<QString> followed =
            applyProcedure(second, firstReadings.at(0).procedure);
        // Three times in four the second pair follows the first one's rule, where that rule can be
        // applied. The rest are rewritten at random, so contradicting examples occur too.
        const QString secondTyped =
            followed && random.bounded(4) > 0 ? *followed : rewrittenExample(random, second);
        const QList<RenameExample> examples{{example, typed}, {second, secondTyped}};
        QStringList folder{example.name(), second.name()};
        for (int count = random.bounded(5); count > 0; --count) {
            const TokenizedName &like = random.bounded(2) ? example : second;
            folder.append(random.bounded(2) ? withAnotherWord(random, like)
                                            : rewrittenExample(random, like));
        }
        // withAnotherWord() gives an empty name when there is no word to exchange, and that is no
        // file.
        folder.removeAll(QString());
        folder.removeDuplicates();
        std::list<NameList> listed;
        const LearnedRenaming learned = learnRenaming(examples, [&](const NameShape &shape) {
            QStringList caught;
            for (const QString &name : std::as_const(folder)) {
                if (caughtByShape(shape, name))
                    caught.append(name);
            }
            caught.sort();
            return &listed.emplace_back(NameList::fromStringList(caught));
        });
        const auto fail = [&](const QString &what) {
            const QString where =
                QStringLiteral("examples \"%1\" > \"%2\", \"%3\" > \"%4\", folder %5, %6: %7")
                    .arg(example.name(), typed, second.name(), secondTyped, folder.join(u'|'),
                         learned.reading.shape.shown(), what);
            QTest::qFail(qPrintable(where), __FILE__, __LINE__);
        };
        // Two drawn examples may truly contradict each other, so here, unlike with one example, a
        // misfit is an accepted outcome and the round ends.
        if (learned.problem == LearnedRenaming::Problem::ExampleDoesNotFit || !learned.listed)
            continue;
        // Such a reading can only have come from taking both examples together.
        if (!firstReadings.contains(learned.reading))
            ++widened;
        const NameList &names = learned.oldNames();
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!caughtByShape(learned.reading.shape, names.at(i)))
                return fail(
                    QStringLiteral("renames \"%1\" outside its shape").arg(names.at(i).toString()));
            // The shape was checked above and holds even then; only the comparison of new names is
            // left out.
            if (learned.problem == LearnedRenaming::Problem::ProcedureDoesNotFit)
                continue;
            for (const RenameExample &each : examples) {
                // A count that would start below zero starts with the first file instead.
                const bool countedFirst = learned.reading.counts() && &each == &examples.first();
                if (!countedFirst && names.at(i) == each.old.name() &&
                    learned.newNames.at(i) != each.typed)
                    return fail(QStringLiteral("gave \"%1\" \"%2\"")
                                    .arg(each.old.name(), learned.newNames.at(i).toString()));
            }
        }
    }
    qInfo("%d learnings from two examples in %lld ms, %d by the shape they share", learnings,
          timer.elapsed(), widened);
    // More than 1000 learnings must have needed both examples, or the shared shape would go nearly
    // untested.
    QVERIFY(widened > learnings / 20);
}

QTEST_GUILESS_MAIN(TestProcedureRoundTrip)
#include "tst_procedureroundtrip.moc"
