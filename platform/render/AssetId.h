#pragma once
#include <atomic>
#include <cstdint>

namespace sp {

// A number unique to one asset instance for the whole run; a copy gets a fresh one. The GPU
// caches key on it, since a freed asset's address may be reused by a new one.
class AssetId {
public:
    AssetId() : value_(next()) {}
    AssetId(const AssetId&) : value_(next()) {}
    AssetId& operator=(const AssetId&) { return *this; }
    std::uint64_t value() const { return value_; }

private:
    static std::uint64_t next() {
        static std::atomic<std::uint64_t> counter{1};
        return counter.fetch_add(1, std::memory_order_relaxed);
    }
    std::uint64_t value_;
};

}  // namespace sp
