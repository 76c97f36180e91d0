#include "presentation/HtmlLite.h"

ThtmlLite::ThtmlLite(QWidget* parent) : QTextBrowser(parent) {}
