// An orthographic camera: draws the drawables of its culling mask, centred on its object's position, with
// `orthographicSize` world units from the centre to the top edge of the screen.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/RenderPass.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly };

class Camera : public Behaviour<Camera>, public RenderPass {
public:
    float orthographicSize() const { return orthographicSize_; }
    // Sizes of 0 or less are refused with a log line (they would divide by zero).
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // Cameras draw in ascending depth.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    // Screen points are in pixels with the origin at the bottom-left corner, as pointer positions are;
    // z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Where a world point lands in the renderer's pixels (origin top-left).
    Vector2 WorldToPixel(Vector3 world) const;
    // Screen pixels per world unit.
    float UnitsToPixels() const;

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras() { return enabled_; }

    void OnEnable() override;
    void OnDisable() override;
    float PassOrder() const override { return depth_; }
    void Render(Renderer& renderer) override;

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_ = Color::Black();
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;

    static inline std::vector<Camera*> enabled_;
};

} // namespace engine
