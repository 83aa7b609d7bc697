/*
 * Makes the folder with mkdtemp, which fills in the pattern's X's in place; on failure path_ stays
 * empty and the destructor removes nothing.
 */
#include "tests/app/TempFolder.h"

#include <stdlib.h>
#include <string>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velk-app-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
        path_ = pattern;
    }
}

TempFolder::~TempFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}
