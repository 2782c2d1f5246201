// One run of `tapline sim` through the real binary: a script written to case.sim in a working
// directory, its exit status, its output and its last dump.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

struct SimRun {
    int status = -1;
    std::string out, err;
    nlohmann::json dump;  // the last line printed

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    /// Runs the script in `workDir` on the asset root `assets` with the options.
    static SimRun run(const std::string& workDir, const std::string& assets, const std::string& options,
                      const std::string& script) {
        std::ofstream(workDir + "/case.sim") << script;
        std::string command = std::string(TAPLINE_BINARY) + " sim --assets " + assets + " " + options + " " +
                              workDir + "/case.sim >" + workDir + "/out 2>" + workDir + "/err";
        SimRun r;
        int status = std::system(command.c_str());
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read(workDir + "/out");
        r.err = read(workDir + "/err");
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) r.dump = nlohmann::json::parse(line, nullptr, false);
        return r;
    }
};
