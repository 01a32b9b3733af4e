#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sp::yaml {

// A place in the text, counted from 0; -1 when unknown.
struct Mark {
    int line = -1;
    int column = -1;
};

// What one file may hold. Counted while the text is read, so a file that would exceed them is
// refused at the spot where it does, before it costs time or memory: `maxValues` counts every
// value as the file expands (an alias counts everything it repeats, each time it is used).
struct Limits {
    std::size_t maxValues = 1'000'000;
    int maxDepth = 512;
};

// Why a text is not a document: where, and what is wrong there.
struct Error {
    Mark mark;
    std::string message;
};

enum class Kind : std::uint8_t { Null, Scalar, Sequence, Map };

class Document;

// A value in a document; a default node is absent and tests false. Cheap to copy; valid while
// its document lives.
class Node {
public:
    Node() = default;
    explicit operator bool() const { return doc_ != nullptr; }

    Kind kind() const;
    bool isNull() const { return doc_ && kind() == Kind::Null; }
    bool isScalar() const { return doc_ && kind() == Kind::Scalar; }
    bool isSequence() const { return doc_ && kind() == Kind::Sequence; }
    bool isMap() const { return doc_ && kind() == Kind::Map; }
    // The text of a scalar; "" for anything else.
    std::string_view scalar() const;
    std::string text() const { return std::string(scalar()); }
    // Written in quotes, as a block, or tagged as text: never read as a number or a flag.
    bool quoted() const;
    Mark mark() const;

    // Items of a sequence, entries of a map; 0 for anything else.
    std::size_t size() const;
    // The i-th item of a sequence (absent past the end or on anything else).
    Node operator[](std::size_t i) const;
    Node operator[](int i) const { return i < 0 ? Node() : (*this)[std::size_t(i)]; }
    // The value of a map's first entry whose key is the scalar `key` (absent if none).
    Node operator[](std::string_view key) const;
    Node operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // A map's i-th entry.
    Node key(std::size_t i) const;
    Node value(std::size_t i) const;

    // The items of a sequence, for range-for (nothing for anything else).
    class Iterator {
    public:
        Iterator(const Node* seq, std::size_t i) : seq_(seq), i_(i) {}
        Node operator*() const { return (*seq_)[i_]; }
        Iterator& operator++() { return ++i_, *this; }
        bool operator!=(const Iterator& o) const { return i_ != o.i_; }

    private:
        const Node* seq_;
        std::size_t i_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, isSequence() ? size() : 0); }

    // Two nodes are the same value of the same document (an alias is its anchor's node).
    bool is(const Node& other) const { return doc_ == other.doc_ && index_ == other.index_; }

private:
    friend class Document;
    Node(const Document* doc, std::uint32_t index) : doc_(doc), index_(index) {}
    const Document* doc_ = nullptr;
    std::uint32_t index_ = 0;
};

// One YAML document read whole into compact tables. Aliases share their anchor's value, so a
// document is a tree that may share branches but never contains itself: an alias to a node
// that is still open (it would contain itself) is refused while reading.
class Document {
public:
    // Null with `error` set when the text is not one well-formed document within `limits`
    // (an empty text is one null value).
    static std::shared_ptr<const Document> parse(std::string_view text, Error& error,
                                                 const Limits& limits = {});

    Node root() const { return Node(this, 0); }
    // Values as the file expands (aliases counted each time they are used).
    std::size_t expandedValues() const { return expanded_; }
    // The memory the tables use.
    std::size_t bytes() const;

    // The tables as bytes (YamlCook.cpp), and back: a cooked document is checked whole (every
    // index in range, no value containing itself, within `limits`), so a damaged one is
    // refused rather than trusted. `key` ties the bytes to the text they were made from.
    std::string cook(std::uint64_t key) const;
    static std::shared_ptr<const Document> uncook(std::string_view bytes, std::uint64_t key,
                                                  const Limits& limits = {});

private:
    friend class Node;
    friend struct DocumentReader;
    struct Rec {
        Kind kind = Kind::Null;
        std::uint8_t quoted = 0;
        std::uint8_t open = 0;    // while reading: a collection not yet closed
        std::uint8_t unused = 0;  // keeps the cooked bytes defined
        std::uint32_t line = 0;
        std::uint32_t column = 0;
        std::uint32_t begin = 0;  // scalar: offset into chars_; collection: into kids_
        std::uint32_t count = 0;  // scalar: length; sequence: items; map: entries
    };
    std::vector<Rec> nodes_;           // the root first
    std::vector<std::uint32_t> kids_;  // a map's as key, value, key, value...
    std::string chars_;
    std::size_t expanded_ = 0;
};

// What identifies a text for the cooked cache: a 64-bit hash of its bytes and its length.
std::uint64_t textKey(std::string_view text);

// Reads `text` as Document::parse does, through `cacheDir`: a text read before comes back from
// its cooked file there (named by its key, so an edited text is never read stale), a new one
// is parsed and its cooked file written for next time. An empty `cacheDir`, or one that
// cannot be written, only costs the parse.
std::shared_ptr<const Document> parseCached(std::string_view text, const std::string& cacheDir,
                                            Error& error, const Limits& limits = {});

// A scalar's text as a finite number, or a whole number in an int's range; false otherwise.
bool toNumber(std::string_view text, float& out);
bool toWhole(std::string_view text, int& out);

// A file's whole text; false when it cannot be read (missing, a folder, unreadable).
bool readFile(const std::string& path, std::string& text);

// "file:line:column" for messages (1-based), or the file alone when the place is unknown.
std::string where(const std::string& file, const Mark& mark);

}  // namespace sp::yaml
