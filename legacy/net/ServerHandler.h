// A screen of the older family that receives the reply lines of its Server request.
#pragma once

#include <string>
#include <vector>

class ServerHandler {
public:
    virtual ~ServerHandler() = default;
    virtual void ResponseReceived(const std::vector<std::string>& lines) = 0;
};
