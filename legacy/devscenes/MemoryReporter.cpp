/*
 * The first object to wake claims the static pointer and survives scene loads; later ones run
 * their own timers, and only the owner clears the pointer.
 */
#include "legacy/devscenes/MemoryReporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void MemoryReporter::Awake() {
    if (!instance) {
        instance = this;
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    }
}

void MemoryReporter::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void MemoryReporter::Update() {
    timer += engine::Time::deltaTime();
    if (timer >= kPeriodSeconds) {
        timer = 0.0f;
    }
}
