#pragma once

#include "platform/HandlerGuard.h"
#include "platform/Services.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {
class TLinkLabel;
}

// The About box: the author, a contact address as a mail link, the credit for the HTML
// viewer. Created hidden at start-up and only shown and hidden from then on.
class TAutor : public QWidget
{
    Q_OBJECT
public:
    explicit TAutor(const platform::Services& services);

    QLabel* Label1 = nullptr;
    platform::TLinkLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();
    void Label2Click();

    // The mail link's address: "mailto:", the contact address, "?subject=Quizzarium".
    static QString mailAddress();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const platform::Services m_services;
    platform::HandlerGuard m_guard;
    bool m_placed = false;
};
