/*
 * Checks scene loading: a request takes effect at the end of the frame, objects not marked to be
 * kept are destroyed, and the builder of the new scene then fills the world. Scenes are plain
 * functions registered by name, and the fixture's own load helper brings up the starting scene.
 * Weak references held across the load show which objects survived it.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/log/LogCapture.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;

namespace {

class Loader : public engine::Behaviour<Loader> {
public:
    bool loadRequested = false;
    void Update() override {
        if (!loadRequested) {
            loadRequested = true;
            SceneManager::LoadScene("VelkMapScene");
        }
    }
};

using SceneTest = HeadlessFixture;

TEST_F(SceneTest, LoadAtEndOfFrameDestroysWhatWasNotKept) {
    LoadScene("VelkTitle", [] {
        GameObject::Create("TitleRoot")->AddComponent<Loader>();
        // The holder is created first, as the argument, so the builder leaves two roots, one of
        // them with a child that must go along with it.
        GameObject::Create("TitleChild", &GameObject::Create("TitleHolder")->transform());
    });
    SceneManager::RegisterScene("VelkMapScene", [] { GameObject::Create("MapContainer"); });
    GameObject* music = GameObject::Create("MusicPlayer");
    GameObject::DontDestroyOnLoad(GameObject::Create("Channel", &music->transform())); // keeps its root
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // raw pointer would dangle.
    Ref<GameObject> title(GameObject::Find("TitleRoot"));
    Ref<GameObject> kept(music);

    RunFrames(1); // Start
    RunFrames(1); // Update asks for the load; it happens at the end of this frame
    EXPECT_FALSE(title);
    EXPECT_EQ(GameObject::Find("TitleHolder/TitleChild"), nullptr);
    EXPECT_TRUE(kept);
    EXPECT_NE(GameObject::Find("MusicPlayer/Channel"), nullptr);
    EXPECT_NE(GameObject::Find("MapContainer"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "VelkMapScene");
}

TEST_F(SceneTest, ObjectsMadeInTheFrameOfTheRequestGoToo) {
    LoadScene("Empty", [] {});
    // The request only queues the load. An object created after it, but before the frame ends,
    // still belongs to the old scene and is destroyed, even though the same scene is loaded again.
    SceneManager::LoadScene("Empty");
    Ref<GameObject> late(GameObject::Create("MadeAfterTheRequest"));
    RunFrames(1);
    EXPECT_FALSE(late);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    engine::LogCapture logs;
    LoadScene("Current", [] { GameObject::Create("Stays"); });
    // An unregistered name must be rejected before anything is torn down, which is why the object
    // and the active name are both checked a frame later.
    SceneManager::LoadScene("Nowhere");
    RunFrames(1);
    EXPECT_TRUE(logs.Contains("Nowhere"));
    EXPECT_NE(GameObject::Find("Stays"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Current");
}

TEST_F(SceneTest, SceneObjectsAreAwokenAfterTheWholeSceneIsBuilt) {
    struct SeesSibling : engine::Behaviour<SeesSibling> {
        bool sawSibling = false;
        // Looks for an object that the builder creates after this component. It is found only if
        // Awake is held back until the builder has returned.
        void Awake() override { sawSibling = GameObject::Find("BuiltLater") != nullptr; }
    };
    SeesSibling* probe = nullptr;
    LoadScene("Built", [&probe] {
        probe = GameObject::Create("First")->AddComponent<SeesSibling>();
        GameObject::Create("BuiltLater");
    });
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->sawSibling);
}

} // namespace
