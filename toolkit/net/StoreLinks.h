#pragma once
// The links the game hands to the device's link opener: an app's store page and the problem
// report mail.
#include <string>
#include <string_view>

namespace toolkit {

// "<storeAddress>/store/apps/details?id=<appId>" (trailing slashes of the address dropped).
std::string storePageAddress(std::string_view storeAddress, std::string_view appId);

// Percent-encodes UTF-8 text for a mail link, every byte but letters, digits and "-_.~", except
// that a space stays a plain space (as the mail apps show it); a typed "+" is "%2B".
std::string escapeForMail(std::string_view text);

// The problem report's subject and body as the player's mail app shows them (not yet escaped).
inline constexpr std::string_view kReportSubject = "피드백 보내기";
std::string reportBody(std::string_view deviceModel, std::string_view operatingSystem,
                       std::string_view appVersion);

// "mailto:<address>?subject=<subject>&body=<body>", subject and body escaped for mail.
std::string reportMailLink(std::string_view address, std::string_view deviceModel,
                           std::string_view operatingSystem, std::string_view appVersion);

}  // namespace toolkit
