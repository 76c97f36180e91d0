#include "app/Unit1.h"

void TForm1::createRunnerPage(QWidget*) {}
void TForm1::connectRunner() {}
void TForm1::Label3Click() {}
void TForm1::otwrz1Click() {}
void TForm1::FileListBox1Click() {}
void TForm1::AClick() {}
void TForm1::BClick() {}
void TForm1::CClick() {}
void TForm1::DClick() {}
void TForm1::nastepneClick() {}
void TForm1::glosClick() {}
void TForm1::ShowTestName() {}
void TForm1::OpenChosenTest() {}
void TForm1::ClearQuestionLabels() {}
void TForm1::ShowQuestion() {}
void TForm1::MarkCorrectAnswer() {}
void TForm1::chooseAnswer(QToolButton*) {}
