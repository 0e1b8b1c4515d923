/*
 * Builds the JSON documents that the data tests dump to text, then either write into a temporary
 * asset folder or hand straight to a table's parser. Each call returns a fresh document, so a test
 * may change its copy without affecting another. The egg and chicken documents belong together,
 * because a chicken names its egg by tag and loads only if the egg table has that tag. Several
 * lists hold duplicates or an empty entry on purpose, and tests rely on their exact positions and
 * lengths.
 */
#pragma once
// Small, valid table texts for the data tests; each test bends one thing to see it caught.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace datatest {

using Json = nlohmann::ordered_json;

// Two egg kinds, and a second "EggA" after them that no lookup may reach.
inline Json eggsJson() {
    // The amounts tell the two "EggA" rows apart: a lookup by tag must give 1, and 99 would mean
    // it took the last match.
    return Json::parse(R"({
        "eggTagBase": "Egg",
        "eggList": [
            {"eggTag": "EggA", "eggAmount": 1},
            {"eggTag": "EggB", "eggAmount": 3, "renderers": [{"sprite": "Egg/b_shell"}]},
            {"eggTag": "EggA", "eggAmount": 99}
        ]})");
}

// A chicken with the ten renderers the game needs; sprites "<tag>_<index>".
inline Json chickenJson(const std::string& tag, int level, const std::string& egg) {
    Json renderers = Json::array();
    // For the tag "Hen" this gives "Hen_0" to "Hen_9".
    for (int i = 0; i < 10; ++i)
        renderers.push_back({{"sprite", tag + "_" + std::to_string(i)}});
    return {{"mergeTag", tag}, {"mergeLv", level},     {"mergeName", "닭"},
            {"eggTag", egg},   {"eggSpawnTime", 10.0}, {"renderers", renderers}};
}

// Tests fill this by position, as in {"Hen", 1, "EggB"}, so the order of the fields matters.
struct KindRow {
    std::string tag;
    int level;
    std::string egg;
};

// Rows keep their order and duplicates are not filtered, so index i of the list is row i of the
// argument. An empty argument still gives an empty array, not null.
inline Json mergeJson(const std::vector<KindRow>& kinds) {
    Json list = Json::array();
    for (const auto& k : kinds)
        list.push_back(chickenJson(k.tag, k.level, k.egg));
    return {{"mergeTag", "Chicken"}, {"mergeList", list}};
}

// "Hole" has an entry but no picture, and "Hen" stands at indexes 2 and 3. The two buyer lists
// differ in length and tags, so mixing them up shows.
inline Json resourceJson() {
    return Json::parse(R"({
        "eggImageList": [{"sprite": "Egg/a", "tagName": "EggA"}],
        "eggBaseSprite": "Egg/base",
        "chickenUIList": [
            {"sprite": "UI/chick", "tagName": "Chick"},
            {"sprite": "", "tagName": "Hole"},
            {"sprite": "UI/hen", "tagName": "Hen"},
            {"sprite": "UI/hen2", "tagName": "Hen"}
        ],
        "buyerList": [
            {"sprite": "Buyer/1", "tagName": "B1"},
            {"sprite": "Buyer/2", "tagName": "B2"},
            {"sprite": "Buyer/3", "tagName": "B3"}
        ],
        "buyerVIPList": [
            {"sprite": "Buyer/vip1", "tagName": "V1"},
            {"sprite": "Buyer/vip2", "tagName": "V2"}
        ],
        "oneSpriteDic": {"Clear": "UI/clear", "RareBox": "Box/rare"}
    })");
}

inline Json skillJson() {
    return Json::parse(R"({
        "outEggSpeedData": [0, 0.25], "outEggSpeedCostData": [0, 10],
        "eggCostUpData": [0, 1.5], "eggCostUpCostData": [0, 20],
        "eggAmountUpData": [0, 2.9], "eggAmountUpCostData": [0, 30],
        "eggFieldMaxCostData": [0, 1000], "chickenFieldMaxCostData": [0, 500],
        "chickenUpgradePercentDic": {"Hen": [10, 20]},
        "chickenUpgradeCostDic": {"Hen": [5, 6]}
    })");
}

// Two quest rows with three tiers each.
inline Json questJson() {
    // The largest target, 2000000000, still fits a signed 32-bit integer.
    return Json::parse(R"({
        "questDataArr": [
            {"title": "Merge", "caption": "닭 합성하기",
             "targetCountArr": [10, 30, 60], "rewardCostArr": [5, 10, 20]},
            {"title": "UseGold", "caption": "골드 사용하기",
             "targetCountArr": [1000, 5000, 2000000000], "rewardCostArr": [0, 1, 2]}
        ]})");
}

}  // namespace datatest
