#pragma once

#include "platform/Services.h"

#include <QWidget>

// The result dialog: asks for the learner's name before a test and shows the result after it.
class TRaport : public QWidget
{
    Q_OBJECT
public:
    TRaport(QWidget* mainWindow, const platform::Services& services);
};
