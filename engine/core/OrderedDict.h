/*
 * Entries sit in a vector in insertion order, and a hash map gives each key's position there, so
 * lookups need no scan and iteration follows the vector. The two must change together: the entry
 * at position i has i stored under its key. An insertion may reallocate the vector and an erase
 * shifts it, so don't keep pointers, references or iterators to entries across either.
 */
#pragma once
// A string-keyed dictionary that keeps its insertion order, for tables read "in the
// dictionary's order".
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class V>
class OrderedDict {
  public:
    using value_type = std::pair<std::string, V>;

    bool contains(std::string_view key) const { return index_.count(std::string(key)) != 0; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // The value under key, made (value-initialised, appended last) if absent.
    V& operator[](std::string_view key) {
        auto it = index_.find(std::string(key));
        if (it != index_.end()) return items_[it->second].second;
        // The size before the append is the position the new entry takes, so the index is written
        // first.
        index_.emplace(std::string(key), items_.size());
        items_.emplace_back(std::string(key), V{});
        return items_.back().second;
    }
    const V* find(std::string_view key) const {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    V* find(std::string_view key) {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    // An existing key keeps its place in the order; only its value is replaced.
    void set(std::string_view key, V value) { (*this)[key] = std::move(value); }
    bool erase(std::string_view key) {
        auto it = index_.find(std::string(key));
        if (it == index_.end()) return false;
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(it->second));
        // Entries after the erased one move down by one, so the positions are rebuilt: erasing b
        // from a, b, c changes c from 2 to 1.
        index_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i)
            index_.emplace(items_[i].first, i);
        return true;
    }
    void clear() {
        items_.clear();
        index_.clear();
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<value_type> items_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace engine
