// Reads the form body of a request for a route, refusing what the server does not take before reading
// it: another kind of body (multipart, compressed, chunked), a missing or malformed length, a body over
// the route's cap, or no room under the cap on bodies held at once.
#pragma once

#include "server/ByteBudget.h"
#include "server/FormFields.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <httplib.h>

namespace server {

class FormReader {
public:
    FormReader(std::size_t maxBytesInFlight, std::chrono::milliseconds patience)
        : budget_(maxBytesInFlight), patience_(patience) {}

    // Reads the body and hands the form to `handle`, its memory counted until `handle` returns; or
    // answers the refusal and closes the connection after it.
    void Read(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader,
              std::size_t maxBytes, const std::function<void(const FormFields& form)>& handle);

private:
    ByteBudget budget_;
    std::chrono::milliseconds patience_;
};

} // namespace server
