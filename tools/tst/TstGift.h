#pragma once

#include "tst/TstImport.h"
#include "tst/TstTest.h"

#include <QString>

namespace tst {

// GIFT text: the reserved characters ~ = # { } : and the backslash escaped, line breaks as \n.
QString giftEscape(const QString& text);

// The test as GIFT, one multiple-choice question with one correct answer per record.
// Picture, media and folder names ride along in comment lines, which Moodle ignores and
// importGift reads back. Questions without a correct letter are left out with a warning.
QString exportGift(const Test& test, QList<Warning>& warnings);

ImportResult importGift(const QString& text);

} // namespace tst
