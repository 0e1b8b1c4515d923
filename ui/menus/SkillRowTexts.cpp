/*
 * Turns an upgrade's state in the farm model into the strings a row of the upgrade menu shows. A
 * row key is first mapped to an upgrade, and skillRowTexts then reads the level, price and effect
 * from the model and fills text templates with them. A next-level price of zero or less stands for
 * the highest level, and that one test picks between the two forms of title, description and
 * price. Nothing is stored here, so the texts are as current as the model at the call.
 */
#include "ui/menus/SkillRowTexts.h"

#include <cstdio>

#include "farm/model/FarmModel.h"
#include "toolkit/util/Utility.h"

namespace ui {

namespace {

using farm::Upgrade;

// Fills "{0}" and "{1}" in the text.
std::string fill(std::string text, const std::string& a, const std::string& b = {}) {
    // The marks are filled in order, so a "{1}" inside the first value would be filled too. The
    // search resumes behind each inserted value, so a value holding its own mark cannot loop
    // forever.
    const std::pair<const char*, const std::string*> marks[] = {{"{0}", &a}, {"{1}", &b}};
    for (const auto& [mark, value] : marks)
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, 3, *value), at += value->size();
    return text;
}

// A float in the general format: 20, 12.5, 60 (seven significant digits, no trailing zeros).
std::string general(float v) {
    // 32 bytes suffice: seven digits with sign, point and exponent take about 13 characters.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

// Two decimals with thousands grouped: 1,234.50.
std::string n2(float v) {
    // The largest float has 39 digits before the point; with sign, two decimals and terminator
    // that is 44 bytes.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    const std::size_t digitsStart = s[0] == '-' ? 1 : 0;
    // Commas go in from the right, so the digits still to be grouped keep their positions. For
    // 1234567.00 the point is at 7: a comma goes in at 4, then at 1, giving 1,234,567.00. The sign
    // is not counted as a digit, so -123.00 gets no comma.
    for (auto at = s.find('.'); at > digitsStart + 3; at -= 3)
        s.insert(at - 3, ",");
    return s;
}

// Linear in the level: a base of 20 and a step of 5 would give 35 at level 3. From 10,000,000 on,
// the general format would switch to an exponent.
std::string fieldSize(int base, int step, int level) {
    return general(static_cast<float>(base) + static_cast<float>(level) * static_cast<float>(step));
}

}  // namespace

// The match is exact, including case. SkillMenu skips a row without an upgrade, so a misspelt key
// leaves that row unwired.
std::optional<Upgrade> upgradeOfRow(std::string_view key) {
    if (key == kEggFieldMaxRow) return Upgrade::MaxEggField;
    if (key == kChickenFieldMaxRow) return Upgrade::MaxChickenField;
    if (key == kOutEggSpeedRow) return Upgrade::OutEggSpeed;
    if (key == kEggCostUpRow) return Upgrade::EggCostUp;
    if (key == kEggAmountUpRow) return Upgrade::EggAmountUp;
    return std::nullopt;
}

SkillRowTexts skillRowTexts(Upgrade u, const farm::FarmModel& m) {
    const int level = m.level(u);
    const int price = m.upgradePrice(u, 1);
    // SkillMenu's affordable() reads a price of zero or less the same way, so a row showing "-"
    // also has an inactive button.
    const bool top = price <= 0;
    const std::string lv = std::to_string(level);
    const farm::FarmRules& r = m.rules();
    SkillRowTexts t;
    if (top)
        t.price = "-";
    else if (m.upgradePaidInGold(u))
        t.price = toolkit::Utility::costLongToString(price, 10000);
    else
        t.price = std::to_string(price);

    // There is no default: an upgrade without a case here would get its price but an empty title
    // and description.
    switch (u) {
        case Upgrade::MaxEggField: {
            const std::string now = fieldSize(r.maxEggFieldBase, r.addMaxEggField, level);
            // The 9 is part of the text and not read from the rules, as are the limits in the
            // other titles, so a changed limit must be edited here as well.
            t.title = fill(top ? "많이 품어라! Max{0}" : "많이 품어라!({0}/9)", lv);
            t.description =
                top ? fill("최대레벨에 도달했습니다.\n필드에 알의 최대갯수 {0}", now)
                    : fill("필드에 생성된 알의 최대갯수가\n{0} >> {1}로 증가합니다.", now,
                           fieldSize(r.maxEggFieldBase, r.addMaxEggField, level + 1));
            break;
        }
        case Upgrade::MaxChickenField: {
            const std::string now = fieldSize(r.maxChickenFieldBase, r.addMaxChickenField, level);
            t.title = fill(top ? "많이 키우자! Max{0}" : "많이 키우자!({0}/40)", lv);
            t.description =
                top ? fill("최대레벨에 도달했습니다.\n필드에 닭의 최대 마리수 {0}", now)
                    : fill("필드에 생성된 닭의 최대마리수가\n{0} >> {1}로 증가합니다.", now,
                           fieldSize(r.maxChickenFieldBase, r.addMaxChickenField, level + 1));
            break;
        }
        case Upgrade::OutEggSpeed: {
            // The model gives a fraction and the text wants percent: 0.125 reads as 12.50 while
            // levels remain and as 12.5 at the top. The arguments 0 and 1 supply the values shown
            // before and after the purchase.
            const float now = m.layingFraction(0) * 100;
            t.title = fill(top ? "빨리 낳아라! Max{0}" : "빨리 낳아라!({0}/50)", lv);
            t.description = top ? fill("최대레벨에 도달했습니다.\n 자동으로 알 낳는 시간 {0}% 감소",
                                       general(now))
                                : fill("닭이 자동으로 알을 낳는 시간이\n{0}% >> {1}% 빨라집니다.",
                                       n2(now), n2(m.layingFraction(1) * 100));
            break;
        }
        case Upgrade::EggCostUp: {
            // The whole selling price is shown, base plus bonus, unlike the egg amount below,
            // which shows the bonus alone.
            const std::string now = std::to_string(r.eggPrice + m.eggPriceBonus(0));
            t.title = fill(top ? "좋은 달걀! Max{0}" : "좋은 달걀!({0}/50)", lv);
            t.description = top ? fill("최대레벨에 도달했습니다.\n알의 판매가 {0}", now)
                                : fill("알의 판매 가격이\n{0} >> {1}로 상승합니다.", now,
                                       std::to_string(r.eggPrice + m.eggPriceBonus(1)));
            break;
        }
        case Upgrade::EggAmountUp: {
            const std::string now = std::to_string(m.eggAmountBonus(0));
            t.title = fill(top ? "많이 낳아라! Max{0}" : "많이 낳아라!({0}/50)", lv);
            t.description = top ? fill("최대레벨에 도달했습니다.\n추가된 알의 갯수 {0}", now)
                                : fill("모든 닭이 낳는 알의 갯수가\n{0} >> {1}개 추가됩니다.", now,
                                       std::to_string(m.eggAmountBonus(1)));
            break;
        }
    }
    return t;
}

}  // namespace ui
