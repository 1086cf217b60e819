// SPDX-License-Identifier: MIT
#pragma once

#include "nameshape.h"
#include "procedure.h"
#include "tokenizedname.h"

#include <QList>
#include <QString>

// One renaming the user showed: a file's name and the new name typed for it.
struct RenameExample
{
    TokenizedName old;
    QString typed;
};

// One way of reading the examples: the names it is for and what it does to each.
struct Reading
{
    NameShape shape;
    Procedure procedure;

    // Whether it numbers the files, which then go in the natural order of their names.
    bool counts() const;

    friend bool operator==(const Reading &a, const Reading &b)
    {
        return a.shape == b.shape && a.procedure == b.procedure;
    }
};

QDebug operator<<(QDebug debug, const Reading &reading);

// The readings of the first example, in order of preference: first the token for token reading,
// which copies what the new name repeats and writes the rest as typed; then numbers written
// another way (counted, then shifted) and words in another letter case; letter case alone over
// any words; the extension alone; one text replaced wherever it stands; parts kept or moved.
QList<Reading> readingsOf(const RenameExample &example);

// For examples whose old names differ in a word (IMG_1.jpg, DSC_3.jpg): the first example's
// token for token readings carried over to the shape all the old names share, their common
// text fixed and a part wherever they differ ("*_*.jpg"). None when the names do not line up
// token for token, when they differ in numbers only, or when a reading cannot be carried over.
QList<Reading> commonShapeReadings(const QList<RenameExample> &examples,
                                   const QList<Reading> &firstReadings);

// Writes into newName what the reading gives the name at `position` in the list; false when
// the reading does not fit the name, or the name has not the reading's wider shape. `tokens` is
// memory to reuse from name to name.
bool applyReading(const Reading &reading, QStringView name, qsizetype position, TokenList &tokens,
                  QString &newName, bool traced = true);
