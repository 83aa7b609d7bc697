/*
 * Completes a pending call once: done_ guards both outcomes, so a late Fail leaves a success and
 * its result untouched.
 */
#include "engine/services/ServiceCall.h"

#include <utility>

namespace engine {

void ServiceCall::Succeed(std::string result) {
    if (!done_) {
        done_ = true;
        result_ = std::move(result);
    }
}

void ServiceCall::Fail(std::string error) {
    if (!done_) {
        done_ = true;
        failed_ = true;
        error_ = std::move(error);
    }
}

} // namespace engine
