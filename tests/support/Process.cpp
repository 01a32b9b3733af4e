/*
 * Forks a child that runs the program with stdout and stderr on one pipe, while the parent
 * collects everything written and then reaps the child. Reading to the end before waiting matters:
 * a child with more output than the pipe holds would block, and a parent already waiting would
 * never return.
 */
#include "Process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace sp::test {

std::vector<std::string> ProcessResult::lines() const {
    std::vector<std::string> out;
    std::istringstream in(this->out);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env) {
    int pipeFds[2];
    ProcessResult result;
    if (pipe(pipeFds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        for (const auto& [k, v] : env)
            v.empty() ? unsetenv(k.c_str()) : setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; the caller then sees 127 in result.code.
        _exit(127);
    }
    // While the parent held this write end, read would never report end of file.
    close(pipeFds[1]);
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
        result.out.append(buf, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace sp::test
