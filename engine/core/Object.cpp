#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t NextInstanceId() {
    static std::uint64_t next = 1; // main thread only
    return next++;
}
} // namespace

Object::Object() : life_(std::make_shared<Life>()), id_(NextInstanceId()) {}

Object::~Object() {
    life_->alive = false;
}

} // namespace engine
