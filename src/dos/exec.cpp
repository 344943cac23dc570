// Child programs: the command processor and programs started directly. The
// terminal is the caller's business; this only runs and waits.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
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

// The terminal the program runs in, when it has it in the foreground: a
// child then gets the terminal to itself, in a process group of its own.
int ForegroundTerminal() {
    if (!isatty(STDIN_FILENO)) return -1;
    return tcgetpgrp(STDIN_FILENO) == getpgrp() ? STDIN_FILENO : -1;
}

// Signal dispositions changed for the length of a child's run and put back.
class KeptSignal {
public:
    KeptSignal(int signal, void (*handler)(int)) : signal_(signal) {
        struct sigaction change {};
        change.sa_handler = handler;
        sigemptyset(&change.sa_mask);
        sigaction(signal_, &change, &old_);
    }
    ~KeptSignal() { sigaction(signal_, &old_, nullptr); }
    KeptSignal(const KeptSignal&) = delete;
    KeptSignal& operator=(const KeptSignal&) = delete;

private:
    int signal_;
    struct sigaction old_ {};
};

// Waits for the child. With job control, a child that stops (Ctrl-Z, or an
// editor that stops itself) stops the program too, as one job: the terminal
// is taken back first, so the user's shell finds it as it expects; when the
// program is continued, the child gets the terminal and its own modes back and
// is continued too.
int WaitForChild(pid_t pid, int terminal) {
    int wstatus = 0;
    for (;;) {
        if (waitpid(pid, &wstatus, terminal >= 0 ? WUNTRACED : 0) < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        if (!WIFSTOPPED(wstatus)) return wstatus;
        struct termios childModes {};
        const bool haveModes = tcgetattr(terminal, &childModes) == 0;
        tcsetpgrp(terminal, getpgrp());
        // The default action, so that the screen library's own handler does not
        // repaint the program's screen over the child when it goes on.
        {
            KeptSignal stop(SIGTSTP, SIG_DFL);
            raise(SIGTSTP);
        }
        if (haveModes) tcsetattr(terminal, TCSADRAIN, &childModes);
        tcsetpgrp(terminal, pid);
        kill(-pid, SIGCONT);
    }
}

// Runs the program and waits for it. The parent ignores the interrupt and quit
// keys meanwhile (they are meant for the child); an exec failure travels back
// through a close-on-exec pipe so it can be reported as a DOS error. In a
// terminal the program holds in the foreground, the child runs in a process
// group of its own that has the terminal, so the job-control keys reach it
// alone, and the terminal comes back to the program when the child ends.
uint16_t RunChild(const std::string& program, std::vector<std::string> args, std::vector<std::string>* env,
                  bool searchPath, int& status) {
    std::vector<char*> argv = PointersOf(args);
    std::vector<char*> envp;
    if (env) envp = PointersOf(*env);
    const std::string directory = ChildDirectory();
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return DosErrorFromErrno(errno);

    const KeptSignal keepInt(SIGINT, SIG_IGN), keepQuit(SIGQUIT, SIG_IGN);
    // Handing the terminal over and taking it back must not stop the program.
    const KeptSignal keepTtou(SIGTTOU, SIG_IGN);
    const int terminal = ForegroundTerminal();

    const pid_t pid = fork();
    if (pid == 0) {
        if (terminal >= 0) {
            setpgid(0, 0);
            tcsetpgrp(terminal, getpid());
        }
        for (const int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU}) signal(sig, SIG_DFL);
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
        // Both sides set the group, so neither waits on the other's timing.
        if (terminal >= 0) {
            setpgid(pid, pid);
            tcsetpgrp(terminal, pid);
        }
        int execError = 0;
        ssize_t got;
        do got = read(report[0], &execError, sizeof execError);
        while (got < 0 && errno == EINTR);
        const int wstatus = WaitForChild(pid, terminal);
        if (terminal >= 0) tcsetpgrp(terminal, getpgrp());
        if (got == static_cast<ssize_t>(sizeof execError))
            result = DosErrorFromErrno(execError);
        else
            status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    close(report[0]);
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
