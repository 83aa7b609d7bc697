// Generates the skill-tree table, checks it against every rule, measures every stated count, and writes the
// table into the source tree. `--report FILE` also writes every stated count with its value and distance.
#include "content/skilltrees/SkillTreeValidator.h"
#include "tools/skilltrees/SkillTreeGenerator.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The seed the committed table was generated with.
constexpr int kSeed = 91002;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--report")) {
        std::cerr << "usage: skilltree_generator <source root> [--report FILE]\n";
        return 2;
    }
    const std::vector<SkillTreeSpecies> content = SkillTreeGenerator(kSeed).generate();
    if (content.empty()) {
        std::cerr << "skilltree_generator: a tree could not be authored\n";
        return 1;
    }
    const std::vector<std::string> problems = SkillTreeValidator::validate(content);
    for (const std::string& problem : problems) {
        std::cerr << problem << "\n";
    }
    if (!problems.empty()) {
        return 1;
    }
    std::ofstream report;
    if (argc == 4) {
        report.open(argv[3]);
    }
    int kept = 0;
    int counts = 0;
    for (const SkillTreeStatistics::Line& line : SkillTreeValidator::report(content)) {
        ++counts;
        kept += line.distance == 0 ? 1 : 0;
        const std::string text = line.what + ": " + line.value + " (stated " + line.stated + ", distance " +
                                 std::to_string(line.distance) + ")\n";
        if (line.distance != 0) {
            std::cout << text;
        }
        if (report.is_open()) {
            report << text;
        }
    }
    std::cout << kept << " of " << counts << " stated counts kept\n";
    const std::filesystem::path target = std::filesystem::path(argv[1]) / "content/skilltrees/SkillTreeTable.cpp";
    std::ofstream out(target, std::ios::binary);
    out << SkillTreeGenerator::toSource(content);
    if (!out.flush()) {
        std::cerr << "skilltree_generator: cannot write " << target << "\n";
        return 1;
    }
    std::cout << "wrote " << target << " (" << content.size() << " species)\n";
    return 0;
}
