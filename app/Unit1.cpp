#include "app/Unit1.h"

#include "app/o_autorze.h"
#include "runner/Unit2.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>

TForm1::TForm1(const platform::Services& services, QWidget* parent)
    : QMainWindow(parent), MPlayer(services.media), m_services(services), m_guard(services.boxes)
{
    createFrame();
    createMenu();
    createRunnerPage(Notebook1->widget(PageTest));
    createEditorPage(Notebook1->widget(PageEditor));
    createPresentationPage(Notebook1->widget(PagePresentation));
    connectRunner();
    connectEditor();
    connectPresentation();
    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
}

void TForm1::setWindows(TRaport* raport, TAutor* autor)
{
    Raport = raport;
    Autor = autor;
}

void TForm1::createFrame()
{
    setWindowTitle(QStringLiteral("program testujacy wersja 1.02 beta"));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    client->setFixedSize(791, 536);

    Panel1 = new QFrame(client);
    Panel1->setGeometry(-9, 80, 690, 449);
    Notebook1 = new QStackedWidget(client);
    Notebook1->setGeometry(12, 91, 654, 426);
    for (int i = 0; i < 4; ++i)
        Notebook1->addWidget(new QWidget(Notebook1));
    Image1 = new platform::TImage(Notebook1->widget(PageMenu));
    Image1->setGeometry(0, 0, 654, 426);

    nazwaplikuLabel = new QLabel(QStringLiteral("***"), client);
    nazwaplikuLabel->move(48, 56);
    Label12 = new platform::TLinkLabel(QStringLiteral("prezentacja"), client);
    Label12->setGeometry(696, 384, 82, 16);
    Label3 = new platform::TLinkLabel(QStringLiteral("czytaj test"), client);
    Label3->setGeometry(698, 407, 70, 16);
    Label2 = new platform::TLinkLabel(QStringLiteral("zapis tekstu"), client);
    Label2->setGeometry(696, 432, 83, 16);
    koniec = new platform::TLinkLabel(QStringLiteral("Koniec"), client);
    koniec->setGeometry(712, 464, 48, 16);
    StatusBar1 = new QStatusBar(this);
    setStatusBar(StatusBar1);
}

void TForm1::createMenu()
{
    pliki1 = menuBar()->addMenu(QStringLiteral("pliki"));
    nowy1 = pliki1->addAction(QStringLiteral("napisz nowy test"));
    otwrz1 = pliki1->addAction(QStringLiteral("otwórz istniejący test"));
    raporty1 = menuBar()->addMenu(QStringLiteral("raporty z testu"));
    poka1 = raporty1->addAction(QStringLiteral("pokaż"));
    poka1->setEnabled(false);
    drukuj1 = raporty1->addAction(QStringLiteral("drukuj"));
    drukuj1->setEnabled(false);
    opcje = menuBar()->addMenu(QStringLiteral("opcje"));
    pasek = opcje->addAction(QStringLiteral("prezentacja - pasek przewijania"));
    pasek->setCheckable(true);
    testmultimedialny1 = opcje->addAction(QStringLiteral("zapis testu -  multimedialny"));
    testmultimedialny1->setCheckable(true);
    pomoc1 = menuBar()->addAction(QStringLiteral("pomoc"));
    autor1 = menuBar()->addAction(QStringLiteral("autor"));
    onEvent(koniec, &platform::TLinkLabel::clicked, &TForm1::koniecClick);
    onEvent(autor1, &QAction::triggered, &TForm1::autor1Click);
}

void TForm1::FormCreate() {}

void TForm1::FormDestroy()
{
    MPlayer.close();
}

void TForm1::FormMouseMove() {}
void TForm1::Label3MouseMove() {}
void TForm1::Label2MouseMove() {}
void TForm1::koniecMouseMove() {}

void TForm1::koniecClick()
{
    close();
}

void TForm1::autor1Click()
{
    if (Autor) {
        Autor->raise();
        Autor->show();
    }
}

void TForm1::showPage(Page page)
{
    Notebook1->setCurrentIndex(page);
}

QImage TForm1::placeholderPicture() const
{
    return Image1->picture();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    return QMainWindow::eventFilter(watched, event);
}
