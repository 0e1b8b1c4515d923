/*
 * The links are joined from plain strings, with reportMailLink as the outer step that escapes the
 * subject and the text from reportBody. Addresses and the app id go in as given.
 */
#include "toolkit/net/StoreLinks.h"

#include <cctype>

namespace toolkit {

std::string storePageAddress(std::string_view storeAddress, std::string_view appId) {
    std::string base(storeAddress);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/store/apps/details?id=" + std::string(appId);
}

std::string escapeForMail(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Bytes of Korean text are negative where char is signed, which would break isalnum and
        // the kHex index. As unsigned, 0xED gives 14 and 13, so it is written "%ED".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == ' ') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string reportBody(std::string_view deviceModel, std::string_view operatingSystem,
                       std::string_view appVersion) {
    const std::string rule(21, '_');
    std::string body = "이 곳에 내용을 작성해주세요.\n" + rule + "\n\n\n" + rule;
    body += "Device Model : " + std::string(deviceModel) + "\n\n";
    body += "Device OS :" + std::string(operatingSystem) + " \n\n";
    body += "App Ver : " + std::string(appVersion) + "\n\n";
    body += rule;
    return body;
}

std::string reportMailLink(std::string_view address, std::string_view deviceModel,
                           std::string_view operatingSystem, std::string_view appVersion) {
    // Escaping keeps the text from being read as link syntax: an "&" in the device model becomes
    // "%26" and cannot end the body early.
    return "mailto:" + std::string(address) + "?subject=" + escapeForMail(kReportSubject) +
           "&body=" + escapeForMail(reportBody(deviceModel, operatingSystem, appVersion));
}

}  // namespace toolkit
