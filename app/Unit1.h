#pragma once

// The main window. Its frame (header, links, menu, status line) lives in app/; each page's
// controls and handlers are defined in the folder of their subsystem:
//   runner/      page "test" and the test list    (Runner.cpp)
//   editor/      page "zapistestu"                (Editor.cpp)
//   presentation/ page "prezentacja" and its list (Presentation.cpp)

#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/Services.h"
#include "testfile/TestFile.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QToolButton;
class TAutor;
class TRaport;
class ThtmlLite;
namespace editor {
class TListBox;
}

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    enum Page { PageMenu = 0, PageTest = 1, PageEditor = 2, PagePresentation = 3 };

    explicit TForm1(const platform::Services& services, QWidget* parent = nullptr);
    ~TForm1() override;

    // The two other windows; start-up creates them after this one and hands them over.
    void setWindows(TRaport* raport, TAutor* autor);

    // --- shared state, owned by the main window
    TTestFile TestFile;
    std::int32_t CorrectCount = 0;

    // --- the frame (app/Unit1.cpp)
    platform::TImage* Image2 = nullptr;
    platform::TImage* Image3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* nazwaplikuLabel = nullptr;
    platform::TLinkLabel* Label12 = nullptr;
    platform::TLinkLabel* Label3 = nullptr;
    platform::TLinkLabel* Label2 = nullptr;
    platform::TLinkLabel* koniec = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QFrame* Panel1 = nullptr;
    QStackedWidget* Notebook1 = nullptr;
    platform::TImage* Image1 = nullptr; // page "menu"; also the placeholder picture
    platform::IMediaDevice& MPlayer;

    QMenu* pliki1 = nullptr;
    QAction* nowy1 = nullptr;
    QAction* otwrz1 = nullptr;
    QMenu* raporty1 = nullptr;
    QAction* poka1 = nullptr;
    QAction* drukuj1 = nullptr;
    QMenu* opcje = nullptr;
    QAction* pasek = nullptr;
    QAction* testmultimedialny1 = nullptr;
    QAction* pomoc1 = nullptr;
    QAction* autor1 = nullptr;

    void FormCreate();
    void FormDestroy();
    void FormMouseMove();
    void Label3MouseMove();
    void Label2MouseMove();
    void koniecMouseMove();
    void koniecClick();
    void autor1Click();

    void showPage(Page page);
    // Sets the header label, which is sized to its text.
    void setHeaderName(const QString& name);
    QImage placeholderPicture() const;

    // The colour of the window, its panels and lists.
    static QColor backgroundColor();
    // Outer size limits, frame included.
    static constexpr QSize MinimumOuterSize{780, 600};
    static constexpr QSize MaximumOuterSize{800, 600};
    // The window's outer frame on a work area: at its top-left corner, as large as the work
    // area within the size limits.
    static QRect alignedFrame(const QRect& workArea);

    // --- runner: page "test" and the test list (runner/Runner.cpp)
    platform::TFileListBox* FileListBox1 = nullptr;
    platform::TShape* Shapepytanie = nullptr;
    platform::TShape* Shapeodp1 = nullptr;
    platform::TShape* Shapeodp2 = nullptr;
    platform::TShape* Shapeodp3 = nullptr;
    platform::TShape* Shapeodp4 = nullptr;
    QLabel* PytLabel = nullptr;
    QLabel* AodpLabel = nullptr;
    QLabel* BodpLabel = nullptr;
    QLabel* CodpLabel = nullptr;
    QLabel* DodpLabel = nullptr;
    QLabel* PytLabelPyt = nullptr;
    QLabel* PytNumer = nullptr;
    QToolButton* A = nullptr;
    QToolButton* B = nullptr;
    QToolButton* C = nullptr;
    QToolButton* D = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* LicznikLabel = nullptr;
    platform::TImage* foto = nullptr;
    QPushButton* glos = nullptr;
    QFrame* Ekran = nullptr;
    QPushButton* nastepne = nullptr;
    QLineEdit* prawOdp = nullptr;

    void Label3Click();
    void otwrz1Click();
    void FileListBox1Click();
    void AClick();
    void BClick();
    void CClick();
    void DClick();
    void nastepneClick();
    void glosClick();
    // A key pressed in the main window: on page "test" the letters A to D and the digits 1 to
    // 4 click an answer button, Enter and Space "Następne pytanie". True when it was the
    // runner's key.
    bool runnerKeyPress(const QWidget* receiver, const QKeyEvent& key);

    // --- editor: page "zapistestu" (editor/Editor.cpp)
    QLabel* Label4 = nullptr;
    QLineEdit* nazwaplikuEdit = nullptr;
    QPushButton* AkceptujeNazweButon = nullptr;
    platform::TImage* fotozapis = nullptr;
    QFrame* Ekranzapis = nullptr;
    QPushButton* graj = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* folderEdit = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* ilustracjaEdit = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* mediaEdit = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* numerpytania = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* odppoprawna = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* combo = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* New = nullptr;
    editor::TListBox* ListBoxZapis = nullptr;
    QPushButton* Previous = nullptr;
    QPushButton* Next = nullptr;
    QPushButton* zakonczzapis = nullptr;

    void Label2Click();
    void nowy1Click();
    void AkceptujeNazweButonClick();
    void NewClick();
    void PreviousClick();
    void NextClick();
    void SaveClick();
    void zakonczzapisClick();
    void ListBoxZapisClick();
    void comboChange();
    void grajClick();
    void testmultimedialny1Click();

    // --- presentations: page "prezentacja" and its list (presentation/Presentation.cpp)
    platform::TFileListBox* FileListBox2 = nullptr;
    ThtmlLite* HTML = nullptr;

    void Label12Click();
    void FileListBox2Click();
    void pomoc1Click();
    void pasekClick();
    void HTMLHotSpotClick(const QString& SRC, bool& Handled);
    void HTMLSoundRequest(const QString& SRC, int Loop, bool Terminate);

protected:
    const platform::Services& services() const { return m_services; }
    const platform::HandlerGuard& guard() const { return m_guard; }

    // Connects a signal to a handler of this window through the handler guard.
    template<typename Sender, typename Signal>
    void onEvent(Sender* sender, Signal signal, void (TForm1::*handler)())
    {
        connect(sender, signal, this, m_guard.wrap([this, handler] { (this->*handler)(); }));
    }

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void createFrame();
    void createMenu();
    void connectFrame();
    void loadFramePictures();
    void alignToWorkArea();
    void holdSizeLimits();
    void updateStatusLine();
    bool isBareSurface(const QPoint& clientPos) const;
    bool m_aligned = false;
    QMargins m_frameMargins;
    void createRunnerPage(QWidget* page);
    void createEditorPage(QWidget* page);
    void createPresentationPage(QWidget* page);
    void connectRunner();
    void connectEditor();
    void connectPresentation();

    // runner steps
    void ShowTestName();
    void OpenChosenTest();
    void ClearQuestionLabels();
    void ShowQuestion();
    void MarkCorrectAnswer();
    void chooseAnswer(QToolButton* button);

    // editor steps
    void ClearEditorFields();
    void WriteEditorRecord();
    void ShowEditorRecord();
    void RebuildQuestionList();
    void GoToEditorRecord(std::int32_t n);
    void enterEditor();

    const platform::Services m_services;
    platform::HandlerGuard m_guard;
    QPointer<TRaport> Raport;
    QPointer<TAutor> Autor;
};
