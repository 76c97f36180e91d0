#pragma once

#include <QTextBrowser>

// The HTML viewer of page "prezentacja".
class ThtmlLite : public QTextBrowser
{
    Q_OBJECT
public:
    explicit ThtmlLite(QWidget* parent = nullptr);
};
