// Receives the reply to one Network message.
#pragma once

#include "engine/codec/Json.h"

class NetworkListener {
public:
    virtual ~NetworkListener() = default;
    virtual void receivedMessage(const engine::Json& message) = 0;
};
