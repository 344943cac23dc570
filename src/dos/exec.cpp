// Child programs: the command processor and programs started directly. The
// terminal is the caller's business; this only runs and waits.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos/dos.h"
#include "dos/dos_path_parts.h"
#include "dos/drive_table.h"

extern char** environ;

namespace quillery::dos {
namespace {

std::vector<char*> PointersOf(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A child starts in the current directory of the current drive, as under DOS.
std::string ChildDirectory() {
    const char letter = detail::CurrentDriveLetter();
    const detail::Drive* d = detail::FindDrive(letter);
    std::string host;
    if (!d || detail::ResolveHost({letter, d->current}, false, host) != kOk) return {};
    return host;
}

// Runs the program and waits for it. The parent ignores the interrupt and quit
// keys meanwhile (they are meant for the child); an exec failure travels back
// through a close-on-exec pipe so it can be reported as a DOS error.
uint16_t RunChild(const std::string& program, std::vector<std::string> args, std::vector<std::string>* env,
                  bool searchPath, int& status) {
    std::vector<char*> argv = PointersOf(args);
    std::vector<char*> envp;
    if (env) envp = PointersOf(*env);
    const std::string directory = ChildDirectory();
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return DosErrorFromErrno(errno);

    struct sigaction ignore {}, oldInt {}, oldQuit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        close(report[0]);
        if (!directory.empty() && chdir(directory.c_str()) != 0) {
            // Stay where the program was started; the child still runs.
        }
        char** childEnv = env ? envp.data() : environ;
        if (searchPath)
            execvpe(program.c_str(), argv.data(), childEnv);
        else
            execve(program.c_str(), argv.data(), childEnv);
        const int err = errno;
        ssize_t ignored = write(report[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    uint16_t result = kOk;
    if (pid < 0) {
        result = kNotEnoughMemory;
    } else {
        int execError = 0;
        ssize_t got;
        do got = read(report[0], &execError, sizeof execError);
        while (got < 0 && errno == EINTR);
        int wstatus = 0;
        while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
        }
        if (got == static_cast<ssize_t>(sizeof execError))
            result = DosErrorFromErrno(execError);
        else
            status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    close(report[0]);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    return result;
}

std::string CommandProcessor() {
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "/bin/sh";
}

std::vector<std::string> EnvironmentWithPrompt(const std::string& prompt) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "PROMPT=", 7) != 0 && std::strncmp(*e, "PS1=", 4) != 0) env.emplace_back(*e);
    }
    env.push_back("PROMPT=" + prompt);
    env.push_back("PS1=" + prompt);
    return env;
}

}  // namespace

uint16_t ExecCommand(const std::string& commandLine, const std::string& shellPrompt, int& status) {
    const std::string processor = CommandProcessor();
    if (commandLine.empty()) {
        std::vector<std::string> env = EnvironmentWithPrompt(shellPrompt);
        return RunChild(processor, {processor}, &env, true, status);
    }
    return RunChild(processor, {processor, "-c", commandLine}, nullptr, true, status);
}

uint16_t ExecProgram(const std::string& program, const std::vector<std::string>& args, int& status) {
    std::string host;
    if (const uint16_t err = ToHostPath(program, host)) return err;
    std::vector<std::string> argv{host};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunChild(host, std::move(argv), nullptr, false, status);
}

}  // namespace quillery::dos
