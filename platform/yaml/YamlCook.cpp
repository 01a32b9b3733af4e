// The cooked form of a document: its tables as they are in memory behind a short header.
//
//   "SPYDOC01"  u64 key  u64 values as expanded  u32 nodes  u32 kids  u32 chars
//   nodes (20 bytes each), kids (u32 each), chars
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/yaml/YamlDocument.h"

namespace sp::yaml {

namespace {

// uncook compares this before it uses the rest of the header. A change to the layout of Header or
// Rec needs a new value here, or older cache files could be read with the wrong shape.
constexpr char kMagic[8] = {'S', 'P', 'Y', 'D', 'O', 'C', '0', '1'};

// Forty bytes, copied in and out whole in the machine's own byte order. `unused` fills the last
// eight-byte slot, so no padding with undefined contents reaches the file.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint64_t expanded;
    std::uint32_t nodes;
    std::uint32_t kids;
    std::uint32_t chars;
    std::uint32_t unused;
};

std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

}  // namespace

// Takes eight bytes at a time, then the 0 to 7 left over, padded with zeros: 20 bytes make two
// words and a tail of four. The length goes into the starting value, so texts that differ only by
// zero bytes at the end start from different values.
std::uint64_t textKey(std::string_view text) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ text.size();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        h = rotl(h ^ (w * 0x87c37b91114253d5ull), 31) * 0x4cf5ad432745937full;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, text.data() + i, text.size() - i);
    h = rotl(h ^ (tail * 0x87c37b91114253d5ull), 31) * 0x4cf5ad432745937full;
    return mix(h);
}

// The order of the appends is the format: uncook finds each table by adding up the sizes before
// it. Rec can be copied as raw bytes because its fields leave no gaps: four single bytes and four
// 32-bit numbers make 20.
std::string Document::cook(std::uint64_t key) const {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.expanded = expanded_;
    h.nodes = std::uint32_t(nodes_.size());
    h.kids = std::uint32_t(kids_.size());
    h.chars = std::uint32_t(chars_.size());
    std::string out;
    out.reserve(sizeof h + nodes_.size() * sizeof(Rec) + kids_.size() * 4 + chars_.size());
    out.append(reinterpret_cast<const char*>(&h), sizeof h);
    out.append(reinterpret_cast<const char*>(nodes_.data()), nodes_.size() * sizeof(Rec));
    out.append(reinterpret_cast<const char*>(kids_.data()), kids_.size() * sizeof(std::uint32_t));
    out.append(chars_);
    return out;
}

std::shared_ptr<const Document> Document::uncook(std::string_view bytes, std::uint64_t key,
                                                 const Limits& limits) {
    Header h;
    if (bytes.size() < sizeof h) return nullptr;
    std::memcpy(&h, bytes.data(), sizeof h);
    // A document needs at least one node because root() points at node 0. The node and kid counts
    // are held to the limits before any table is sized from them.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.nodes == 0 ||
        h.nodes > limits.maxValues || h.kids > limits.maxValues)
        return nullptr;
    // Added up in 64 bits, since the counts come from the file and their products could wrap in
    // 32. The total must match exactly, so a cut-off file and one with extra bytes are both
    // refused before the copies below.
    const std::uint64_t size =
        sizeof h + std::uint64_t(h.nodes) * sizeof(Rec) + std::uint64_t(h.kids) * 4 + h.chars;
    if (size != bytes.size()) return nullptr;

    auto doc = std::make_shared<Document>();
    doc->nodes_.resize(h.nodes);
    doc->kids_.resize(h.kids);
    const char* p = bytes.data() + sizeof h;
    std::memcpy(doc->nodes_.data(), p, h.nodes * sizeof(Rec));
    p += h.nodes * sizeof(Rec);
    std::memcpy(doc->kids_.data(), p, std::size_t(h.kids) * 4);
    p += std::size_t(h.kids) * 4;
    doc->chars_.assign(p, h.chars);

    for (const Rec& r : doc->nodes_) {
        if (r.open || r.quoted > 1 || r.unused) return nullptr;
        switch (r.kind) {
            case Kind::Null: break;
            case Kind::Scalar:
                if (std::uint64_t(r.begin) + r.count > h.chars) return nullptr;
                break;
            case Kind::Sequence:
            case Kind::Map: {
                // A map's count is its entries, each taking two places in kids_: 3 entries
                // starting at 4 need places 4 to 9, so at least 10 kids.
                const std::uint64_t n = std::uint64_t(r.count) * (r.kind == Kind::Map ? 2 : 1);
                if (r.begin + n > h.kids) return nullptr;
                break;
            }
            default: return nullptr;
        }
    }
    for (std::uint32_t k : doc->kids_)
        if (k >= h.nodes) return nullptr;

    // Walk it as the loaders will: depth first, counting what it expands to, with every node
    // marked while it is open so a value that contains itself is caught.
    std::vector<std::uint8_t> state(h.nodes, 0);  // 0 new, 1 open, 2 done
    std::vector<std::uint64_t> weight(h.nodes, 1);
    struct Frame {
        std::uint32_t node;
        std::uint32_t next;
    };
    std::vector<Frame> stack{{0, 0}};
    state[0] = 1;
    while (!stack.empty()) {
        Frame& f = stack.back();
        const Rec& r = doc->nodes_[f.node];
        const std::uint32_t kids = r.kind == Kind::Map        ? 2 * r.count
                                   : r.kind == Kind::Sequence ? r.count
                                                              : 0;
        if (f.next == kids) {
            std::uint64_t w = 1;
            // A shared child adds its full weight at each use: a list holding the same two-item
            // list twice weighs 1 + 3 + 3 = 7.
            for (std::uint32_t i = 0; i < kids; ++i) w += weight[doc->kids_[r.begin + i]];
            if (w > limits.maxValues) return nullptr;
            weight[f.node] = w;
            state[f.node] = 2;
            stack.pop_back();
            continue;
        }
        // `next` moves on before the push below, which may move the stack's storage and leave `f`
        // dangling.
        const std::uint32_t kid = doc->kids_[r.begin + f.next++];
        if (state[kid] == 1) return nullptr;
        // Already weighed through another parent. Entering each node once keeps the walk in
        // proportion to the tables, however often branches are shared.
        if (state[kid] == 2) continue;
        if (int(stack.size()) > limits.maxDepth) return nullptr;
        state[kid] = 1;
        stack.push_back({kid, 0});
    }
    doc->expanded_ = weight[0];
    return doc;
}

std::shared_ptr<const Document> parseCached(std::string_view text, const std::string& cacheDir,
                                            Error& error, const Limits& limits) {
    if (cacheDir.empty()) return Document::parse(text, error, limits);
    namespace fs = std::filesystem;
    const std::uint64_t key = textKey(text);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.ydoc", static_cast<unsigned long long>(key));
    const fs::path file = fs::path(cacheDir) / name;
    std::string bytes;
    // A missing, damaged or over-limit file falls through to the parse, whose result is then
    // written in its place.
    if (readFile(file.string(), bytes))
        if (auto doc = Document::uncook(bytes, key, limits)) return doc;
    auto doc = Document::parse(text, error, limits);
    if (!doc) return nullptr;
    // Written beside its final name and renamed over it, so a reader never sees half a file
    // and two processes cooking the same text at once do not mix their writes.
    std::error_code ec;
    fs::create_directories(cacheDir, ec);
    const fs::path part = file.string() + "." + std::to_string(getpid()) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const std::string cooked = doc->cook(key);
        out.write(cooked.data(), std::streamsize(cooked.size()));
        if (!out.good()) {
            out.close();
            fs::remove(part, ec);
            return doc;
        }
    }
    fs::rename(part, file, ec);
    if (ec) fs::remove(part, ec);
    return doc;
}

}  // namespace sp::yaml
