#include "app/Unit1.h"

void TForm1::createEditorPage(QWidget*) {}
void TForm1::connectEditor() {}
void TForm1::Label2Click() {}
void TForm1::nowy1Click() {}
void TForm1::AkceptujeNazweButonClick() {}
void TForm1::NewClick() {}
void TForm1::PreviousClick() {}
void TForm1::NextClick() {}
void TForm1::SaveClick() {}
void TForm1::zakonczzapisClick() {}
void TForm1::ListBoxZapisClick() {}
void TForm1::comboChange() {}
void TForm1::grajClick() {}
void TForm1::testmultimedialny1Click() {}
void TForm1::ClearEditorFields() {}
void TForm1::WriteEditorRecord() {}
void TForm1::ShowEditorRecord() {}
void TForm1::RebuildQuestionList() {}
void TForm1::GoToEditorRecord(std::int32_t) {}
void TForm1::enterEditor() {}
