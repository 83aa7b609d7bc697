// The scene "VelkCloud": the cloud-save screen laid out on the reference canvas, with the cloud store
// it sends its requests through.
#pragma once

class VelkCloudScene {
public:
    VelkCloudScene() = delete;

    // Registers the scene and the account dialog's template it opens.
    static void Register();
    // Makes the scene: a store object (inert when one already runs), the canvas with the screen's label
    // and buttons bound to its VelkCloud, and the input blocker.
    static void Build();
};
