#include "app/o_autorze.h"

TAutor::TAutor(const platform::Services&) : QWidget(nullptr) {}
