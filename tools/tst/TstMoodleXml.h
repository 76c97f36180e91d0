#pragma once

#include "tst/TstImport.h"
#include "tst/TstTest.h"

#include <QByteArray>

namespace tst {

// The test as Moodle XML: single-answer multiple-choice questions, answers in the order A-D,
// with the question's picture and media embedded as base64 files referenced from the
// question text, so the test moves to Moodle whole. Questions without a correct letter
// and files that cannot be found are left out with a warning.
QByteArray exportMoodleXml(const Test& test, QList<Warning>& warnings);

// Raises platform::QuizError when the document is not Moodle XML at all.
ImportResult importMoodleXml(const QByteArray& xml);

} // namespace tst
