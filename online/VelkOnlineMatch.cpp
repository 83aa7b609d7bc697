#include "online/VelkOnlineMatch.h"

std::shared_ptr<VelkOnlineMatch> VelkOnlineMatch::instance;

void VelkOnlineMatch::Setup() {
    if (!instance) {
        instance = std::make_shared<VelkOnlineMatch>();
    }
}
