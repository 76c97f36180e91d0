/*
 * Tests platform::LoadPicture by writing picture files into a WorkingFolder and loading them back
 * by name, often with Windows separators and mixed letter case. JPEG inputs come from MediaGen,
 * from libjpegFile for the grayscale and CMYK colour spaces, and from cut, flipped or forged
 * copies of a good file; BMP input comes from Qt's writer. Decoded pictures are checked for size
 * and, within a tolerance, for the colour near the left and right edges. Failures must arrive as
 * QuizError with an exact text, which for JPEG carries a libjpeg error number such as
 * JERR_OUT_OF_MEMORY.
 */
#include "testutils.h"

#include "MediaGen.h"
#include "platform/Pictures.h"
#include "platform/QuizError.h"

#include <QBuffer>
#include <QImageWriter>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <jerror.h>
#include <jpeglib.h>

namespace {

using quizztest::errorOf;

// A JPEG written by libjpeg itself, for the colour spaces Qt's writer does not make.
// samples: width × height × components bytes.
QByteArray libjpegFile(int width, int height, J_COLOR_SPACE space, int components, const QByteArray& samples)
{
    // With libjpeg's standard error manager a fatal encoder error ends the process, so only valid
    // parameters may be passed in.
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and sets size when compression finishes; the buffer is
    // copied into bytes and then released with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // Defaults are chosen from in_color_space, so that field must be set first.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < height; ++y) {
        // Row y starts y × width × components bytes in, for example byte 68 for row 4 of a
        // 17-pixel grayscale picture; libjpeg takes a non-const pointer but only reads the
        // samples.
        auto row =
            reinterpret_cast<JSAMPROW>(const_cast<char*>(samples.constData()) + y * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

QByteArray filled(int width, int height, const QByteArray& pixel)
{
    // One pixel's bytes repeated for every pixel, for example 16 × 16 CMYK pixels of 4 bytes
    // giving 1024 bytes.
    return pixel.repeated(width * height);
}

QByteArray bmpFile()
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 10));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "bmp").write(image);
    return bytes;
}

bool near(QRgb actual, QColor expected, int tolerance = 24)
{
    // Each colour channel must differ by at most tolerance, and alpha is ignored; the default
    // allows for JPEG's lossy coding.
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void decodesJpegToItsSizeAndColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");

        const QColor red(220, 30, 30);
        const QColor blue(30, 30, 220);
        const QByteArray twoColours = mediagen::twoColourJpeg();
        QTest::newRow("Qt's writer, .jpg") << "obraz.jpg" << twoColours << QSize(64, 48) << red << blue;
        QTest::newRow("extension in capitals") << "OBRAZ.JPG" << twoColours << QSize(64, 48) << red << blue;
        QTest::newRow(".jpeg, mixed case") << "obraz.JpEg" << twoColours << QSize(64, 48) << red << blue;
        QTest::newRow("grayscale") << "szary.jpg"
                                   << libjpegFile(17, 9, JCS_GRAYSCALE, 1,
                                                  filled(17, 9, QByteArray(1, char(128))))
                                   << QSize(17, 9) << QColor(128, 128, 128) << QColor(128, 128, 128);
        // Adobe's CMYK is stored inverted: 255 means no ink. libjpeg marks CMYK files as Adobe's.
        // No cyan, full magenta and yellow, no black: red.
        QTest::newRow("CMYK") << "druk.jpg"
                              << libjpegFile(16, 16, JCS_CMYK, 4,
                                             filled(16, 16, QByteArray("\xff\x00\x00\xff", 4)))
                              << QSize(16, 16) << QColor(255, 0, 0) << QColor(255, 0, 0);
        // A QImage built from a size alone has undefined contents, so the colours are left invalid
        // and only the size is checked.
        QTest::newRow("odd size") << "maly.jpg"
                                  << mediagen::jpegImage(QImage(QSize(3, 101), QImage::Format_RGB32), 75)
                                  << QSize(3, 101) << QColor() << QColor();
    }
    void decodesJpegToItsSizeAndColours()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        quizztest::WorkingFolder folder;
        folder.write(name, bytes);

        const QImage image = platform::LoadPicture(name);
        QCOMPARE(image.size(), size);
        if (left.isValid()) {
            // Probes two pixels in from the left and right edges on the middle row, for 64 × 48 at
            // (2, 24) and (61, 24).
            QVERIFY2(near(image.pixel(2, size.height() / 2), left), "left");
            QVERIFY2(near(image.pixel(size.width() - 3, size.height() / 2), right), "right");
        }
    }

    void decodesTheWindowsArtworkFromResources()
    {
        // Read from Qt's resource system, not from the file system.
        const QImage image = platform::LoadPicture(QStringLiteral(":/test/artwork.jpg"));
        QCOMPARE(image.size(), QSize(64, 48));
        QVERIFY(near(image.pixel(10, 24), QColor(220, 30, 30)));
    }

    void findsWindowsStyleNamesWithoutRegardToCase()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("media/mapa.jpg"), mediagen::twoColourJpeg());
        QCOMPARE(platform::LoadPicture(QStringLiteral("Media\\MAPA.jpg")).size(), QSize(64, 48));
    }

    void loadsBmpThroughQt()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("tlo.BMP"), bmpFile());
        const QImage image = platform::LoadPicture(QStringLiteral("tlo.BMP"));
        QCOMPARE(image.size(), QSize(30, 20));
        // BMP is lossless, so the colour must match exactly.
        QVERIFY(near(image.pixel(5, 5), QColor(10, 200, 10), 0));
    }

    void keepsWhatATruncatedJpegHolds()
    {
        // libjpeg only warns about a cut file and fills the rest: the picture still shows.
        quizztest::WorkingFolder folder;
        const QByteArray whole = mediagen::twoColourJpeg();
        const auto scan = whole.indexOf(QByteArray("\xff\xda", 2));
        QVERIFY(scan > 0);
        // Keeps everything before the marker and half the bytes after it; with the marker at 600
        // of 2000 bytes, 1300 bytes remain.
        folder.write(QStringLiteral("cut.jpg"), whole.left(scan + (whole.size() - scan) / 2));
        QCOMPARE(platform::LoadPicture(QStringLiteral("cut.jpg")).size(), QSize(64, 48));
    }

    void reportsWhatCannotBeLoaded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // written under name unless null
        QTest::addColumn<QString>("error");

        // QByteArray("") is empty but not null, so an empty file is written; the rows with
        // QByteArray() write nothing.
        QTest::newRow("empty file") << "pusty.jpg" << QByteArray("") << "JPEG error #42";
        QTest::newRow("not a JPEG") << "tekst.jpg" << QByteArray("Hello, world!\n") << "JPEG error #53";
        QTest::newRow("no image, only SOI and EOI")
            << "nic.jpeg" << QByteArray("\xff\xd8\xff\xd9", 4) << "JPEG error #51";
        QTest::newRow("two SOI markers")
            << "zly.jpg" << QByteArray("\xff\xd8\xff\xd8\xff\xd9", 6) << "JPEG error #61";
        QTest::newRow("missing file") << "brak.jpg" << QByteArray() << "Cannot open file brak.jpg";
        QTest::newRow("missing folder, Windows name")
            << "obrazy\\brak.bmp" << QByteArray() << "Cannot open file obrazy\\brak.bmp";
        QTest::newRow("BMP that is not a bitmap")
            << "zly.bmp" << QByteArray("BMnonsense") << "Bitmap image is not valid";
        QTest::newRow("GIF") << "anim.gif" << QByteArray("GIF89a") << "Unknown picture file extension (.gif)";
        // The file does not exist, yet the extension message wins, so the extension is judged
        // before the file is opened.
        QTest::newRow("extension checked before the file")
            << "brak.PNG" << QByteArray() << "Unknown picture file extension (.PNG)";
        QTest::newRow("no extension") << "obraz" << QByteArray("x") << "Unknown picture file extension (.)";
        // The extension is taken after the last backslash too, so the dot in the folder name does
        // not count and the message shows only the dot.
        QTest::newRow("dot only in a Windows folder name")
            << "zdj.2024\\obraz" << QByteArray("x") << "Unknown picture file extension (.)";
    }
    void reportsWhatCannotBeLoaded()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        quizztest::WorkingFolder folder;
        if (!bytes.isNull())
            folder.write(name, bytes);
        QCOMPARE(errorOf([&] { platform::LoadPicture(name); }), error);
    }

    void aFolderIsNoPicture()
    {
        quizztest::WorkingFolder folder;
        // A folder named like a JPEG must fail at opening, not in the decoder.
        QDir().mkdir(QStringLiteral("katalog.jpg"));
        QCOMPARE(errorOf([] { platform::LoadPicture(QStringLiteral("katalog.jpg")); }),
                 QStringLiteral("Cannot open file katalog.jpg"));
    }

    void damagedJpegsGiveAPictureOrAJpegError()
    {
        // Cuts and flipped bytes all through a real file: no crash, and every failure is
        // reported as a JPEG error.
        quizztest::WorkingFolder folder;
        const QByteArray whole = mediagen::twoColourJpeg();
        QList<QByteArray> damaged;
        // Every prefix whose length is a multiple of 7, the empty file included.
        for (int length = 0; length < whole.size(); length += 7)
            damaged << whole.left(length);
        for (int at = 0; at < whole.size(); at += 5) {
            QByteArray bytes = whole;
            // Flips bits in one byte, every fifth, one copy per position.
            bytes[at] = char(bytes[at] ^ 0x5a);
            damaged << bytes;
        }
        for (const QByteArray& bytes : damaged) {
            folder.write(QStringLiteral("d.jpg"), bytes);
            // A returned picture must be non-null; a QuizError with another text fails, and an
            // exception of another type is not caught here.
            try {
                const QImage image = platform::LoadPicture(QStringLiteral("d.jpg"));
                QVERIFY(!image.isNull());
            } catch (const platform::QuizError& e) {
                QVERIFY2(e.text().startsWith(QLatin1String("JPEG error #")), qPrintable(e.text()));
            }
        }
    }

    void refusesAHeaderThatAsksForGigabytes()
    {
        // A forged header of 60000 × 60000 pixels: an error, not an attempt to allocate.
        QByteArray bytes = mediagen::twoColourJpeg();
        const int sof = int(bytes.indexOf(QByteArray("\xff\xc0", 2)));
        QVERIFY(sof > 0);
        // Sets two 16-bit fields, at 5 and 7 bytes past the marker, to the bytes 0xEA 0x60, which
        // is 60000 each.
        for (int i : {5, 7}) {
            bytes[sof + i] = char(0xea);
            bytes[sof + i + 1] = char(0x60);
        }
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("duzy.jpg"), bytes);
        // The expected number is taken from jerror.h, so it follows the libjpeg the test is built
        // with.
        QCOMPARE(errorOf([] { platform::LoadPicture(QStringLiteral("duzy.jpg")); }),
                 QStringLiteral("JPEG error #%1").arg(JERR_OUT_OF_MEMORY));
    }
};

QUIZZARIUM_TEST_MAIN(TestPictures)
#include "test_pictures.moc"
