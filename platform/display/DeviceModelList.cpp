/*
 * Finds the first list entry contained in a device model, ignoring case by upper-casing both
 * sides.
 */
#include "platform/display/DeviceModelList.h"

#include "engine/codec/TextSplit.h"
#include "engine/codec/Utf8.h"

std::optional<std::string> DeviceModelList::Match(std::string_view list, std::string_view model) {
    const std::string upperList = engine::Utf8::ToUpper(list);
    const std::string upperModel = engine::Utf8::ToUpper(model);
    for (const std::string_view entry : engine::SplitText(upperList, ';')) {
        if (!entry.empty() && upperModel.find(entry) != std::string::npos) {
            // `entry` only views text local to this call, so it is copied out; the result is
            // upper-cased, "abc-1" coming back as "ABC-1".
            return std::string(entry);
        }
    }
    return std::nullopt;
}
