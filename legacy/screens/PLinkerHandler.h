// What the opener of the older menu device implements: the device's cancel button tells it that the device
// is done, and the opener destroys it.
#pragma once

class PLinkerHandler {
public:
    virtual ~PLinkerHandler() = default;
    virtual void PLinkerClosed() = 0;
};
