// Where frames are drawn. Every quad goes through Draw, which records it in the frame's draw list and then
// hands it to the implementation (a window or an off-screen surface).
#pragma once

#include "engine/render/DrawCommand.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Changes the size of what is drawn; false when the implementation cannot.
    virtual bool Resize(int width, int height) = 0;

    // Starts a frame: forgets the last draw list, drops the clip and fills the target.
    void BeginFrame(Color background);
    // Fills the target (inside the clip) without starting a new frame, as a camera's background does.
    void Fill(Color color);
    void Draw(const DrawCommand& command);
    // Limits the following draws to the rectangle (screen pixels), intersected with the clip in force.
    void PushClip(const Rect& clip);
    void PopClip();
    // Finishes the frame (shows it on a window).
    void EndFrame();

    const DrawList& Frame() const { return frame_; }
    // Whether draws are recorded in the frame's draw list. On unless the owner turns it off (the game
    // window does, so a player's frames copy no strings); tests and tools turn it back on.
    bool recording() const { return recording_; }
    void SetRecording(bool recording) { recording_ = recording; }

    // What the frame cost the renderer so far: quads drawn, batches handed to the graphics library, and
    // changes of texture between one batch and the next. Draws wholly outside the target or the clip
    // count as culled: they are recorded in the draw list but not handed to the implementation.
    struct FrameStats {
        int draws = 0;
        int culled = 0;
        int batches = 0;
        int textureSwitches = 0;
    };
    const FrameStats& Stats() const { return stats_; }

    // Whether canvas text is drawn glyph by glyph from the glyph atlas (where pictures are batched, as on
    // a window) rather than as one picture per run of text (the software target, whose screenshots the
    // tests compare, and the null renderer).
    virtual bool DrawsGlyphs() const { return false; }

    // Whether drawing reads the pixels of the pictures drawn (only the null renderer does not).
    virtual bool DrawsPixels() const { return true; }

    // The target's pixels as RGBA rows from the top; empty when they cannot be read.
    virtual std::vector<std::uint8_t> ReadPixels() = 0;
    // Writes what was last drawn as PNG; false with a log line on failure.
    bool SaveScreenshot(const std::string& path);

protected:
    virtual void Clear(Color color, const std::optional<Rect>& clip) = 0;
    virtual void Submit(const DrawCommand& command, const std::optional<Rect>& clip) = 0;
    virtual void Present() = 0;
    FrameStats& MutableStats() { return stats_; }

private:
    DrawList frame_;
    std::vector<Rect> clips_;
    bool recording_ = true;
    FrameStats stats_;
    Rect target_;                     // the whole target, taken at the start of the frame
    std::vector<DrawCommand> pieces_; // what is drawn of the current draw, kept to save allocations
};

} // namespace engine
