/*
 * Stores an error only when Complete reports the first completion, so a late failure cannot
 * overturn a success.
 */
#include "engine/services/ServiceRequest.h"

#include <utility>

namespace engine {

void ServiceRequest::Fail(ServiceError error) {
    if (Complete()) {
        failed_ = true;
        error_ = std::move(error);
    }
}

bool ServiceRequest::Complete() {
    if (done_) {
        return false;
    }
    done_ = true;
    return true;
}

} // namespace engine
