/*
 * Checks the texts and links built for the store page and the report mail. These are plain string
 * functions, so no engine or fixture is needed. escapeForMail is tested in both directions,
 * against fixed results and by decoding them again, and the full mail link is then taken apart
 * with the same decoder.
 */
#include "toolkit/net/StoreLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using toolkit::escapeForMail;

// What a mail app makes of an escaped text.
std::string unescape(const std::string& s) {
    // Turns "%2B" into "+" by reading two hex digits, and skips them. A "%" without two characters
    // after it is copied as it is, and so is "+", which is not read as a space.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

TEST(StoreLinks, StorePage) {
    EXPECT_EQ(toolkit::storePageAddress("https://store.example.org", "com.eggfarm.game"),
              "https://store.example.org/store/apps/details?id=com.eggfarm.game");
    // Trailing slashes on the base address are dropped, even two of them.
    EXPECT_EQ(toolkit::storePageAddress("https://store.example.org//", "com.example.quillon"),
              "https://store.example.org/store/apps/details?id=com.example.quillon");
}

TEST(StoreLinks, MailTextKeepsSpacesAndEncodesTheRest) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Escaping works on UTF-8 bytes: the three Korean syllables take three bytes each and give
    // nine escapes.
    const std::vector<Case> cases = {
        {"Pixel 4 XL", "Pixel 4 XL"},  {"a+b", "a%2Bb"}, {"&body=?#%", "%26body%3D%3F%23%25"},
        {"line\nnext", "line%0Anext"}, {"-_.~", "-_.~"}, {"피드백", "%ED%94%BC%EB%93%9C%EB%B0%B1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeForMail(c.text), c.escaped) << c.text;
        EXPECT_EQ(unescape(escapeForMail(c.text)), c.text);
    }
}

TEST(StoreLinks, ReportBodyIsTheTemplateWithTheDevice) {
    // The mail test below takes reportBody's result as its expected value, so the wording itself
    // is checked here alone.
    EXPECT_EQ(toolkit::reportBody("M", "O", "1.0.1"),
              "이 곳에 내용을 작성해주세요.\n_____________________\n\n\n"
              "_____________________Device Model : M\n\nDevice OS :O \n\nApp Ver : 1.0.1\n\n"
              "_____________________");
}

TEST(StoreLinks, ReportMailArrivesAsTyped) {
    // The names contain "+", "&", brackets, a comma and a slash, which could break the link or
    // change on the way if left unescaped.
    const std::string model = "QEMU Standard PC (Q35 + ICH9, 2009)";
    const std::string os = "Debian GNU/Linux 12 (bookworm) & more";
    const std::string link = toolkit::reportMailLink("support@eggfarm.example", model, os, "1.0.1");
    const std::string head = "mailto:support@eggfarm.example?subject=";
    ASSERT_EQ(link.rfind(head, 0), 0u) << link;
    const std::size_t body = link.find("&body=");
    ASSERT_NE(body, std::string::npos);
    // One "?" and one "&" that separate the parts; nothing in the texts is read as another.
    EXPECT_EQ(link.find('?', head.size()), std::string::npos);
    EXPECT_EQ(link.find('&', body + 1), std::string::npos);
    EXPECT_EQ(link.find('\n'), std::string::npos);
    EXPECT_EQ(link.find('+'), std::string::npos) << "a typed + must stay encoded";
    EXPECT_EQ(unescape(link.substr(head.size(), body - head.size())), "피드백 보내기");
    // 6 is the length of "&body=".
    const std::string sent = link.substr(body + 6);
    EXPECT_NE(sent.find("Device Model %3A QEMU Standard PC %28Q35 %2B ICH9%2C 2009%29"),
              std::string::npos)
        << sent;
    EXPECT_EQ(unescape(sent), toolkit::reportBody(model, os, "1.0.1"));
}

}  // namespace
