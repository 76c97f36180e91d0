#include "platform/Pictures.h"

#include "platform/Files.h"
#include "platform/QuizError.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

struct JpegErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (a truncated file among them) are not errors: keep stderr quiet.
void ignoreMessage(j_common_ptr) {}

// Turns CMYK rows into RGB. Adobe writes its CMYK inverted, as most CMYK JPEGs are.
void cmykToRgb(const JSAMPLE* cmyk, uchar* rgb, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            const int value = inverted ? cmyk[c] : 255 - cmyk[c];
            rgb[c] = static_cast<uchar>(value * k / 255);
        }
    }
}

// Decodes into image; returns 0, or libjpeg's message number when it gave up. Between
// setjmp and the library calls that may jump back, no object with a destructor is made
// here: the image and the row buffer belong to the caller.
int decodeJpeg(const QByteArray& data, QImage& image, std::vector<JSAMPLE>& row)
{
    jpeg_decompress_struct cinfo{};
    JpegErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpBack;
    errors.pub.output_message = ignoreMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return errors.pub.msg_code != 0 ? errors.pub.msg_code : JERR_UNKNOWN_MARKER;
    }

    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    cinfo.out_color_space = cmyk ? JCS_CMYK : (gray ? JCS_GRAYSCALE : JCS_RGB);
    jpeg_calc_output_dimensions(&cinfo);

    // The same ceiling as Qt's own readers, so a forged header cannot ask for gigabytes.
    const qint64 bytes = qint64(cinfo.output_width) * cinfo.output_height * 4;
    if (bytes > qint64(QImageReader::allocationLimit()) * 1024 * 1024)
        ERREXIT1(&cinfo, JERR_OUT_OF_MEMORY, 0);
    image = QImage(int(cinfo.output_width), int(cinfo.output_height),
                   gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image.isNull())
        ERREXIT1(&cinfo, JERR_OUT_OF_MEMORY, 0);
    if (cmyk)
        row.resize(std::size_t(cinfo.output_width) * 4);

    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        uchar* line = image.scanLine(int(cinfo.output_scanline));
        JSAMPROW target = cmyk ? row.data() : line;
        if (jpeg_read_scanlines(&cinfo, &target, 1) != 1)
            break;
        if (cmyk)
            cmykToRgb(row.data(), line, cinfo.output_width, cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

QImage loadJpeg(const QByteArray& data)
{
    QImage image;
    std::vector<JSAMPLE> row;
    if (const int code = decodeJpeg(data, image, row))
        raise(QStringLiteral("JPEG error #%1").arg(code));
    if (image.format() == QImage::Format_Grayscale8)
        image.convertTo(QImage::Format_RGB888);
    return image;
}

} // namespace

QImage LoadPicture(const QString& path)
{
    // "\" separates folders in names written on Windows: a dot in a folder's name is no extension.
    const QString extension = QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).suffix();
    const QString lower = extension.toLower();
    const bool bmp = lower == QLatin1String("bmp");
    if (!bmp && lower != QLatin1String("jpg") && lower != QLatin1String("jpeg"))
        raise(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));

    // Resource paths (the window's own artwork) are taken as they are.
    QFile file(path.startsWith(QLatin1Char(':')) ? path : resolvePath(path));
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::ReadOnly))
        raise(QStringLiteral("Cannot open file %1").arg(path));

    if (!bmp)
        return loadJpeg(file.readAll());

    QImageReader reader(&file, "bmp");
    QImage image = reader.read();
    if (image.isNull())
        raise(QStringLiteral("Bitmap image is not valid"));
    return image;
}

} // namespace platform
