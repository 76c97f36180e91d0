// Arbitrary bytes as a question's picture, named .jpg, .jpeg and .bmp in turn: the loader
// gives a picture or raises its error, nothing else.

#include "FuzzSupport.h"

#include "platform/Pictures.h"
#include "platform/QuizError.h"

#include <QFile>

#include <cstdint>

using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::session();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::session();
    for (const char* name : {"obraz.jpg", "obraz.jpeg", "obraz.bmp"}) {
        QFile file(QString::fromLatin1(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            fuzzsupport::fail("cannot write the input file");
        file.close();
        try {
            const QImage picture = platform::LoadPicture(file.fileName());
            check(!picture.isNull(), "a loaded picture has pixels");
        } catch (const platform::QuizError& e) {
            check(!e.text().isEmpty(), "a failure has a text");
        }
    }
    return 0;
}
