// The runner when its files change under it: a test file truncated, replaced or deleted by
// another program while a test is taken, and pictures or media that disappeared or cannot
// be played, with the real media device.

#include "RunnerFixture.h"

#include "platform/MediaDevice.h"
#include "platform/Win1250.h"

#include <cstdio>
#include <unistd.h>

using quizztest::Program;
using quizztest::Question;

namespace {

// The real media device beside recording doubles of everything else.
struct ProgramWithMedia
{
    quizztest::FakeServices fakes;
    platform::MediaDevice media;
    platform::Services services{media,       fakes.sound,  fakes.programs, fakes.shell,
                                fakes.boxes, fakes.beeper, fakes.clock};
    TApplication app{services};
    TForm1& form = app.form1();

    void choose(const QString& entry)
    {
        emit form.Label3->clicked();
        const auto items = form.FileListBox1->findItems(entry, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        form.FileListBox1->setCurrentItem(items.first());
        emit form.FileListBox1->Click();
    }
};

QByteArray sample(const QString& name)
{
    return quizztest::readFile(quizztest::sourceDir() + QStringLiteral("/sample/media/") + name);
}

QString resultLine(const QString& test, int correct, int of)
{
    return QStringLiteral("Jan w tescie: \"%1\" odpowiedziałes prawidłowo na  %2 z %3 pytań")
        .arg(test)
        .arg(correct)
        .arg(of);
}

} // namespace

class TestFaultsRunner : public QObject
{
    Q_OBJECT
private slots:
    void testFileChangedByAnotherProgram_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("result");

        // The open file is the one being taken: a deleted or replaced test runs to its end
        // as it was when chosen.
        QTest::newRow("deleted") << "deleted" << QStringList() << resultLine("t", 3, 3);
        QTest::newRow("replaced") << "replaced" << QStringList() << resultLine("t", 3, 3);
        // Changed in place: the runner meets the new end.
        QTest::newRow("cut to nothing") << "empty" << QStringList() << resultLine("t", 1, 1);
        // The failed read leaves the first question up, and it can be answered again: the
        // count is what the learner did, the number of questions the one reached.
        QTest::newRow("cut inside the second question")
            << "partial" << QStringList{"Read beyond end of file"} << resultLine("t", 2, 1);
    }
    void testFileChangedByAnotherProgram()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, errors);
        QFETCH(QString, result);
        quizztest::WorkingFolder folder;
        const QByteArray original = quizztest::testBytes(quizztest::plainQuestions(3, "A"));
        quizztest::writeFile(folder.filePath("t.TST"), original);
        Program p;
        p.choose("t.TST");
        p.enterName("Jan");
        p.answer("A");

        const QString path = folder.filePath("t.TST");
        if (change == "deleted") {
            QVERIFY(QFile::remove(path));
        } else if (change == "replaced") {
            quizztest::writeFile(folder.filePath("nowy.tmp"),
                                 quizztest::testBytes(quizztest::plainQuestions(5, "D")));
            QCOMPARE(std::rename("nowy.tmp", "t.TST"), 0);
        } else {
            QCOMPARE(::truncate("t.TST", change == "empty" ? 0 : RecordSize + 100), 0);
        }

        // Next questions until the result, as far as the runner lets the learner go.
        for (int step = 0; step < 5 && !p.inResultMode(); ++step) {
            if (p.form.nastepne->isHidden())
                p.answer("A");
            p.form.nastepne->click();
        }
        QCOMPARE(p.fakes.boxes.errors, errors);
        QVERIFY(p.inResultMode());
        QCOMPARE(p.raport.wynik->text(), result);
        p.raport.Zapisz->click();
        QVERIFY(folder.read("raport.txt").endsWith(platform::toWin1250(result) + "\r\n"));
    }

    void pictureOrMediaGoneOrUnplayable_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("media");
        QTest::addColumn<QByteArray>("bytes"); // of media/<media>; not written when null
        QTest::addColumn<bool>("opens");       // whether the device may take the file

        const QByteArray none;
        QTest::newRow("picture deleted") << "zdjecie.jpg"
                                         << "" << none << false;
        QTest::newRow("sound deleted") << ""
                                       << "dzwiek.wav" << none << false;
        QTest::newRow("video deleted") << ""
                                       << "film.avi" << none << false;
        QTest::newRow("empty sound") << ""
                                     << "dzwiek.wav" << QByteArray("") << false;
        QTest::newRow("empty video") << ""
                                     << "film.avi" << QByteArray("") << false;
        QTest::newRow("empty music") << ""
                                     << "muzyka.mid" << QByteArray("") << false;
        // The media system shows a picture as a still video.
        QTest::newRow("a picture named as a video") << ""
                                                    << "film.avi" << sample("flaga.jpg") << true;
        QTest::newRow("a type that cannot be played")
            << ""
            << "notatka.txt" << QByteArray("zwykly tekst\n") << false;
        QTest::newRow("sound cut after its header") << ""
                                                    << "dzwiek.wav" << sample("dzwonek.wav").left(44) << true;
        QTest::newRow("garbled sound")
            << ""
            << "dzwiek.wav" << sample("dzwonek.wav").left(60) + QByteArray(3000, '\xff') << true;
    }
    void pictureOrMediaGoneOrUnplayable()
    {
        QFETCH(QString, picture);
        QFETCH(QString, media);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        quizztest::WorkingFolder folder;
        QList<Question> questions = quizztest::plainQuestions(2, "B");
        questions[0].folder = "media";
        questions[0].picture = picture;
        questions[0].media = media;
        questions[1].folder = "media";
        questions[1].media = "dobry.wav";
        quizztest::writeFile(folder.filePath("t.TST"), quizztest::testBytes(questions));
        quizztest::writeFile(folder.filePath("media/dobry.wav"), sample("dzwonek.wav"));
        if (!bytes.isNull())
            quizztest::writeFile(folder.filePath("media/" + media), bytes);

        ProgramWithMedia p;
        p.choose("t.TST");
        const QStringList errors = p.fakes.boxes.errors;
        if (!opens)
            QCOMPARE(errors.size(), 1);
        QVERIFY(errors.size() <= 1);
        // The question is shown; with an error the choosing stopped there and the window is
        // still the learner's, otherwise the name prompt is up.
        QCOMPARE(p.form.PytLabel->text(), QStringLiteral("Pytanie 1"));
        QCOMPARE(p.form.isEnabled(), !errors.isEmpty());
        QCOMPARE(p.app.raport().isVisible(), errors.isEmpty());
        if (errors.isEmpty()) {
            p.app.raport().imieEdit->setText("Jan");
            p.app.raport().Zamknij->click();
        }

        // The program goes on: the next question plays its sound.
        p.fakes.boxes.clear();
        p.form.B->click();
        p.form.nastepne->click();
        QCOMPARE(p.fakes.boxes.errors, QStringList());
        QCOMPARE(p.form.PytLabel->text(), QStringLiteral("Pytanie 2"));
        QVERIFY(p.media.isOpen());
    }
};

QUIZZARIUM_TEST_MAIN(TestFaultsRunner)
#include "test_faults_runner.moc"
