#include "engine/save/WalMark.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/save/SaveSql.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine::savedb {

namespace {

// SQLite's log: a 32-byte header (magic, format version, page size, checkpoint sequence, two
// salts, a checksum of the bytes before it), then frames of a 24-byte header (page number,
// the database's size in pages on a commit frame else 0, the two salts, a running checksum)
// and the page. The magic's last bit says whether the checksum reads its words big-endian.
constexpr std::uint32_t kMagic = 0x377f0682;
constexpr std::uint32_t kFormat = 3007000;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
// The mark: "EGWM", then salt 1, salt 2, frames, checksum 1, checksum 2 (big-endian).
constexpr char kMarkMagic[4] = {'E', 'G', 'W', 'M'};
constexpr std::size_t kMarkBytes = 24;

std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 |
           std::uint32_t(p[0]);
}
void putBe32(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

struct Sum {
    std::uint32_t s0 = 0, s1 = 0;
    void add(const unsigned char* p, std::size_t n, bool bigEndian) {
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            s0 += (bigEndian ? be32(p + i) : le32(p + i)) + s1;
            s1 += (bigEndian ? be32(p + i + 4) : le32(p + i + 4)) + s0;
        }
    }
};

struct Header {
    bool valid = false;
    bool bigEndian = false;
    std::uint32_t pageSize = 0, salt1 = 0, salt2 = 0;
    Sum sum;
};

Header readHeader(const unsigned char* h) {
    Header out;
    const std::uint32_t magic = be32(h);
    out.pageSize = be32(h + 8);
    out.salt1 = be32(h + 16);
    out.salt2 = be32(h + 20);
    if ((magic & ~1u) != kMagic || be32(h + 4) != kFormat) return out;
    if (out.pageSize < 512 || out.pageSize > 65536 || (out.pageSize & (out.pageSize - 1)) != 0)
        return out;
    out.bigEndian = (magic & 1) != 0;
    out.sum.add(h, 24, out.bigEndian);
    out.valid = out.sum.s0 == be32(h + 24) && out.sum.s1 == be32(h + 28);
    return out;
}

#ifndef _WIN32
bool readAt(int fd, unsigned char* buf, std::size_t n, off_t at) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, buf + got, n - got, at + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

std::optional<LogMark> readMark(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    unsigned char b[kMarkBytes];
    const bool ok = readAt(fd, b, sizeof b, 0) && std::memcmp(b, kMarkMagic, 4) == 0;
    ::close(fd);
    if (!ok) return std::nullopt;
    return LogMark{be32(b + 4), be32(b + 8), be32(b + 12), be32(b + 16), be32(b + 20)};
}

std::string frameWord(std::uint32_t n) {
    return n == 1 ? "1 frame" : std::to_string(n) + " frames";
}
#endif

}  // namespace

fs::path markPath(const fs::path& database) {
    return database.string() + ".wal-mark";
}

LogCheck checkLog(const fs::path& database) {
    LogCheck out;
#ifndef _WIN32
    const fs::path wal = database.string() + "-wal";
    const int fd = ::open(wal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return out;
    struct stat st {};
    unsigned char h[kHeaderBytes];
    if (::fstat(fd, &st) != 0 || std::size_t(st.st_size) < kHeaderBytes ||
        !readAt(fd, h, sizeof h, 0)) {
        ::close(fd);
        return out;
    }
    const std::optional<LogMark> mark = readMark(markPath(database));
    const Header header = readHeader(h);
    if (!header.valid) {
        ::close(fd);
        // SQLite reads nothing of a log whose header is damaged: the frames behind it are lost.
        if (mark && mark->frames > 0 && std::size_t(st.st_size) > kHeaderBytes) {
            out.finding = LogFinding::NotOurs;
            out.why = "its header is damaged, so the " + frameWord(mark->frames) +
                      " the game confirmed cannot be read";
        }
        return out;
    }

    // The frames SQLite would take: up to the first that does not check out.
    const std::size_t frameBytes = kFrameHeaderBytes + header.pageSize;
    std::vector<unsigned char> frame(frameBytes);
    Sum sum = header.sum;
    std::uint32_t valid = 0, commits = 0;
    std::optional<Sum> atMark;
    for (std::uint32_t i = 1;; ++i) {
        const off_t at = static_cast<off_t>(kHeaderBytes + (i - 1) * frameBytes);
        if (std::size_t(st.st_size) < std::size_t(at) + frameBytes ||
            !readAt(fd, frame.data(), frameBytes, at))
            break;
        const unsigned char* f = frame.data();
        if (be32(f) == 0 || be32(f + 8) != header.salt1 || be32(f + 12) != header.salt2) break;
        Sum next = sum;
        next.add(f, 8, header.bigEndian);
        next.add(f + kFrameHeaderBytes, header.pageSize, header.bigEndian);
        if (next.s0 != be32(f + 16) || next.s1 != be32(f + 20)) break;
        sum = next;
        valid = i;
        if (be32(f + 4) != 0) ++commits;
        if (mark && i == mark->frames) atMark = sum;
    }
    ::close(fd);
    if (!mark) {
        // A save from before the mark, or the first commit of a new one.
        if (commits > 0) out.finding = LogFinding::Ours;
        return out;
    }
    if (header.salt1 == mark->salt1 && header.salt2 == mark->salt2) {
        if (mark->frames == 0) {
            if (commits == 0) return out;
            out.finding = LogFinding::NotOurs;
            out.why = "it was folded into the database already (a copy of an older moment)";
        } else if (atMark && atMark->s0 == mark->check1 && atMark->s1 == mark->check2) {
            out.finding = LogFinding::Ours;
        } else {
            out.finding = LogFinding::NotOurs;
            out.why = "it holds " + frameWord(valid) +
                      " that check out, not the last commit the game confirmed (frame " +
                      std::to_string(mark->frames) + "): damaged, or a copy of an older moment";
        }
        return out;
    }
    if (commits == 0) return out;  // nothing SQLite would apply
    if (commits == 1) {
        out.finding = LogFinding::Unconfirmed;
        out.why = "it is not the marked log and holds one commit, which the game never confirmed";
        return out;
    }
    out.finding = LogFinding::NotOurs;
    out.why = "its salts are not the marked ones (a log of another save or of an older moment)";
#else
    (void)database;
#endif
    return out;
}

WalMark::WalMark(fs::path database)
    : database_(std::move(database)),
      wal_(database_.string() + "-wal"),
      mark_(markPath(database_)) {
#ifndef _WIN32
    last_ = readMark(mark_);
#endif
}

WalMark::~WalMark() {
#ifndef _WIN32
    if (fd_ >= 0) ::close(fd_);
#endif
}

std::string WalMark::committed(int frames) {
#ifndef _WIN32
    if (frames <= 0) return {};
    std::lock_guard lock(mutex_);
    const int fd = ::open(wal_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return "cannot open " + wal_.filename().string() + ": " + std::strerror(errno);
    unsigned char h[kHeaderBytes];
    unsigned char f[kFrameHeaderBytes];
    Header header;
    bool ok = readAt(fd, h, sizeof h, 0);
    if (ok) header = readHeader(h);
    ok = ok && header.valid &&
         readAt(fd, f, sizeof f,
                static_cast<off_t>(kHeaderBytes + std::size_t(frames - 1) *
                                                      (kFrameHeaderBytes + header.pageSize)));
    ::close(fd);
    if (!ok)
        return "cannot read frame " + std::to_string(frames) + " of " + wal_.filename().string();
    // A report from the other connection that the log has started over since: nothing to mark.
    if (be32(f + 8) != header.salt1 || be32(f + 12) != header.salt2) return {};
    if (last_ && last_->salt1 == header.salt1 && last_->salt2 == header.salt2 &&
        last_->frames >= std::uint32_t(frames))
        return {};
    return write({header.salt1, header.salt2, std::uint32_t(frames), be32(f + 16), be32(f + 20)});
#else
    (void)frames;
    return {};
#endif
}

void WalMark::beforeFold() {
#ifndef _WIN32
    std::lock_guard lock(mutex_);
    const int fd = ::open(wal_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    unsigned char h[kHeaderBytes];
    const bool ok = readAt(fd, h, sizeof h, 0);
    ::close(fd);
    if (!ok) return;
    const Header header = readHeader(h);
    if (!header.valid) return;
    folding_ = LogMark{header.salt1, header.salt2, 0, 0, 0};
#endif
}

std::string WalMark::folded() {
    std::lock_guard lock(mutex_);
    // The log's salts as read before the fold, else the last marked (the log was empty).
    const std::optional<LogMark> fold =
        folding_ ? folding_ : (last_ ? LogMark{last_->salt1, last_->salt2, 0, 0, 0} : last_);
    folding_.reset();
    if (!fold) return {};  // no log was ever marked
    if (last_ && last_->frames == 0 && last_->salt1 == fold->salt1 && last_->salt2 == fold->salt2)
        return {};  // marked so already
    return write(*fold);
}

std::string WalMark::write(const LogMark& m) {
#ifndef _WIN32
    bool made = false;
    if (fd_ < 0) {
        fd_ = ::open(mark_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0) {
            // A link at the mark's name is taken away, never written through.
            if (errno == ELOOP) ::unlink(mark_.c_str());
            fd_ = ::open(mark_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            made = fd_ >= 0;
        }
        if (fd_ < 0)
            return "cannot open " + mark_.filename().string() + ": " + std::strerror(errno);
    }
    unsigned char b[kMarkBytes];
    std::memcpy(b, kMarkMagic, 4);
    putBe32(b + 4, m.salt1);
    putBe32(b + 8, m.salt2);
    putBe32(b + 12, m.frames);
    putBe32(b + 16, m.check1);
    putBe32(b + 20, m.check2);
    if (::pwrite(fd_, b, sizeof b, 0) != static_cast<ssize_t>(sizeof b))
        return "cannot write " + mark_.filename().string() + ": " + std::strerror(errno);
    // Each commit's mark is as durable as the commit (the log is synced at checkpoints, not at
    // commits); a new log's first mark and a fold are synced at once.
    const bool newLog = !last_ || last_->salt1 != m.salt1 || last_->salt2 != m.salt2;
    if (made || newLog || m.frames == 0) ::fdatasync(fd_);
    if (made) savesql::syncFolder(mark_.parent_path());
    last_ = m;
#else
    (void)m;
#endif
    return {};
}

}  // namespace engine::savedb
