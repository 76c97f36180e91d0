// Start-up time and resident size of the program as a whole process under an X server,
// against a bare Qt window of the same size with a menu bar and a status line. Both write
// "shown" when their window is first on the screen (QUIZZARIUM_REPORT_SHOWN).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Start
{
    double secondsToShown = 0;
    bool mediaLoaded = false; // the media framework was mapped when the window came up
    long residentKb = -1;     // one second after the start
};

// Libraries of the media framework and Qt's media backends.
bool mapsMedia(pid_t pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = maps.readAll();
    return text.contains("libgstreamer-1.0") || text.contains("/plugins/multimedia/");
}

long residentKb(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Starts the program in an empty working folder with a runtime folder of its own (so that
// no instance of the program already running answers instead), waits for "shown", and
// ends it. With measureMemory, the resident size is read one second after the start.
std::optional<Start> startOnce(const char* program, bool measureMemory, std::string& error)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("XDG_RUNTIME_DIR=" + runtime.path().toStdString());
    env.push_back("QUIZZARIUM_REPORT_SHOWN=1");
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = "pipe failed";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const Clock::time_point begin = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        error = std::string("cannot start ") + program;
        return std::nullopt;
    }

    Start start;
    std::string received;
    bool shown = false;
    while (!shown) {
        pollfd fd{out[0], POLLIN, 0};
        if (::poll(&fd, 1, 30000) <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, std::size_t(n));
        shown = received.find("shown\n") != std::string::npos;
    }
    if (shown) {
        start.secondsToShown = std::chrono::duration<double>(Clock::now() - begin).count();
        start.mediaLoaded = mapsMedia(pid);
        if (measureMemory) {
            std::this_thread::sleep_until(begin + std::chrono::seconds(1));
            start.residentKb = residentKb(pid);
        }
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out[0]);
    if (!shown) {
        error = std::string(program) + " did not show its window (is DISPLAY set?)";
        return std::nullopt;
    }
    return start;
}

void run(benchmark::State& state, const char* program, bool measureMemory)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X server: run under xvfb-run");
        return;
    }
    std::string error;
    // The first start reads the libraries from the disk; the figures are for warm starts.
    startOnce(program, false, error);
    double media = 0;
    double resident = 0;
    for (auto _ : state) {
        const std::optional<Start> start = startOnce(program, measureMemory, error);
        if (!start) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(start->secondsToShown);
        media = std::max(media, start->mediaLoaded ? 1.0 : 0.0);
        resident += double(start->residentKb);
    }
    state.counters["media_loaded"] = media;
    if (measureMemory)
        state.counters["rss_kb"] = resident / double(state.iterations());
}

void StartupBare(benchmark::State& state)
{
    run(state, BARE_WINDOW_PROGRAM, false);
}

void StartupQuizzarium(benchmark::State& state)
{
    run(state, QUIZZARIUM_PROGRAM, false);
}

void MemoryBare(benchmark::State& state)
{
    run(state, BARE_WINDOW_PROGRAM, true);
}

void MemoryQuizzarium(benchmark::State& state)
{
    run(state, QUIZZARIUM_PROGRAM, true);
}

} // namespace

BENCHMARK(StartupBare)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupQuizzarium)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryBare)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryQuizzarium)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    // The programs start in an empty working folder.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
