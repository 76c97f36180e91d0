/*
 * Wraps stdout and stderr in unbuffered QFile devices, passes the arguments to tst::run, and
 * returns its result as the exit code.
 */
#include "tst/TstCommands.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    // mid(1) drops the program name, so run sees only the user's arguments.
    const int code = tst::run(QCoreApplication::arguments().mid(1), out, err);
    std::fflush(stdout);
    return code;
}
