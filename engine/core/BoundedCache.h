// A cache of values by key within a count and a byte budget: the least recently used entries go first.
// The font's run and glyph pictures and the software renderer's turned frames are kept in these.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>> class BoundedCache {
public:
    BoundedCache(std::size_t maxEntries, std::size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

    // The value, now the most recently used; null when it is not kept.
    const Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            return nullptr;
        }
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }
    // Keeps `value` (counted as `bytes`), letting the oldest entries go while over the budget; the newest
    // entry is always kept.
    void Add(const Key& key, Value value, std::size_t bytes) {
        if (auto it = index_.find(key); it != index_.end()) {
            Drop(it->second);
        }
        order_.push_front({key, std::move(value), bytes});
        index_[key] = order_.begin();
        bytes_ += bytes;
        while (order_.size() > 1 && (order_.size() > maxEntries_ || bytes_ > maxBytes_)) {
            Drop(std::prev(order_.end()));
        }
    }
    // Lets go every entry that `unwanted` picks by its key and value.
    template <class Predicate> void EraseIf(Predicate unwanted) {
        for (auto it = order_.begin(); it != order_.end();) {
            const auto next = std::next(it);
            if (unwanted(it->key, it->value)) {
                Drop(it);
            }
            it = next;
        }
    }
    void Clear() {
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }
    std::size_t size() const { return order_.size(); }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t bytes;
    };
    void Drop(typename std::list<Entry>::iterator it) {
        bytes_ -= it->bytes;
        index_.erase(it->key);
        order_.erase(it);
    }

    std::size_t maxEntries_;
    std::size_t maxBytes_;
    std::list<Entry> order_; // most recent first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
    std::size_t bytes_ = 0;
};

} // namespace engine
