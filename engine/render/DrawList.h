// What one frame drew, in order: tests compare these records instead of pixels.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct DrawRecord {
    std::string label;
    std::string texture; // texture name; empty for a plain rectangle
    Rect screen;         // screen pixels, origin top-left
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;
    Color tint;
    bool silhouette = false;
    std::optional<Rect> clip; // the clip rectangle in force, if any
    // The object that drew it (valid while the frame's objects live), so a test can ask what lies on top
    // at a point; null for fills.
    const GameObject* object = nullptr;
};

class DrawList {
public:
    void Clear() { records_.clear(); }
    void Add(DrawRecord record) { records_.push_back(std::move(record)); }
    const std::vector<DrawRecord>& Records() const { return records_; }
    // Records with this label, in drawing order.
    std::vector<const DrawRecord*> WithLabel(const std::string& label) const;
    // Labels in drawing order.
    std::vector<std::string> Labels() const;

private:
    std::vector<DrawRecord> records_;
};

} // namespace engine
