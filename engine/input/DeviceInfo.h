// What the game may ask about the device: its model name and an identifier that stays the same across runs.
#pragma once

#include <string>

namespace engine {

class DeviceInfo {
public:
    // The model name as the platform reports it; backends set it ("Unknown" until then).
    static const std::string& deviceModel() { return model_; }
    static void SetDeviceModel(std::string model) { model_ = std::move(model); }

    // 32 lowercase hex digits, made on first use and kept in the protected store of the data folder, so
    // the same device answers the same in every run. A stored value that is not of this form is replaced.
    static std::string deviceUniqueIdentifier();

private:
    static inline std::string model_ = "Unknown";
};

} // namespace engine
