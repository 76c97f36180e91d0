#pragma once

#include "platform/Services.h"

#include <memory>

class TForm1;
class TRaport;
class TAutor;

// The program's three windows, created in the start order and kept for the whole run:
// the main window first, then the result dialog and the About box, both hidden.
class TApplication
{
public:
    explicit TApplication(const platform::Services& services);
    ~TApplication();

    TForm1& form1() const { return *Form1; }
    TRaport& raport() const { return *Raport; }
    TAutor& autor() const { return *Autor; }

private:
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TRaport> Raport;
    std::unique_ptr<TAutor> Autor;
};
