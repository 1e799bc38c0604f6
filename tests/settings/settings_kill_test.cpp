// Nothing is lost when the program is killed while it saves: a child process saves the three
// settings files in a loop and is killed at a random moment, again and again, in one data
// folder. Every file is then absent (never saved yet) or whole, of one generation, and never
// older than before; whatever a kill left behind does not stop the next save.

#include "generation_owners.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <utility>

extern char** environ;

namespace {

constexpr SettingsFile kFiles[] = { SettingsFile::Main, SettingsFile::ColorStyles, SettingsFile::Tags };

// A child that runs, and the read end of its standard output.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child start_child(const QString& dir, const char* saves = nullptr)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const QByteArray folder = QFile::encodeName(dir);
    char* argv[] = { const_cast<char*>(LN_SETTINGS_SAVE_CHILD), const_cast<char*>(folder.constData()),
        const_cast<char*>(saves), nullptr };
    Child child;
    const bool started = ::posix_spawn(&child.pid, LN_SETTINGS_SAVE_CHILD, &actions, nullptr, argv, environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (!started) {
        ::close(fds[0]);
        return {};
    }
    child.out = fds[0];
    return child;
}

// Waits until the child says it begins to save; false when it ended or said nothing in 10 s.
bool wait_until_saving(const Child& child)
{
    std::string said;
    while (said.find('\n') == std::string::npos) {
        pollfd p { child.out, POLLIN, 0 };
        if (::poll(&p, 1, 10000) <= 0)
            return false;
        char buffer[64];
        const ssize_t n = ::read(child.out, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        said.append(buffer, size_t(n));
    }
    return said == "saving\n";
}

// The child's wait status once it has ended.
int wait_for(Child& child)
{
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) { }
    ::close(std::exchange(child.out, -1));
    return status;
}

// How long the child takes to save once, from the moment it says so to its end.
std::chrono::microseconds one_save(const QString& dir)
{
    std::chrono::microseconds took {};
    for (int run = 0; run < 2; ++run) { // the second one loads what the first saved
        Child child = start_child(dir, "1");
        if (child.pid <= 0 || !wait_until_saving(child))
            return {};
        const auto start = std::chrono::steady_clock::now();
        if (wait_for(child) != 0)
            return {};
        took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }
    return took;
}

QStringList temporary_files(const QString& dir)
{
    return QDir(dir).entryList({ QStringLiteral(".ln-save-*") }, QDir::Files | QDir::Hidden);
}

} // namespace

TEST(SettingsKill, FilesAreWholeAfterAKillAtAnyMoment)
{
    constexpr int kRounds = 200;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    SettingsStore paths(data.path());
    const unsigned seed = std::random_device {}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kills land anywhere from the start of the saving to the end of the first save of all three
    // files: 0 to 30 ms after it, or longer where a save takes longer (its fsync calls on a slow
    // disk), within reason.
    QTemporaryDir scratch;
    const auto save_took = one_save(scratch.path());
    ASSERT_GT(save_took.count(), 0) << "the child cannot save";
    const int longest_us = std::clamp(int(save_took.count() * 6 / 5), 30000, 100000);
    std::printf("one save: %lld ms; kills 0 to %d ms after the saving starts\n",
        static_cast<long long>(save_took.count() / 1000), longest_us / 1000);
    std::uniform_int_distribution<int> delay_us(0, longest_us);

    int seen[3] = {}; // the generation each file held last, 0 while absent
    int rounds_that_saved = 0;
    for (int round = 0; round < kRounds; ++round) {
        Child child = start_child(data.path());
        ASSERT_GT(child.pid, 0) << "cannot start " << LN_SETTINGS_SAVE_CHILD;
        const bool saving = wait_until_saving(child);
        if (saving)
            std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child.pid, SIGKILL);
        const int status = wait_for(child);
        ASSERT_TRUE(saving) << "round " << round << ": the child did not start saving";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child ended by itself with exit code " << WEXITSTATUS(status);

        bool saved = false;
        for (int f = 0; f < 3; ++f) {
            const QString path = paths.path(kFiles[f]);
            if (!QFileInfo::exists(path)) {
                ASSERT_EQ(seen[f], 0) << "round " << round << ": " << path.toStdString() << " went away";
                continue;
            }
            const GenerationFile file = read_generation_file(path);
            ASSERT_TRUE(file.error.isEmpty()) << "round " << round << ": " << path.toStdString() << ": "
                                              << file.error.toStdString();
            ASSERT_GE(file.generation, seen[f]) << "round " << round << ": " << path.toStdString() << " went back";
            saved = saved || file.generation > seen[f];
            seen[f] = file.generation;
        }
        rounds_that_saved += saved;
    }
    // Kills that all came before a save was done would prove little.
    EXPECT_GE(rounds_that_saved, 10);

    // A kill while writing may leave its temporary file; the next save still works, and a save
    // that runs to its end leaves none of its own.
    const QStringList left = temporary_files(data.path());
    std::printf("%d of %d rounds saved; %lld temporary files left by kills\n", rounds_that_saved, kRounds,
        static_cast<long long>(left.size()));
    Child last = start_child(data.path(), "2");
    ASSERT_GT(last.pid, 0);
    const int status = wait_for(last);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    for (int f = 0; f < 3; ++f) {
        const GenerationFile file = read_generation_file(paths.path(kFiles[f]));
        EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
        EXPECT_GT(file.generation, seen[f]);
    }
    EXPECT_EQ(temporary_files(data.path()), left);
    // Nothing but the three files and those temporary ones.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
        left.size() + 3);
}
