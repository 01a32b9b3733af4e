/*
 * Turns YAML text into flat tables and reads values back out of them. Document::parse hands the
 * text to DocumentReader, which takes libyaml's events one by one and adds a record for each new
 * value; children wait in `pending` until their collection ends and then move to kids_ as one run.
 * A Node is only a document pointer and an index into these tables, so it finds its children
 * through `begin` and `count`, and an alias is just its anchor's index listed again. The helpers
 * at the end turn scalar text into numbers, load files and format places for messages.
 */
#include "platform/yaml/YamlDocument.h"

#include <yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_map>

namespace sp::yaml {

// Node ------------------------------------------------------------------------------------------

Kind Node::kind() const { return doc_->nodes_[index_].kind; }

// The view points into the document's own text, so it must not outlive the document. A null gives
// "" even where the file said `~`, because its text is not stored.
std::string_view Node::scalar() const {
    if (!doc_) return {};
    const Document::Rec& r = doc_->nodes_[index_];
    if (r.kind != Kind::Scalar) return {};
    return std::string_view(doc_->chars_).substr(r.begin, r.count);
}

bool Node::quoted() const { return doc_ && doc_->nodes_[index_].quoted; }

Mark Node::mark() const {
    if (!doc_) return {};
    const Document::Rec& r = doc_->nodes_[index_];
    return {int(r.line), int(r.column)};
}

std::size_t Node::size() const {
    if (!doc_) return 0;
    const Document::Rec& r = doc_->nodes_[index_];
    return r.kind == Kind::Sequence || r.kind == Kind::Map ? r.count : 0;
}

Node Node::operator[](std::size_t i) const {
    if (!isSequence() || i >= size()) return {};
    return Node(doc_, doc_->kids_[doc_->nodes_[index_].begin + i]);
}

// Scans the entries in order, so the cost grows with the map and the first of two equal keys wins.
// A key written plain as `null` or `~` is a Null node, not a scalar, and is not found by its text.
Node Node::operator[](std::string_view key) const {
    if (!isMap()) return {};
    const Document::Rec& r = doc_->nodes_[index_];
    for (std::uint32_t i = 0; i < r.count; ++i) {
        const Node k(doc_, doc_->kids_[r.begin + 2 * i]);
        if (k.isScalar() && k.scalar() == key) return Node(doc_, doc_->kids_[r.begin + 2 * i + 1]);
    }
    return {};
}

// Keys and values alternate from `begin`: for a map starting at 10, entry 2 has its key at 14 and
// its value at 15.
Node Node::key(std::size_t i) const {
    if (!isMap() || i >= size()) return {};
    return Node(doc_, doc_->kids_[doc_->nodes_[index_].begin + 2 * i]);
}

Node Node::value(std::size_t i) const {
    if (!isMap() || i >= size()) return {};
    return Node(doc_, doc_->kids_[doc_->nodes_[index_].begin + 2 * i + 1]);
}

// Reading ---------------------------------------------------------------------------------------

namespace {

Mark markOf(const yaml_mark_t& m) { return {int(m.line), int(m.column)}; }

bool isNullText(std::string_view s) {
    return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL";
}

// A parser that is always cleaned up.
struct Parser {
    yaml_parser_t p;
    bool ok;
    Parser() { ok = yaml_parser_initialize(&p) != 0; }
    ~Parser() {
        if (ok) yaml_parser_delete(&p);
    }
};
// libyaml allocates the text inside an event and yaml_event_delete frees it, so whatever is kept
// must be copied out before clear(). `live` guards against deleting an event twice or one that was
// never filled.
struct Event {
    yaml_event_t e;
    bool live = false;
    ~Event() { clear(); }
    void clear() {
        if (live) yaml_event_delete(&e);
        live = false;
    }
};

}  // namespace

struct DocumentReader {
    DocumentReader(Document& d, const Limits& l, Error& e) : doc(d), limits(l), error(e) {}
    Document& doc;
    const Limits& limits;
    Error& error;
    std::vector<std::uint32_t> pending;  // finished children of the open collections, in order
    struct Open {
        std::uint32_t node;
        std::size_t firstPending;
    };
    std::vector<Open> open;
    std::vector<std::uint64_t> weight;  // values each node stands for, aliases expanded
    std::unordered_map<std::string, std::uint32_t> anchors;

    bool fail(const yaml_mark_t& m, std::string message) {
        error = {markOf(m), std::move(message)};
        return false;
    }

    // Callers charge before they add the node or list the alias, so the tables stop growing at the
    // limit.
    bool spend(const yaml_mark_t& m, std::uint64_t values, bool alias) {
        doc.expanded_ += values;
        if (doc.expanded_ <= limits.maxValues) return true;
        return fail(
            m, alias ? "the file expands to more than " + std::to_string(limits.maxValues) +
                           " values (each use of an alias repeats what it names)"
                     : "the file holds more than " + std::to_string(limits.maxValues) + " values");
    }

    bool anchor(const yaml_char_t* name, std::uint32_t node) {
        if (name) anchors[reinterpret_cast<const char*>(name)] = node;
        return true;
    }

    // Gives an index, not a reference, since nodes_ may move when it grows. `weight` is pushed in
    // step, so one index serves both.
    std::uint32_t add(Kind kind, const yaml_mark_t& m) {
        Document::Rec r;
        r.kind = kind;
        r.line = std::uint32_t(m.line);
        r.column = std::uint32_t(m.column);
        doc.nodes_.push_back(r);
        weight.push_back(1);
        return std::uint32_t(doc.nodes_.size() - 1);
    }

    void finished(std::uint32_t node) { pending.push_back(node); }

    bool scalar(const yaml_event_t& e) {
        if (!spend(e.start_mark, 1, false)) return false;
        const auto& s = e.data.scalar;
        const std::string_view value(reinterpret_cast<const char*>(s.value), s.length);
        const bool plain = s.style == YAML_PLAIN_SCALAR_STYLE || s.style == YAML_ANY_SCALAR_STYLE;
        const bool tagged = s.tag != nullptr;
        // Only plain text without a tag can be null: `"null"` and `!!str null` stay scalars and
        // count as quoted.
        const bool isNull = plain && !tagged && isNullText(value);
        const std::uint32_t n = add(isNull ? Kind::Null : Kind::Scalar, e.start_mark);
        Document::Rec& r = doc.nodes_[n];
        if (!isNull) {
            if (doc.chars_.size() + value.size() > std::numeric_limits<std::uint32_t>::max())
                return fail(e.start_mark, "the file is too large");
            r.begin = std::uint32_t(doc.chars_.size());
            r.count = std::uint32_t(value.size());
            doc.chars_.append(value);
            r.quoted = !plain || tagged;
        }
        anchor(s.anchor, n);
        finished(n);
        return true;
    }

    bool start(const yaml_event_t& e, Kind kind, const yaml_char_t* anchorName) {
        if (int(open.size()) >= limits.maxDepth)
            return fail(e.start_mark, "the file nests deeper than " +
                                          std::to_string(limits.maxDepth) + " levels");
        if (!spend(e.start_mark, 1, false)) return false;
        const std::uint32_t n = add(kind, e.start_mark);
        // Marked open and given its name before the children are read, so an alias inside finds
        // the name, sees the mark and is refused as containing itself.
        doc.nodes_[n].open = 1;
        anchor(anchorName, n);
        open.push_back({n, pending.size()});
        return true;
    }

    // For `a: [1, 2]` the map is node 0, `a` is 1, the list is 2 and its items are 3 and 4. When
    // the list ends, pending holds 1, 3, 4 with firstPending at 1, so 3 and 4 go to kids_ and 2
    // takes their place. When the map ends, 1 and 2 follow, leaving kids_ as 3, 4, 1, 2 and the
    // map with begin 2 and count 1.
    bool end() {
        const Open o = open.back();
        open.pop_back();
        Document::Rec& r = doc.nodes_[o.node];
        const std::size_t kids = pending.size() - o.firstPending;
        r.begin = std::uint32_t(doc.kids_.size());
        r.count = std::uint32_t(r.kind == Kind::Map ? kids / 2 : kids);
        r.open = 0;
        std::uint64_t w = 1;
        // Children finish before their parent, so their weights are final: the list above weighs 3
        // and the map 1 + 1 + 3 = 5.
        for (std::size_t i = o.firstPending; i < pending.size(); ++i) w += weight[pending[i]];
        weight[o.node] = w;
        doc.kids_.insert(doc.kids_.end(), pending.begin() + std::ptrdiff_t(o.firstPending),
                         pending.end());
        pending.resize(o.firstPending);
        finished(o.node);
        return true;
    }

    bool alias(const yaml_event_t& e) {
        const char* name = reinterpret_cast<const char*>(e.data.alias.anchor);
        auto it = anchors.find(name);
        if (it == anchors.end())
            return fail(e.start_mark, std::string("unknown anchor '") + name + "'");
        const std::uint32_t target = it->second;
        if (doc.nodes_[target].open)
            return fail(e.start_mark,
                        std::string("the alias '*") + name +
                            "' is used inside what it names, so it would contain itself");
        // No node is made; the target's index is listed again below. Its full weight is charged,
        // so nested aliases that double at each level reach the limit after a few lines.
        if (!spend(e.start_mark, weight[target], true)) return false;
        finished(target);
        return true;
    }

    bool read(std::string_view text) {
        Parser parser;
        if (!parser.ok) return fail({}, "out of memory");
        yaml_parser_set_input_string(&parser.p, reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size());
        int documents = 0;
        Event ev;
        for (;;) {
            ev.clear();
            if (!yaml_parser_parse(&parser.p, &ev.e)) {
                const yaml_parser_t& p = parser.p;
                std::string what = p.problem ? p.problem : "the text is not YAML";
                if (p.context && p.problem_mark.index >= text.size()) {
                    // Past the last line; the place worth showing is what was left open.
                    std::string_view open = p.context;
                    if (open.substr(0, 16) == "while parsing a ") open.remove_prefix(16);
                    return fail(p.context_mark, "the file ends inside this " + std::string(open) +
                                                    " (" + what + ")");
                }
                if (p.context) {
                    // Where the unfinished part began, which is often where the mistake is.
                    what += std::string(" ") + p.context;
                    if (p.context_mark.line != p.problem_mark.line)
                        what += " that starts at " + std::to_string(p.context_mark.line + 1) + ":" +
                                std::to_string(p.context_mark.column + 1);
                }
                return fail(p.problem_mark, what);
            }
            ev.live = true;
            const yaml_event_t& e = ev.e;
            switch (e.type) {
                case YAML_STREAM_END_EVENT:
                    // Empty text, or text with only comments, brings no value events, yet root()
                    // needs a node 0.
                    if (doc.nodes_.empty()) add(Kind::Null, e.start_mark);
                    return true;
                case YAML_DOCUMENT_START_EVENT:
                    if (++documents > 1)
                        return fail(e.start_mark,
                                    "a second YAML document starts here; a file holds one");
                    break;
                case YAML_SCALAR_EVENT:
                    if (!scalar(e)) return false;
                    break;
                case YAML_SEQUENCE_START_EVENT:
                    if (!start(e, Kind::Sequence, e.data.sequence_start.anchor)) return false;
                    break;
                case YAML_MAPPING_START_EVENT:
                    if (!start(e, Kind::Map, e.data.mapping_start.anchor)) return false;
                    break;
                case YAML_SEQUENCE_END_EVENT:
                case YAML_MAPPING_END_EVENT: end(); break;
                case YAML_ALIAS_EVENT:
                    if (!alias(e)) return false;
                    break;
                default: break;
            }
        }
    }
};

std::shared_ptr<const Document> Document::parse(std::string_view text, Error& error,
                                                const Limits& limits) {
    auto doc = std::make_shared<Document>();
    // Offsets and lengths in Rec are 32 bits wide, so longer text could not be addressed.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        error = {{}, "the file is too large"};
        return nullptr;
    }
    DocumentReader reader(*doc, limits, error);
    // About one value per twelve bytes in our files; a guess that saves regrowing the tables.
    const std::size_t guess = std::min<std::size_t>(text.size() / 12, limits.maxValues) + 1;
    doc->nodes_.reserve(guess);
    doc->kids_.reserve(guess);
    reader.weight.reserve(guess);
    doc->chars_.reserve(text.size() / 2);
    if (!reader.read(text)) return nullptr;
    return doc;
}

// Counts capacity, not size, so room that parse reserved and never filled is included.
std::size_t Document::bytes() const {
    return nodes_.capacity() * sizeof(Rec) + kids_.capacity() * sizeof(std::uint32_t) +
           chars_.capacity();
}

// from_chars takes no leading plus, so one is dropped first. The whole text must be used up:
// `12px` fails, though `out` already holds 12 by then. `inf` and `nan` do parse and are turned
// away by isfinite.
bool toNumber(std::string_view text, float& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty() &&
           std::isfinite(out);
}

// `3.0` stops at the point and fails, with 3 already in `out`; 2147483648 is past the range of a
// 32-bit int and leaves `out` as it was.
bool toWhole(std::string_view text, int& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

bool readFile(const std::string& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    // Opened at the end so that tellg gives the size, then wound back to read everything in one
    // go.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    text.resize(std::size_t(size));
    in.seekg(0);
    in.read(text.data(), size);
    // A file that shrank while being read gives what it still held.
    text.resize(std::size_t(in.gcount()));
    return !in.bad();
}

std::string where(const std::string& file, const Mark& mark) {
    if (mark.line < 0) return file;
    return file + ":" + std::to_string(mark.line + 1) + ":" + std::to_string(mark.column + 1);
}

}  // namespace sp::yaml
