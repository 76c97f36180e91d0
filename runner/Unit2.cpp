#include "runner/Unit2.h"

TRaport::TRaport(QWidget*, const platform::Services&) : QWidget(nullptr) {}
