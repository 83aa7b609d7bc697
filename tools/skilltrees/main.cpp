// Generates the skill-tree table, checks it against every rule and writes it into the source tree.
#include "content/skilltrees/SkillTreeValidator.h"
#include "tools/skilltrees/SkillTreeGenerator.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// The seed the committed table was generated with.
constexpr int kSeed = 20240419;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: skilltree_generator <source root>\n";
        return 2;
    }
    const std::vector<SkillTreeSpecies> content = SkillTreeGenerator(kSeed).generate();
    if (content.empty()) {
        std::cerr << "skilltree_generator: the coverage of every skill could not be reached\n";
        return 1;
    }
    const std::vector<std::string> problems = SkillTreeValidator::validate(content);
    for (const std::string& problem : problems) {
        std::cerr << problem << "\n";
    }
    if (!problems.empty()) {
        return 1;
    }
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
