/*
 * sheetExportAddress cuts a sharing link at its '#', checks the path and the fragment piece by
 * piece, and joins the export address only once every check has passed. sheetListsVersion later
 * walks the downloaded text cell by cell. Sheet cells and the wanted version get the same
 * clean-up, so they compare alike.
 */
#include "toolkit/net/VersionSheet.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "toolkit/net/SheetDownloader.h"

namespace toolkit {

namespace {

// Empty pieces are kept, so "a//b" gives "a", "" and "b"; the link check relies on this for the
// empty field after the scheme. The pieces are views into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t to = text.find(at, from);
        out.push_back(text.substr(from, to == std::string_view::npos ? to : to - from));
        if (to == std::string_view::npos) return out;
        from = to + 1;
    }
}

bool isKeyChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

bool allDigits(std::string_view s) {
    // The empty case needs its own test, because all_of is true for an empty range.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// Quotes go before the trimming, so blanks just inside them are trimmed too: "\" 1.0.1 \"" becomes
// "1.0.1".
std::string cell(std::string_view raw) {
    std::string c;
    for (char ch : raw)
        if (ch != '"') c += ch;
    const auto blank = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); };
    while (!c.empty() && blank(c.back()))
        c.pop_back();
    const auto first = std::find_if_not(c.begin(), c.end(), blank);
    return std::string(first, c.end());
}

}  // namespace

SheetExport sheetExportAddress(std::string_view exportHost, std::string_view sheetLink) {
    SheetExport r;
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        r.key.clear();
        r.gid.clear();
        return r;
    };
    if (sheetLink.empty()) return fail("no sheet link");
    const std::size_t hash = sheetLink.find('#');
    if (hash == std::string_view::npos) return fail("the link has no #gid= part");
    // scheme:, (empty), host, spreadsheets, d, KEY, ...
    const std::vector<std::string_view> fields = split(sheetLink.substr(0, hash), '/');
    // The size test comes first because the later ones index the fields; a link that ends right
    // after KEY has exactly six.
    if (fields.size() < 6 || (fields[0] != "https:" && fields[0] != "http:") ||
        !fields[1].empty() || fields[2].empty() || fields[3] != "spreadsheets" || fields[4] != "d")
        return fail("the link is not of the form scheme://host/spreadsheets/d/KEY/...");
    const std::string_view key = fields[5];
    if (key.empty() || !std::all_of(key.begin(), key.end(), isKeyChar))
        return fail(
            "the document key is empty or has characters other than letters, digits, - and _");
    std::string_view fragment = sheetLink.substr(hash + 1);
    fragment = fragment.substr(0, fragment.find('#'));
    // The prefix test also guards substr(4), which would throw on a fragment shorter than four
    // characters. A bare "gid=" leaves an empty id, which allDigits refuses.
    if (fragment.substr(0, 4) != "gid=" || !allDigits(fragment.substr(4)))
        return fail("the sheet id after #gid= is not a number");
    std::string host(exportHost);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.rfind("https://", 0) != 0 && host.rfind("http://", 0) != 0)
        return fail("the export host is not an http or https address");
    r.key = key;
    r.gid = fragment.substr(4);
    r.address = host + "/feeds/download/spreadsheets/Export?key=" + r.key + "&gid=" + r.gid +
                "&exportFormat=csv";
    return r;
}

bool sheetListsVersion(std::string_view sheet, std::string_view version) {
    const std::string wanted = cell(version);
    if (wanted.empty()) return false;
    if (sheet.substr(0, std::string_view(SheetDownloader::kErrorPrefix).size()) ==
        SheetDownloader::kErrorPrefix)
        return false;
    std::size_t from = 0;
    // For "1.0.0,1.0.1" (size 11) the cells are 0 to 5 and 6 to 11; from then becomes 12 and the
    // loop ends. A "\r\n" pair makes an empty cell between its two characters, which cannot match
    // since wanted is not empty.
    while (from <= sheet.size()) {
        const std::size_t to = std::min(sheet.find_first_of(",\r\n", from), sheet.size());
        if (cell(sheet.substr(from, to - from)) == wanted) return true;
        from = to + 1;
    }
    return false;
}

}  // namespace toolkit
