#include "app/Unit1.h"

#include "presentation/HtmlLite.h"

void TForm1::createPresentationPage(QWidget*) {}
void TForm1::connectPresentation() {}
void TForm1::Label12Click() {}
void TForm1::FileListBox2Click() {}
void TForm1::pomoc1Click() {}
void TForm1::pasekClick() {}
void TForm1::HTMLHotSpotClick(const QString&, bool& Handled)
{
    Handled = false;
}
void TForm1::HTMLSoundRequest(const QString&, int, bool) {}
