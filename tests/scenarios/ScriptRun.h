/*
 * Feeds script text to a scenario runner on a given data folder and returns its exit code with the
 * printed lines parsed as JSON, so that tests can compare sessions played in turn on one folder.
 */
#pragma once
// Plays a script through the scenario runner in process and keeps its state lines.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"

namespace dalvony_test {

struct ScriptRun {
    int exitCode = 0;
    std::vector<nlohmann::json> states;
};

inline ScriptRun PlayScript(const std::filesystem::path& data, const std::string& script,
                            std::uint64_t seed = 1, const engine::ServiceKitOptions& kits = {}) {
    std::ostringstream out;
    std::istringstream in(script);
    ScriptRun run;
    {
        // The inner scope destroys the runner before its output is read, so the session is over
        // when the caller looks at the folder.
        dalvony::ScenarioRunner runner({.dataRoot = data, .seed = seed}, out, kits);
        run.exitCode = runner.Run(in);
    }
    std::istringstream lines(out.str());
    // Every printed line must be JSON: parse throws on anything else, a blank line included.
    for (std::string line; std::getline(lines, line);) run.states.push_back(nlohmann::json::parse(line));
    return run;
}

inline std::string ScriptFile(const std::string& name) {
    std::ifstream in(std::string(DALVONY_SOURCE_DIR) + "/tests/scenarios/scripts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace dalvony_test
