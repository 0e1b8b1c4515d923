/*
 * Answers questions about a Linux desktop from text files below options_.root, and hands links to
 * xdg-open. Network state joins two sources: the routing tables name the interfaces with a default
 * route, and sysfs tells whether one of them is up. Each started opener stays in openers_ until
 * update() finds that it has ended, so update() has to be called again and again while links are
 * being opened.
 */
#include "engine/device/DesktopDevice.h"

#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"

// Passed on to the opener so that it runs in this process's environment; POSIX leaves the
// declaration to the program.
extern char** environ;

namespace engine {

namespace {

// A missing or unreadable file gives an empty string, which the callers take as "not known".
std::string readFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// An interface that is switched on and not known to be down (virtual ones say "unknown").
bool interfaceUp(const std::filesystem::path& root, const std::string& name) {
    if (name.empty() || name == "lo") return false;
    const std::filesystem::path dir = root / "sys/class/net" / name;
    const std::string flags = readFirstLine(dir / "flags");
    if (flags.empty()) return false;
    unsigned long value = 0;
    try {
        // Base 16 accepts the 0x prefix: "0x1003" has the IFF_UP bit (1) set, "0x1002" has not.
        // Text that is no number throws and counts as down.
        value = std::stoul(flags, nullptr, 16);
    } catch (...) {
        return false;
    }
    if (!(value & IFF_UP)) return false;
    const std::string state = readFirstLine(dir / "operstate");
    // An unreadable state is empty and passes, like "unknown": the flag above has already said
    // that the interface is on.
    return state != "down" && state != "lowerlayerdown" && state != "notpresent";
}

// Interfaces carrying an IPv4 default route that is up (/proc/net/route: Iface Destination
// Gateway Flags ..., hexadecimal; RTF_UP is 1).
std::vector<std::string> ipv4DefaultRoutes(const std::filesystem::path& root) {
    std::vector<std::string> out;
    std::ifstream in(root / "proc/net/route");
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string iface, destination, gateway, flags;
        if (!(words >> iface >> destination >> gateway >> flags)) continue;
        unsigned long f = 0;
        try {
            f = std::stoul(flags, nullptr, 16);
        } catch (...) {
            continue;
        }
        // Flags are tested as bits, since others may be set as well: 0003 passes, 0002 does not.
        if (destination == "00000000" && (f & 0x1)) out.push_back(iface);
    }
    return out;
}

// Interfaces carrying an IPv6 default route (/proc/net/ipv6_route: destination, its prefix
// length, source, its length, next hop, metric, use, refs, flags, interface).
std::vector<std::string> ipv6DefaultRoutes(const std::filesystem::path& root) {
    std::vector<std::string> out;
    std::ifstream in(root / "proc/net/ipv6_route");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string dest, destLen, src, srcLen, hop, metric, refs, use, flags, iface;
        if (!(words >> dest >> destLen >> src >> srcLen >> hop >> metric >> refs >> use >> flags >>
              iface))
            continue;
        unsigned long f = 0;
        try {
            f = std::stoul(flags, nullptr, 16);
        } catch (...) {
            continue;
        }
        const bool rejected = f & 0x0200;  // RTF_REJECT: the "unreachable" default
        // The prefix length matters: all zeros with length 80 (128 in decimal) is one single
        // address, and only length 00 covers everything.
        if (dest == std::string(32, '0') && destLen == "00" && (f & 0x1) && !rejected)
            out.push_back(iface);
    }
    return out;
}

// The value of KEY=value in an os-release file, quotes removed.
std::string osReleaseValue(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Matching from the line start with the "=" keeps NAME from finding PRETTY_NAME=, and
        // VERSION from finding VERSION_ID=. The first match wins.
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string v = line.substr(key.size() + 1);
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return v;
    }
    return "";
}

}  // namespace

bool isOpenableLink(const std::string& url) {
    const bool schemeOk = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ||
                          url.rfind("mailto:", 0) == 0;
    if (!schemeOk) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters; the cast lets UTF-8 text through.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

DesktopDevice::DesktopDevice(DesktopDeviceOptions options) : options_(std::move(options)) {}

DesktopDevice::~DesktopDevice() {
    // Collects the openers that have ended; one still running is not waited for and goes on by
    // itself.
    update();
}

void DesktopDevice::openLink(const std::string& url) {
    if (!isOpenableLink(url)) {
        log().warning("open link: refused '" + url + "': only web and mail links are opened");
        return;
    }
    // Recorded before the option is looked at, so opened_ also holds links that were accepted but
    // not started.
    opened_.push_back(url);
    if (!options_.openLinks) {
        log().info("open link: " + url + " (links are off: not opened)");
        return;
    }
    log().info("open link: " + url);
    // No shell: xdg-open gets the link as its one argument, whatever it holds.
    std::string program = "xdg-open";
    // argv wants writable char pointers, hence the local copies. They need to last only until the
    // spawn call returns.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value and not in errno, so rc is what strerror gets
    // below.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log().warning("open link: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return;
    }
    // Without this entry nothing would wait for the child, and it would stay a zombie after
    // ending.
    openers_.push_back(pid);
}

void DesktopDevice::update() {
    std::erase_if(openers_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which keeps its entry. ECHILD means there is
        // no such child left to wait for, so the entry goes too.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

// True means that a default route leaves through an interface that is up; no packet is sent, so a
// remote host may still not answer.
bool DesktopDevice::networkReachable() const {
    if (options_.offline) return false;
    for (const auto& routes : {ipv4DefaultRoutes(options_.root), ipv6DefaultRoutes(options_.root)})
        for (const std::string& iface : routes)
            if (interfaceUp(options_.root, iface)) return true;
    return false;
}

std::string DesktopDevice::deviceModel() const {
    const std::filesystem::path dmi = options_.root / "sys/class/dmi/id";
    std::string product = readFirstLine(dmi / "product_name");
    const std::string vendor = readFirstLine(dmi / "sys_vendor");
    // Vendor "Foo" and product "15" give "Foo 15", while a product already called "Foo 15" is not
    // given the name twice.
    if (!product.empty() && !vendor.empty() && product.rfind(vendor, 0) != 0)
        product = vendor + " " + product;
    if (!product.empty()) return product;
    // Without a product name the machine type has to do, for example "x86_64 desktop".
    utsname u{};
    if (uname(&u) == 0) return std::string(u.machine) + " desktop";
    return "desktop";
}

std::string DesktopDevice::operatingSystem() const {
    std::string name = osReleaseValue(options_.root / "etc/os-release", "PRETTY_NAME");
    // The etc file comes first; the usr/lib one is read only if that gives no name.
    if (name.empty()) name = osReleaseValue(options_.root / "usr/lib/os-release", "PRETTY_NAME");
    utsname u{};
    // The kernel comes from the running system, whatever options_.root points to.
    const std::string kernel =
        uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : std::string("Linux");
    return name.empty() ? kernel : name + " (" + kernel + ")";
}

}  // namespace engine
