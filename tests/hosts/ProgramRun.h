// The desktop program started as a child process, headless and silent, for tests that look at
// what a whole run draws: several may run at once, each with its own output files.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace host_test {

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every PNG of a folder, by file name.
inline std::map<std::string, std::string> screenshotsIn(const std::filesystem::path& dir) {
    std::map<std::string, std::string> all;
    std::error_code ignored;
    if (!std::filesystem::is_directory(dir, ignored)) return all;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".png") all[entry.path().filename()] = readWholeFile(entry.path());
    return all;
}

class ProgramRun {
public:
    // Starts `program` with `args`; standard output and error go to `log`. The run's sound
    // device is the silent one, its GL the software rasteriser.
    ProgramRun(const std::string& program, std::vector<std::string> args, const std::filesystem::path& log)
        : m_log(log) {
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("GALLIUM_DRIVER", "llvmpipe", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramRun() { wait(); }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The exit code (128 + signal when killed; -1 when it never started).
    int wait() {
        if (m_pid > 0) {
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            m_pid = 0;
        }
        return m_exit;
    }
    std::string log() {
        wait();
        return readWholeFile(m_log);
    }

private:
    std::filesystem::path m_log;
    pid_t m_pid = 0;
    int m_exit = -1;
};

}  // namespace host_test
