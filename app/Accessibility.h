#pragma once

// What screen readers announce. Every control that can be operated has a name; the hints,
// which platform::setHint already gives to assistive technology, are the descriptions.
// Labels and captioned buttons are announced by their own texts, which Qt keeps current.

#include <QString>

class QAbstractButton;
class TAutor;
class TForm1;
class TRaport;

namespace a11y {

// Names the controls of the program's three windows that show no text of their own or whose
// text alone says too little, and makes the link labels known as links. Run once the windows
// exist.
void nameControls(TForm1& form, TRaport& raport, TAutor& autor);

// The name of an answer button: its letter, and once it is marked "X", that its answer is
// the correct one (the caption "X" alone tells a listener nothing).
QString answerButtonName(QChar letter, bool marked);

} // namespace a11y
