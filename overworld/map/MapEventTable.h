// The map's event table: event id to event, iterated in insertion order, where a later insertion takes
// the place of the most recently removed entry. Every "first" or "last" event the field picks follows
// this order (document order, then the player, then the pet).
//
// A template so that the map's header can hold the table of an event class it only declares; the
// operations are instantiated where the event class is complete.
#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <utility>
#include <vector>

template <class Event> class MapEventTable {
public:
    struct Entry {
        int id = 0;
        engine::Ref<Event> event;
        bool used = false;
    };

    // The event under `id`, or null (also when its object is gone).
    Event* Get(int id) const {
        const Entry* entry = Find(id);
        return entry ? entry->event.get() : nullptr;
    }
    bool Contains(int id) const { return Find(id) != nullptr; }

    // Sets the event of `id`; a new id goes into the most recently freed slot, else at the end.
    void Set(int id, Event* event) {
        for (Entry& slot : slots_) {
            if (slot.used && slot.id == id) {
                slot.event = engine::Ref<Event>(event);
                return;
            }
        }
        Entry entry{id, engine::Ref<Event>(event), true};
        if (!freed_.empty()) {
            slots_[freed_.back()] = std::move(entry);
            freed_.pop_back();
        } else {
            slots_.push_back(std::move(entry));
        }
        ++count_;
    }

    // Removes `id`; its slot is the next one a new id takes. False when the id is not held.
    bool Remove(int id) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].used && slots_[i].id == id) {
                slots_[i] = Entry{};
                freed_.push_back(i);
                --count_;
                return true;
            }
        }
        return false;
    }

    void Clear() {
        slots_.clear();
        freed_.clear();
        count_ = 0;
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The held ids and events in table order (an event whose object is gone reads null). A copy, so a
    // loop over it may change the table.
    std::vector<std::pair<int, Event*>> Entries() const {
        std::vector<std::pair<int, Event*>> out;
        out.reserve(count_);
        for (const Entry& slot : slots_) {
            if (slot.used) {
                out.emplace_back(slot.id, slot.event.get());
            }
        }
        return out;
    }
    std::vector<int> Ids() const {
        std::vector<int> out;
        out.reserve(count_);
        for (const Entry& slot : slots_) {
            if (slot.used) {
                out.push_back(slot.id);
            }
        }
        return out;
    }

private:
    const Entry* Find(int id) const {
        for (const Entry& slot : slots_) {
            if (slot.used && slot.id == id) {
                return &slot;
            }
        }
        return nullptr;
    }

    std::vector<Entry> slots_;
    std::vector<std::size_t> freed_; // freed slots, the most recent last
    std::size_t count_ = 0;
};
