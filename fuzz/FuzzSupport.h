#pragma once

// Shared set-up of the fuzz targets: a headless application for the whole run and a
// private working folder, so that inputs naming relative files touch nothing of ours.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzsupport {

struct Session
{
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QTemporaryDir> folder;
};

// Once per process, before the first input. The arguments are the fuzzer's own and are
// not given to Qt. The session lives until the process ends and is never taken down: Qt's
// font and style caches are not all freed with the application, and the leak check at the
// end of a fuzzing run would report them.
inline Session& session()
{
    static Session* const instance = new Session([] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quizzarium-fuzz";
        static char* argv[] = {name, nullptr};
        Session s;
        s.folder = std::make_unique<QTemporaryDir>();
        if (!s.folder->isValid() || !QDir::setCurrent(s.folder->path())) {
            std::fprintf(stderr, "no working folder for the fuzz target\n");
            std::abort();
        }
        s.app = std::make_unique<QApplication>(argc, argv);
        return s;
    }());
    return *instance;
}

// A broken promise of the code under test: reported like a crash, so the fuzzer keeps
// the input.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void check(bool condition, const char* what)
{
    if (!condition)
        fail(what);
}

} // namespace fuzzsupport
