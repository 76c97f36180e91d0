/*
 * Runs platform::MediaDevice and platform::SystemSound against real Qt Multimedia playback, using
 * sample files from the source tree and broken or generated files that initTestCase writes into a
 * temporary folder. The tests check that open() creates the player, that play() raises "No MCI
 * device open" until an open succeeds, that each kind plays to EndOfMedia and replays from the
 * start, and that a failed open leaves the device closed but able to open again. Video tests
 * follow which panel parents the video widget, how setDisplayRect and a new open change its
 * geometry, and that each open replaces the widget. Every wait is bounded by PlayTimeoutMs.
 */
#include "testutils.h"

#include "MediaGen.h"
#include "platform/MediaDevice.h"
#include "platform/QuizError.h"

#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <functional>

using platform::MediaDevice;

namespace {

// Generous: the silent sink plays in real time and the longest file lasts a few seconds.
constexpr int PlayTimeoutMs = 30000;

using quizztest::errorOf;

QString sample(const QString& name)
{
    return quizztest::sourceDir() + QStringLiteral("/sample/media/") + name;
}

// Polls until the player reports EndOfMedia and returns false after PlayTimeoutMs, so a stalled
// player fails the calling QVERIFY instead of hanging the run.
bool waitForEnd(QMediaPlayer* player)
{
    return QTest::qWaitFor([player] { return player->mediaStatus() == QMediaPlayer::EndOfMedia; },
                           PlayTimeoutMs);
}

} // namespace

class TestMediaDevice : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Paths inside the temporary folder, which is removed with the test object.
    QString made(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        mediagen::AviParameters avi;
        avi.frames = 10;
        avi.pcm = mediagen::renderPcm({{0.0, 1.0, {{440.0, 0.5, 2.0}}}}, 1.0, avi.audioFormat);
        // Each frame gets a red bar 16 pixels wider than the one before, for example 48 pixels in
        // frame 3.
        const auto paint = [](QPainter& painter, int frame) {
            painter.fillRect(0, 0, 16 * frame, 120, Qt::red);
        };
        // Files whose bytes do not match their names: a generated AVI with only its header, noise
        // under .wav and .avi, and plain text under .mid.
        const QList<QPair<QString, QByteArray>> files = {
            {QStringLiteral("header-only.avi"), mediagen::headerOnlyAvi(avi, paint)},
            {QStringLiteral("noise.wav"), QByteArray(4000, '\x5a')},
            {QStringLiteral("noise.avi"),
             QByteArray("RIFF\x10\0\0\0AVI LIST garbage", 24) + QByteArray(2000, '\x33')},
            {QStringLiteral("text.mid"), QByteArray("This is no music.\n")},
        };
        // A short write fails initTestCase, and Qt Test then runs none of the other tests.
        for (const auto& [name, bytes] : files) {
            QFile file(made(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }
    }

    void createsThePlayerOnFirstOpenOnly()
    {
        MediaDevice media;
        QWidget panel;
        media.setDisplay(&panel);
        media.setFileName(sample(QStringLiteral("dzwonek.wav")));
        media.close();
        // Setting display and file name and closing must not create a player; only open does.
        QCOMPARE(media.player(), nullptr);
        media.open();
        QVERIFY(media.player() != nullptr);
    }

    void playWithNothingOpenFails()
    {
        MediaDevice media;
        const QString noDevice = QStringLiteral("No MCI device open");
        // errorOf gives the raised error's text, and an empty string when nothing is raised, which
        // the reopen check in reportsFilesThatCannotBeOpened relies on.
        QCOMPARE(errorOf([&] { media.play(); }), noDevice);
        media.setFileName(sample(QStringLiteral("dzwonek.wav")));
        media.open();
        media.close();
        media.close(); // closing twice is as harmless as closing nothing
        QCOMPARE(errorOf([&] { media.play(); }), noDevice);
    }

    void playsEachKindToItsEnd_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("video");
        QTest::newRow("WAV") << "dzwonek.wav" << false;
        QTest::newRow("MIDI") << "melodia.mid" << false;
        QTest::newRow("AVI") << "film.avi" << true;
    }
    void playsEachKindToItsEnd()
    {
        QFETCH(QString, name);
        QFETCH(bool, video);
        MediaDevice media;
        media.setFileName(sample(name));
        media.open();
        // open() returns with the media already loaded, not merely requested.
        QCOMPARE(media.player()->mediaStatus(), QMediaPlayer::LoadedMedia);
        QCOMPARE(media.player()->hasVideo(), video);
        QVERIFY(media.player()->hasAudio());
        // With no panel given, a video gets a window of its own.
        QCOMPARE(media.videoWidget()->isVisible(), video);
        QVERIFY(media.videoWidget()->isWindow());
        media.play(); // returns at once: the media has not ended yet
        QVERIFY(media.player()->mediaStatus() != QMediaPlayer::EndOfMedia);
        QVERIFY(waitForEnd(media.player()));
        QVERIFY(media.player()->duration() > 500);
    }

    void replaysFromTheBeginningAfterTheEnd()
    {
        MediaDevice media;
        media.setFileName(sample(QStringLiteral("melodia.mid")));
        media.open();
        media.play();
        QVERIFY(waitForEnd(media.player()));

        QList<qint64> positions;
        // Connected only after the first play ended, so positions holds only what the replay and
        // later plays report.
        connect(media.player(), &QMediaPlayer::positionChanged, this, [&](qint64 at) { positions << at; });
        media.play();
        QVERIFY(QTest::qWaitFor([&] { return !positions.isEmpty() && positions.last() > 0; }, PlayTimeoutMs));
        // A first position below half the duration shows the replay began near the start, not at
        // the end where the first play stopped.
        QVERIFY2(positions.first() < media.player()->duration() / 2, "started again near the beginning");

        // While it plays, play changes nothing: no jump back to the start.
        const qint64 before = positions.last();
        // Index of the first position reported after the third play, from which no position may
        // fall below before.
        const auto seen = positions.size();
        media.play();
        QCOMPARE(media.player()->playbackState(), QMediaPlayer::PlayingState);
        QVERIFY(waitForEnd(media.player()));
        for (auto i = seen; i < positions.size(); ++i)
            QVERIFY2(positions.at(i) >= before, "position went back");
    }

    void reportsFilesThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << made(QStringLiteral("brak.wav"));
        QTest::newRow("no name") << QString();
        QTest::newRow("a folder") << m_dir.path();
        QTest::newRow("noise as WAV") << made(QStringLiteral("noise.wav"));
        QTest::newRow("noise as AVI") << made(QStringLiteral("noise.avi"));
        QTest::newRow("text as MIDI") << made(QStringLiteral("text.mid"));
    }
    void reportsFilesThatCannotBeOpened()
    {
        QFETCH(QString, file);
        MediaDevice media;
        media.setFileName(sample(QStringLiteral("dzwonek.wav")));
        media.open();
        // A sound is left playing so that the failed open can be seen to stop it.
        media.play();

        media.setFileName(file);
        const QString error = errorOf([&] { media.open(); });
        QVERIFY2(!error.isEmpty(), "the open must fail");
        QVERIFY(!media.isOpen());
        // A failed open counts as nothing open, even though a file was open and playing just
        // before.
        QCOMPARE(errorOf([&] { media.play(); }), QStringLiteral("No MCI device open"));
        // The sound that played before has been closed.
        QVERIFY(!media.player() || media.player()->playbackState() != QMediaPlayer::PlayingState);

        // The rest of an error burst must not spoil the next open.
        media.setFileName(sample(QStringLiteral("dzwonek.wav")));
        QCOMPARE(errorOf([&] { media.open(); }), QString());
        media.play();
        QVERIFY(waitForEnd(media.player()));
    }

    void aHeaderOnlyAviDoesNotHang()
    {
        MediaDevice media;
        media.setFileName(made(QStringLiteral("header-only.avi")));
        // Either outcome is fine, as long as the open comes back.
        const QString error = errorOf([&] { media.open(); });
        // The device either opened and must have raised nothing, or stayed closed and must have
        // raised something.
        if (media.isOpen()) {
            QVERIFY(error.isEmpty());
            media.play();
        } else {
            QVERIFY(!error.isEmpty());
        }
        // Closing and opening a good file afterwards shows the header-only file left the device
        // usable.
        media.close();
        media.setFileName(sample(QStringLiteral("dzwonek.wav")));
        media.open();
    }

    void findsWindowsStyleNames()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("media/dzwonek.wav"), mediagen::bellWav());
        MediaDevice media;
        // The file is stored in lower case under media, and asked for with a backslash and other
        // letter case; open must resolve both.
        media.setFileName(QStringLiteral("MEDIA\\Dzwonek.WAV"));
        media.open();
        QVERIFY(media.isOpen());
    }

    void showsVideoInsideThePanelGiven()
    {
        QWidget window;
        window.resize(400, 200);
        auto* ekran = new QWidget(&window);
        // This panel reaches past the window's 400-pixel width; containment below is checked in
        // the panel's own coordinates, which the video widget's geometry uses.
        ekran->setGeometry(320, 0, 180, 120);
        auto* ekranzapis = new QWidget(&window);
        ekranzapis->setGeometry(0, 0, 160, 120);
        window.show();

        MediaDevice media;
        media.setDisplay(ekran);
        media.setFileName(sample(QStringLiteral("film.avi")));
        media.open();
        QVideoWidget* video = media.videoWidget();
        QCOMPARE(video->parentWidget(), ekran);
        QVERIFY(video->isVisible());
        QVERIFY(ekran->rect().contains(video->geometry()));

        // Frames reach the widget's sink, and the video takes its own size at the corner.
        bool frame = false;
        connect(video->videoSink(), &QVideoSink::videoFrameChanged, this,
                [&](const QVideoFrame& f) { frame = frame || f.isValid(); });
        media.play();
        QVERIFY(QTest::qWaitFor([&] { return frame; }, PlayTimeoutMs));
        // The expected rectangle sits at the panel's top-left corner with a size of 160 by 120.
        QTRY_COMPARE_WITH_TIMEOUT(video->geometry(), QRect(0, 0, 160, 120), PlayTimeoutMs);

        // A display rectangle fits the video of the open file; the next open forgets it.
        media.setDisplayRect(QRect(10, 5, 100, 80));
        // Applied at once, with no wait for playback.
        QCOMPARE(video->geometry(), QRect(10, 5, 100, 80));
        // Every open has a video widget of its own, so that no media element is ever in two
        // players' pipelines; the one before is gone.
        const QPointer<QVideoWidget> before = video;
        media.open();
        video = media.videoWidget();
        QVERIFY(video != before.data());
        // QPointer turns null when its widget is deleted, so the old widget is already gone when
        // open returns, not deleted later.
        QVERIFY(before.isNull());
        QCOMPARE(video->parentWidget(), ekran);
        media.play();
        QTRY_COMPARE_WITH_TIMEOUT(video->geometry(), QRect(0, 0, 160, 120), PlayTimeoutMs);

        // Another panel takes the video over.
        media.setDisplay(ekranzapis);
        QCOMPARE(media.videoWidget()->parentWidget(), ekranzapis);
        media.setDisplayRect(ekranzapis->rect());
        // The rectangle is in the new panel's coordinates, here its whole area.
        QCOMPARE(media.videoWidget()->geometry(), ekranzapis->rect());

        // A sound leaves no picture over the panel.
        media.setFileName(sample(QStringLiteral("dzwonek.wav")));
        media.open();
        QVERIFY(!media.videoWidget()->isVisible());
        media.close();
        // Close drops both the widget and the player, returning the device to its state before the
        // first open.
        QCOMPARE(media.videoWidget(), nullptr);
        QCOMPARE(media.player(), nullptr);
    }

    void survivesThePanelGoingAway()
    {
        MediaDevice media;
        {
            // The panel is destroyed at the end of this block while the video still plays; a new
            // panel and a new open must then still work.
            QWidget panel;
            media.setDisplay(&panel);
            media.setFileName(sample(QStringLiteral("film.avi")));
            media.open();
            media.play();
        }
        QWidget other;
        media.setDisplay(&other);
        media.open();
        media.play();
        QCOMPARE(media.videoWidget()->parentWidget(), &other);
        QVERIFY(waitForEnd(media.player()));
    }

    void systemSoundPlaysAndReplaces()
    {
        platform::SystemSound sound;
        sound.playAsync(made(QStringLiteral("brak.wav")));
        QCOMPARE(sound.player(), nullptr); // the default sound instead, no player needed

        sound.playAsync(sample(QStringLiteral("melodia.mid")));
        QVERIFY(QTest::qWaitFor([&] { return sound.player()->playbackState() == QMediaPlayer::PlayingState; },
                                PlayTimeoutMs));
        // Called while the MIDI is still playing; the player's source must become the new file.
        sound.playAsync(sample(QStringLiteral("dzwonek.wav")));
        QCOMPARE(sound.player()->source(), QUrl::fromLocalFile(sample(QStringLiteral("dzwonek.wav"))));
        QVERIFY(waitForEnd(sound.player()));
    }
};

QUIZZARIUM_TEST_MAIN(TestMediaDevice)
#include "test_mediadevice.moc"
