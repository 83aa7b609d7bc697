// Drives polled network code until a condition holds, giving up after a few seconds of real time.
#pragma once

#include <chrono>
#include <thread>

// Calls poll, then checks done, with a millisecond's pause between rounds; false when time ran out.
template <class Poll, class Done> bool PollUntil(Poll poll, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
        poll();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
