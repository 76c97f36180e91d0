#pragma once

#include "tst/TstTest.h"

#include <QDir>
#include <QString>

namespace tst {

// A printable page of the test with an answer key at the end: plain HTML without scripts,
// UTF-8, pictures and media referenced by paths relative to pageFolder, so the program's own
// viewer can show it as a presentation. Missing pictures and media give warnings.
QString testPage(const Test& test, const QDir& pageFolder, QList<Warning>& warnings);

} // namespace tst
