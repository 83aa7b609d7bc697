/*
 * Answers questions about a recorded frame by scanning its records in drawing order; the pointers
 * returned reach into the list's own storage, so a later Add or Clear invalidates them.
 */
#include "engine/render/DrawList.h"

namespace engine {

std::vector<const DrawRecord*> DrawList::WithLabel(const std::string& label) const {
    std::vector<const DrawRecord*> out;
    for (const DrawRecord& record : records_) {
        if (record.label == label) {
            out.push_back(&record);
        }
    }
    return out;
}

std::vector<std::string> DrawList::Labels() const {
    std::vector<std::string> out;
    out.reserve(records_.size());
    for (const DrawRecord& record : records_) {
        out.push_back(record.label);
    }
    return out;
}

} // namespace engine
