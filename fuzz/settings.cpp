// The settings file: the user's Settings.json read over the shipped one. Whatever the file holds
// is taken whole or refused with a reason, and what is taken passes the checks the game starts
// on (so the version sheet it names can be asked for).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "toolkit/net/VersionSheet.h"
#include "toolkit/settings/GameSettings.h"

namespace {

const toolkit::GameSettings& shipped() {
    static const toolkit::GameSettings s = [] {
        toolkit::GameSettings out;
        const char* assets = std::getenv("EGGFARM_ASSETS");
        const std::string file = std::string(assets ? assets : "assets") + "/Data/Settings.json";
        std::string why;
        if (!toolkit::GameSettings::applyFile(file, out, &why)) {
            std::fprintf(stderr, "fuzz_settings: %s (set EGGFARM_ASSETS)\n", why.c_str());
            std::abort();
        }
        return out;
    }();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    toolkit::GameSettings s = shipped();
    std::string why;
    if (!toolkit::GameSettings::apply(text, "user.json", s, &why)) {
        FUZZ_CHECK(why.rfind("user.json", 0) == 0, "a refusal names the file");
        return 0;
    }
    FUZZ_CHECK(why.empty(), "no reason for a file taken");
    FUZZ_CHECK(toolkit::GameSettings::complete(s, "user.json", &why),
               "a file taken leaves settings the game starts on");
    FUZZ_CHECK(toolkit::checkVersion(s.version).empty(), "the version is checked");
    FUZZ_CHECK(toolkit::checkSheetLink(s.sheetLink).empty(), "the sheet link is checked");
    if (!s.sheetLink.empty()) {
        const toolkit::SheetExport ex = toolkit::sheetExportAddress(s.exportHost, s.sheetLink);
        FUZZ_CHECK(ex.error.empty(), "a checked link and host give an export address");
    }
    (void)s.promotedStoreId(text.substr(0, 16));
    return 0;
}
