/*
 * Turns the JSON file of quest plays into QuestPlays, one QuestPlay for each row under "plays",
 * and reports an unreadable or malformed file through the error text instead of an exception.
 */
#include "tests/playthrough/QuestPlays.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace pb::test {

// The first match wins. The pointer leads into quests, so it is valid until that vector changes.
const PlacedQuest* QuestPlay::questOnPage(int n) const {
    for (const PlacedQuest& q : quests)
        if (q.page == n) return &q;
    return nullptr;
}

QuestPlays readQuestPlays(const std::filesystem::path& file) {
    QuestPlays out;
    std::ifstream in(file);
    if (!in) {
        out.error = fmt::format("cannot read {}", file.string());
        return out;
    }
    try {
        const auto json = nlohmann::json::parse(in);
        for (const auto& row : json.at("plays")) {
            QuestPlay p;
            p.story = row.at("story").get<std::string>();
            p.language = row.at("language").get<std::string>();
            p.age = row.at("age").get<int>();
            p.set = row.value("set", "");
            for (const auto& q : row.at("quests")) {
                PlacedQuest pq;
                pq.slot = q.at("slot").get<int>();
                pq.page = q.at("page").get<int>();
                // Missing and null both leave family empty; a plain get on null would throw.
                if (const auto f = q.find("family"); f != q.end() && f->is_string()) pq.family = f->get<std::string>();
                if (const auto v = q.find("variant"); v != q.end() && v->is_string())
                    pq.variant = v->get<std::string>();
                p.quests.push_back(std::move(pq));
            }
            out.plays.push_back(std::move(p));
        }
    } catch (const nlohmann::json::exception& e) {
        // Drops the rows read before the fault, so a caller doesn't take part of the file for all
        // of it.
        out.plays.clear();
        out.error = fmt::format("{}: {}", file.string(), e.what());
    }
    return out;
}

}  // namespace pb::test
