// A legacy figure that can carry an emoticon bubble, as Emoticonator::Apply sees it.
#pragma once

#include <string>

class EmoticonBearer {
public:
    virtual ~EmoticonBearer() = default;
    // The name the emoticon table knows the figure by (a map event's name).
    virtual std::string EmoticonKey() const = 0;
    virtual bool HasEmoticon() const = 0;
    virtual void KillEmoticon() = 0;
    virtual void ShowEmoticon(const std::string& name, float duration, int extraX, int extraY) = 0;
};
