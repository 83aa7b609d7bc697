// The answers a scripted service gives to one kind of call: the scripted ones in order, then a fallback.
#pragma once

#include <deque>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

template <class Answer> class ScriptedQueue {
public:
    void Load(std::vector<Answer> answers, Answer fallback) {
        answers_.assign(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end()));
        fallback_ = std::move(fallback);
    }

    Answer Next() {
        if (answers_.empty()) {
            return fallback_;
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

private:
    std::deque<Answer> answers_;
    Answer fallback_;
};

} // namespace engine
