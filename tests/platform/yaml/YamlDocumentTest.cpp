/*
 * Exercises the YAML reader from text to node tree, and from there to its cooked binary form. The
 * first half parses small texts and checks values, positions, alias sharing and the limits that
 * refuse a text. The second half cooks a parsed document, reads it back and compares the two
 * through `dump`, then does the same by way of a cache directory on disk. A refused text gives a
 * null document plus an `Error` with a message and a mark.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/yaml/YamlDocument.h"

namespace sp::yaml {
namespace {

std::shared_ptr<const Document> parse(const std::string& text, Error& error, Limits limits = {}) {
    return Document::parse(text, error, limits);
}

TEST(YamlDocument, ReadsValuesWithTheirPlaces) {
    Error error;
    auto doc = parse(R"(name: Gate
count: 3
quoted: "3"
empty:
tilde: ~
list: [a, 'b', {k: v}]
block:
  - one
  - two
)",
                     error);
    ASSERT_TRUE(doc) << error.message;
    const Node root = doc->root();
    ASSERT_TRUE(root.isMap());
    EXPECT_EQ(root.size(), 7u);
    EXPECT_EQ(root["name"].scalar(), "Gate");
    EXPECT_FALSE(root["count"].quoted());
    EXPECT_TRUE(root["quoted"].quoted()) << "quoted text is never a number";
    EXPECT_TRUE(root["empty"].isNull());
    EXPECT_TRUE(root["tilde"].isNull());
    EXPECT_FALSE(root["missing"]);
    const Node list = root["list"];
    ASSERT_TRUE(list.isSequence());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].scalar(), "b");
    EXPECT_EQ(list[2]["k"].scalar(), "v");
    // An index past the end gives a node that tests false, as a missing key does.
    EXPECT_FALSE(list[3]);
    EXPECT_EQ(root.key(5).scalar(), "list");
    // Marks count lines and columns from 0: the list opens on the sixth line, at its seventh
    // character.
    EXPECT_EQ(list.mark().line, 5);
    EXPECT_EQ(list.mark().column, 6);
    EXPECT_EQ(list[2]["k"].mark().column, 19);
    EXPECT_EQ(root["block"][1].mark().line, 8);
    EXPECT_EQ(root["block"][1].mark().column, 4);
    EXPECT_TRUE(parse("", error)->root().isNull());
}

TEST(YamlDocument, AliasesShareTheirAnchorsValue) {
    Error error;
    auto doc = parse("a: &x {k: [1, 2]}\nb: *x\nc: *x\n", error);
    ASSERT_TRUE(doc) << error.message;
    EXPECT_TRUE(doc->root()["b"].is(doc->root()["a"]));
    EXPECT_EQ(doc->root()["c"]["k"][1].scalar(), "2");
    // 19 in all: the root, three keys with a map each, and in each of those maps the key `k`, the
    // list and its two items.
    EXPECT_EQ(doc->expandedValues(), 1u + 6u + 3 * 4u)
        << "every use of an alias counts what it repeats";
}

struct Refused {
    const char* text;
    int line, column;  // 1-based, as messages give them
    const char* says;
};

class YamlRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(YamlRefuses, WithThePlaceAndTheReason) {
    const Refused& c = GetParam();
    Error error;
    EXPECT_FALSE(parse(c.text, error, Limits{100, 8})) << c.text;
    // `where` turns the zero-based mark into the one-based place that the table gives.
    EXPECT_EQ(where("f.yaml", error.mark),
              "f.yaml:" + std::to_string(c.line) + ":" + std::to_string(c.column))
        << error.message;
    EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
}

// In the alias row the root, both keys, the first list with its nine items and the second list
// make 14 values; each `*a` adds 10, so eight uses reach 94 and the ninth passes 100. In the flat
// row the list itself counts too, so the item reading 99 is value 101.
INSTANTIATE_TEST_SUITE_P(
    YamlDocument, YamlRefuses,
    ::testing::Values(
        Refused{"objects: &a [{name: x, children: *a}]", 1, 34, "would contain itself"},
        Refused{"a: &m {b: {c: *m}}", 1, 15, "would contain itself"},
        Refused{"a: *nowhere", 1, 4, "unknown anchor 'nowhere'"},
        Refused{"a: 1\n---\nb: 2\n", 2, 1, "a second YAML document"},
        Refused{"[[[[[[[[[1]]]]]]]]]", 1, 9, "nests deeper than 8 levels"},
        Refused{"a: [1, 2\nb: 3", 2, 2, "did not find expected"},
        // Refused at the value that passes the limit: the ninth use of the alias, the 99th item.
        Refused{
            "a: &a [1, 2, 3, 4, 5, 6, 7, 8, 9]\nb: [*a, *a, *a, *a, *a, *a, *a, *a, *a, *a, *a]", 2,
            37, "expands to more than 100 values"},
        Refused{"[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, "
                "22, 23, 24, 25,"
                " 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, "
                "46, 47, 48,"
                " 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, "
                "69, 70, 71,"
                " 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, "
                "92, 93, 94,"
                " 95, 96, 97, 98, 99, 100]",
                1, 388, "holds more than 100 values"}));

TEST(YamlDocument, AnAliasExplosionIsRefusedBeforeItGrows) {
    // Each level names the one before it ten times: 10^20 values from under 2 KB.
    std::string text = "l0: &l0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int i = 1; i < 20; ++i) {
        const std::string prev = "*l" + std::to_string(i - 1);
        text += "l" + std::to_string(i) + ": &l" + std::to_string(i) + " [";
        for (int k = 0; k < 10; ++k) text += (k ? ", " : "") + prev;
        text += "]\n";
    }
    Error error;
    EXPECT_FALSE(parse(text, error));
    EXPECT_NE(error.message.find("expands to more than 1000000 values"), std::string::npos)
        << error.message;
    EXPECT_EQ(error.mark.line, 5) << "refused at the first line that passes the budget";
}

// Everything a loader can read of a node, in order, with aliases expanded.
std::string dump(const Node& n) {
    std::string out = std::to_string(int(n.kind())) + "@" + std::to_string(n.mark().line) + ":" +
                      std::to_string(n.mark().column) + (n.quoted() ? "q" : "") + "'" + n.text() +
                      "'";
    // Aliased values are walked again at each use. The recursion ends because parsing refuses a
    // value that contains itself.
    for (std::size_t i = 0; i < n.size(); ++i)
        out += n.isMap() ? "{" + dump(n.key(i)) + "=" + dump(n.value(i)) + "}"
                         : "[" + dump(n[i]) + "]";
    return out;
}

// Mixes a shared map, a quoted scalar, a null and a block scalar. It makes 11 stored nodes, the
// count behind the damage offsets below: `*x` adds none, being the same node as `&x`.
const char* kCookable = "a: &x {k: [1, 'two', ~]}\nb: *x\nc: |\n  block\n";

TEST(CookedDocument, ReadsBackWhatWasCookedAndNothingElse) {
    Error error;
    auto doc = parse(kCookable, error);
    ASSERT_TRUE(doc) << error.message;
    const std::string cooked = doc->cook(42);
    auto back = Document::uncook(cooked, 42);
    ASSERT_TRUE(back);
    EXPECT_EQ(dump(back->root()), dump(doc->root()));
    EXPECT_TRUE(back->root()["b"].is(back->root()["a"])) << "aliases still share";
    EXPECT_FALSE(Document::uncook(cooked, 43)) << "made from another text";

    // Damage, each at a place the header and tables put it: 40 bytes of header, 20 per node.
    const std::size_t header = 40, nodes = 20 * 11;
    // Overwrites four bytes in a copy, so each case carries one damage and `cooked` stays whole.
    auto poke = [&](std::size_t at, std::uint32_t v) {
        std::string b = cooked;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    struct Damage {
        const char* what;
        std::string bytes;
    };
    // The node table starts at byte 40 and ends at 260, where the child indexes begin. Byte 56
    // lies in the first node and byte 72 in the second.
    const Damage damages[] = {
        {"truncated", cooked.substr(0, cooked.size() - 1)},
        {"a child that is its own parent", poke(header + nodes, 0)},
        {"a child past the nodes", poke(header + nodes, 999)},
        {"a scalar past the text", poke(header + 20 + 12, 1u << 30)},
        {"a map with more entries than children", poke(header + 16, 1000)},
    };
    for (const Damage& d : damages) EXPECT_FALSE(Document::uncook(d.bytes, 42)) << d.what;
}

TEST(CookedDocument, TheCacheIsKeyedByTheText) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("sp_cooked_" + std::to_string(getpid()));
    // An earlier process with the same id may have left files here, which would upset the counts.
    std::filesystem::remove_all(dir);
    Error error;
    auto first = parseCached(kCookable, dir.string(), error);
    ASSERT_TRUE(first) << error.message;
    auto files = [&] {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path());
        return out;
    };
    ASSERT_EQ(files().size(), 1u) << "a new text is cooked for next time";
    auto again = parseCached(kCookable, dir.string(), error);
    EXPECT_EQ(dump(again->root()), dump(first->root()));

    const std::string edited = std::string(kCookable) + "d: 4\n";
    auto changed = parseCached(edited, dir.string(), error);
    EXPECT_EQ(changed->root()["d"].scalar(), "4") << "an edited text is never read stale";
    EXPECT_EQ(files().size(), 2u);

    // Each stream is a temporary that closes within its own statement, so the damage is on disk
    // before the next parse.
    for (const auto& f : files()) std::ofstream(f, std::ios::trunc) << "damaged";
    auto fromText = parseCached(kCookable, dir.string(), error);
    ASSERT_TRUE(fromText) << "a damaged cooked file is passed over";
    EXPECT_EQ(dump(fromText->root()), dump(first->root()));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sp::yaml
