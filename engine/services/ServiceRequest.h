// A request to an online service (accounts, cloud files) while and after it runs: a done flag and,
// when it failed, the service's error. A routine waits for it with `co_await request`.
#pragma once

#include "engine/services/ServiceError.h"

namespace engine {

class ServiceRequest {
public:
    virtual ~ServiceRequest() = default;

    bool IsDone() const { return done_; }
    // Set means the request failed.
    bool HasError() const { return failed_; }
    const ServiceError& Error() const { return error_; }

    // The first completion counts; later ones are ignored.
    void Succeed() { Complete(); }
    void Fail(ServiceError error);

protected:
    // Marks the request done; false when it already was.
    bool Complete();

private:
    ServiceError error_;
    bool done_ = false;
    bool failed_ = false;
};

} // namespace engine
