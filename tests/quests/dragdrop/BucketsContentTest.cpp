// The shipped colour buckets can be won: in every quest set, each bucket quest requires no more
// items than it has items whose `bucket` is a bucket of their own colour.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ShippedContent.h"
#include "tests/support/TemplateJson.h"

namespace pb::test {
namespace {

// Walks the tree parent first and stores pointers, not copies, so the map is good only while the
// parsed document lives unchanged. If an id occurs twice, the one visited last wins.
void indexIds(const Json& o, std::map<std::string, const Json*>& ids) {
    if (o.contains("id")) ids[o["id"].get<std::string>()] = &o;
    for (const Json& c : listOf(o, "children")) indexIds(c, ids);
}

// Compares the whole type name and looks at the object's own components, not at its children.
bool carries(const Json& o, const std::string& type) {
    for (const Json& c : listOf(o, "components"))
        if (c.value("type", "") == type) return true;
    return false;
}

// Items under `o` that can go into a bucket of their colour.
int sortable(const Json& o, const std::map<std::string, const Json*>& ids) {
    int n = 0;
    for (const Json& c : listOf(o, "components")) {
        const std::string type = c.value("type", "");
        // The colour is whatever follows this prefix, so a new colour needs no change here.
        if (!type.starts_with("DragNDropItems")) continue;
        const Json fields = c.value("fields", Json::object());
        const Json bucket = fields.value("bucket", Json());
        // An item with no bucket, or one that is not a reference, can never be sorted and is not
        // counted.
        if (!bucket.is_object() || !bucket.contains("ref")) continue;
        const auto it = ids.find(bucket["ref"].get<std::string>());
        // The item's suffix picks the bucket type it needs: "DragNDropItemsBlue" leaves "Blue", so
        // the referenced object must carry "BucketDropBlue". A blue item pointing at the red
        // bucket, or at an unknown id, adds nothing.
        if (it != ids.end() && carries(*it->second, "BucketDrop" + type.substr(std::string("DragNDropItems").size())))
            ++n;
    }
    for (const Json& c : listOf(o, "children")) n += sortable(c, ids);
    return n;
}

// What makes the bucket quests of a template file unwinnable, one line each; `quests` counts them.
std::vector<std::string> unreachable(const Json& file, int& quests) {
    std::map<std::string, const Json*> ids;
    // The whole file is indexed before anything is checked, because an item may refer to a bucket
    // that comes later or sits in another branch.
    for (const Json& root : listOf(file, "objects")) indexIds(root, ids);
    std::vector<std::string> out;
    forEachComponent(file, [&](const Json& o, const Json& c) {
        if (c.value("type", "") != "WinningConditionBuckets") return;
        // Added to the caller's count and not reset, so one variable can total the quests over
        // many files.
        ++quests;
        // A missing number reads as 0, which is never more than the items there are, so such a
        // quest is not reported.
        const int required = c.value("fields", Json::object()).value("recquiredForWin", 0);
        const int items = sortable(o, ids);
        if (required > items)
            out.push_back(fmt::format("{}: {} required of {} items that can go into their buckets",
                                      o.value("id", o.value("name", "?")), required, items));
    });
    return out;
}

TEST(BucketsContent, EveryShippedBucketQuestCanBeWon) {
    const auto files = shippedQuestFiles(4);
    // Without files the loop would check nothing and pass.
    ASSERT_FALSE(files.empty());
    int quests = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const Json quest = readJson(file);
        ASSERT_FALSE(quest.is_discarded()) << "no quest 4";
        // Adds a failure without ending the test, so one run lists all the unwinnable quests under
        // their file names.
        for (const std::string& why : unreachable(quest, quests)) ADD_FAILURE() << why;
    }
    // Guards against a pass in which files were read but no bucket quest was found in them.
    EXPECT_GT(quests, 0);
}

TEST(BucketsContent, MoreRequiredThanItemsOrAnItemWithoutItsBucketIsRefused) {
    // Used as a printf format: %d takes the required number and %s the bucket id the red item
    // refers to.
    const char* quest = R"({"objects": [{"id": "q", "components": [{"type": "WinningConditionBuckets",
        "fields": {"recquiredForWin": %d}}], "children": [
        {"id": "blue", "components": [{"type": "BucketDropBlue"}]},
        {"id": "red", "components": [{"type": "BucketDropRed"}]},
        {"components": [{"type": "DragNDropItemsBlue", "fields": {"bucket": {"ref": "blue"}}}]},
        {"components": [{"type": "DragNDropItemsRed", "fields": {"bucket": {"ref": "%s"}}}]}]}]})";
    struct Case {
        int required;
        const char* redBucket;
        bool refused;
    };
    // There are two items. With the red bucket both count, so 2 is accepted and 3 refused.
    // Pointing the red item at "blue" finds a bucket of the wrong colour and "none" finds no
    // object; either leaves 1 item against 2 required.
    for (const Case& c : {Case{2, "red", false}, Case{3, "red", true}, Case{2, "blue", true}, Case{2, "none", true}}) {
        SCOPED_TRACE(fmt::format("{} required, the red item's bucket {}", c.required, c.redBucket));
        char text[1024];
        std::snprintf(text, sizeof text, quest, c.required, c.redBucket);
        int quests = 0;
        EXPECT_EQ(!unreachable(parseJson(text), quests).empty(), c.refused);
        // Shows that the quest was found at all; otherwise the accepted case would also pass on
        // text that did not parse.
        EXPECT_EQ(quests, 1);
    }
}

}  // namespace
}  // namespace pb::test
