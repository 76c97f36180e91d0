#pragma once

#include "platform/HandlerGuard.h"
#include "platform/Services.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The result dialog: asks for the learner's name before a test and shows the result after it.
// It is never modal: whoever shows it disables the main window, and only the dialog's own
// buttons (in the prompt also its label) give the main window back.
class TRaport : public QWidget
{
    Q_OBJECT
public:
    TRaport(QWidget* mainWindow, const platform::Services& services);

    // The name of the report log in the working folder.
    static QString reportFileName();

    QLabel* imieLabel = nullptr;
    QLabel* wynik = nullptr;
    QLineEdit* imieEdit = nullptr;
    QPushButton* Zapisz = nullptr;
    QPushButton* Zamknij = nullptr;

    // The two modes the runner puts the dialog in; both show it. The caller disables the
    // main window.
    void ShowNamePrompt();
    void ShowResultMode();

    void ZamknijClick();
    void ZapiszClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void WriteReportEntry();
    QByteArray dateLine() const;
    void giveBackMainWindow();

    QPointer<QWidget> m_mainWindow;
    const platform::Services m_services;
    platform::HandlerGuard m_guard;
};
