// The system clipboard's text. Without a backend handler (headless) the text is kept in memory.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& text);

    // Backend side: where the text really lives; empty handlers go back to the in-memory text.
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;
    static void SetHandlers(Getter getter, Setter setter);

private:
    static inline std::string text_;
    static inline Getter getter_;
    static inline Setter setter_;
};

} // namespace engine
