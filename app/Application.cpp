/*
 * Creates the three windows main-first, since the result dialog is handed the main window, then
 * links them and gives their controls accessible names.
 */
#include "app/Application.h"

#include "app/Accessibility.h"
#include "app/Unit1.h"
#include "app/o_autorze.h"
#include "runner/Unit2.h"

TApplication::TApplication(const platform::Services& services)
    : Form1(std::make_unique<TForm1>(services)), Raport(std::make_unique<TRaport>(Form1.get(), services)),
      Autor(std::make_unique<TAutor>(services))
{
    Form1->setWindows(Raport.get(), Autor.get());
    a11y::nameControls(*Form1, *Raport, *Autor);
}

TApplication::~TApplication() = default;
