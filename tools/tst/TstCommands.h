#pragma once

#include "tst/TstTest.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace tst {

enum ExitCode { Success = 0, Failure = 1, UsageFailure = 2 };

// Runs one command line (the arguments after the program name). Text results go to out
// unless -o names a file; messages and warnings go to err.
int run(const QStringList& arguments, QIODevice& out, QIODevice& err);

QString usageText();

// The readable listing of `show`, warnings under the questions they concern.
QString showText(const Test& test, const QList<Warning>& warnings);

} // namespace tst
