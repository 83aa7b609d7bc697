// The pending result of a call to a platform service; a routine waits for it with `co_await call`.
#pragma once

#include <string>

namespace engine {

class ServiceCall {
public:
    // True once the call succeeded or failed.
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && !failed_; }
    // What a successful call gave back (a document, an id); empty otherwise.
    const std::string& Result() const { return result_; }
    // Why the call failed; empty otherwise.
    const std::string& Error() const { return error_; }

    // The first of these completes the call; later ones are ignored.
    void Succeed(std::string result = {});
    void Fail(std::string error);

private:
    std::string result_;
    std::string error_;
    bool done_ = false;
    bool failed_ = false;
};

} // namespace engine
