#pragma once

#include "platform/Services.h"

#include <QWidget>

// The About box.
class TAutor : public QWidget
{
    Q_OBJECT
public:
    explicit TAutor(const platform::Services& services);
};
