/*
 * Finds, reads and writes files by paths whose letter case may differ from the disk's. Lookups go
 * through walk, which takes a path as spelled where it exists and otherwise matches it one
 * component at a time; resolve first refuses names that climb out of the asset tree. Reads open
 * through openRegular, which leaves the reason for a failure in a per-thread variable, and text is
 * then decoded by its leading mark. Saves write a temporary file beside the target, sync it and
 * rename it into place, so the target's name holds either the old bytes or all of the new.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

#include "platform/strings.h"

namespace files {

namespace {

// One use only: saveBytes clears it as it reads it, so a single save fails and the next goes
// through.
std::atomic<bool> gFailBeforeRename{false};
// Called at two points of a save, once the temporary is complete and once it has been renamed;
// empty means no call.
std::function<void(SaveStep, const std::string&)> gSaveStepHook;
// One per thread, so a failed read on the worker does not overwrite what the main thread is about
// to ask for. openRegular resets it at the start of each read.
thread_local ReadError gLastReadError = ReadError::None;
// Read by the decoding worker's loads too.
std::mutex gAssetRootLock;
// Either empty, which turns the tree check off, or ending in a slash, so that a plain prefix
// comparison cannot match a sibling such as "x/assets2".
std::string gAssetRoot;

// ENOENT can still come up after a successful lookup, when the file goes away before it is opened.
ReadError errorKind(int err) {
    return (err == EACCES || err == EPERM) ? ReadError::NoPermission
           : err == ENOENT                 ? ReadError::Missing
                                           : ReadError::Other;
}

void reportRead(const std::string& path, const char* reason) {
    std::fprintf(stderr, "Error reading from stream: %s: %s\n", path.c_str(), reason);
    std::fflush(stderr);
}

void reportWrite(const std::string& path, const char* reason) {
    std::fprintf(stderr, "Error writing to stream: %s: %s\n", path.c_str(), reason);
    std::fflush(stderr);
}

// stat follows links, so a link whose target is gone counts as absent.
bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool isDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Empty parts are dropped: "/a//b/" gives "a" and "b". The leading slash is lost too, so callers
// start from "/" themselves when the path had one.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        // At the last part this becomes size + 1, which ends the loop.
        start = end + 1;
    }
    return parts;
}

std::string join(const std::string& base, const std::string& name) {
    // No slash is put before a first component, or a relative path would turn into an absolute
    // one.
    if (base.empty()) return name;
    if (base.back() == '/') return base + name;
    return base + "/" + name;
}

// The entry of `dir` that equals `name` without regard to case. Several spellings may
// exist on a case-sensitive disk: the lexicographically first wins, so the choice never
// depends on directory order.
std::optional<std::string> findNoCase(const std::string& dir, const std::string& name) {
    // An empty folder name stands for the current folder, as walk begins a relative path with "".
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> best;
    while (dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        if (!str::equalsNoCase(entry, name)) continue;
        if (!best || entry < *best) best = entry;
    }
    ::closedir(d);
    return best;
}

// Walks `path` component by component. For reads a missing component ends the walk with
// nothing; for writes the rest keeps the given spelling.
std::optional<std::string> walk(const std::string& path, bool forWrite) {
    // A write gets an empty string here rather than nothing: resolveForWrite dereferences the
    // result unchecked and relies on this.
    if (path.empty()) return forWrite ? std::optional<std::string>("") : std::nullopt;
    // The exact spelling wins outright, and no folder has to be listed.
    if (exists(path)) return path;
    const std::vector<std::string> parts = splitPath(path);
    std::string current = path[0] == '/' ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const std::string exact = join(current, part);
        // The dot names are kept as they are, never matched against folder entries.
        if (part == "." || part == ".." || exists(exact)) {
            current = exact;
            continue;
        }
        if (auto found = findNoCase(current, part)) {
            current = join(current, *found);
            continue;
        }
        if (!forWrite) return std::nullopt;
        // Below a missing folder there is nothing to match, so the rest is appended as given. With
        // only "save" on disk, "Save/New/a.txt" becomes "save/New/a.txt".
        for (size_t k = i; k < parts.size(); ++k) current = join(current, parts[k]);
        return current;
    }
    if (current.empty()) return forWrite ? std::optional<std::string>(path) : std::nullopt;
    return current;
}

// Strict check: besides stray and missing continuation bytes it refuses overlong forms, surrogates
// and values above 0x10FFFF.
bool isValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // The least code point that needs this length. C0 80 decodes to 0, below the 0x80 of a
        // two-byte form, and is refused as overlong.
        uint32_t minimum;
        if ((b0 & 0xE0) == 0xC0) {
            len = 2, cp = b0 & 0x1F, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3, cp = b0 & 0x0F, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4, cp = b0 & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // Tested before the continuation bytes are read, so a sequence cut off at the end never
        // reads past the string.
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Turns UTF-16 bytes from `start` (just past the mark) into UTF-8. Half a unit left over at the
// end is dropped, and a surrogate without its partner becomes U+FFFD.
std::string decodeUtf16(const std::string& bytes, size_t start, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unitAt = [&](size_t pos) -> char32_t {
        // Taken as unsigned, or bytes from 0x80 up would be sign-extended and spoil the unit.
        const auto a = static_cast<unsigned char>(bytes[pos]);
        const auto b = static_cast<unsigned char>(bytes[pos + 1]);
        return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
    };
    size_t pos = start;
    while (pos + 1 < bytes.size()) {
        char32_t unit = unitAt(pos);
        pos += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (pos + 1 < bytes.size()) {
                // Only peeked at: `pos` moves on only if this is a low surrogate, otherwise the
                // unit is decoded in its own right on the next turn.
                const char32_t low = unitAt(pos);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    pos += 2;
                    // Ten bits from each half: D801 DC37 gives 0x10000 + (1 << 10) + 0x37 =
                    // 0x10437.
                    out += str::fromCodePoint(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            unit = 0xFFFD;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            unit = 0xFFFD;
        }
        out += str::fromCodePoint(unit);
    }
    return out;
}

// write may take fewer bytes than it is offered, so the loop goes on from where it stopped. On
// failure errno is still that of the failed write, which saveBytes reports.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

namespace {

// A path below the asset tree whose rest, a name from the tree's files, leads out of it.
bool leavesAssetTree(const std::string& path) {
    std::lock_guard<std::mutex> guard(gAssetRootLock);
    // Paths not under the root pass unchecked; for those below it only the part after the root is
    // judged. With root "x/assets/", "x/assets/../a" leaves "../a", which leads out.
    if (gAssetRoot.empty() || path.compare(0, gAssetRoot.size(), gAssetRoot) != 0) return false;
    return !insideTree(std::string_view(path).substr(gAssetRoot.size()));
}

}  // namespace

void setAssetRoot(const std::string& root) {
    std::lock_guard<std::mutex> guard(gAssetRootLock);
    gAssetRoot = root;
    // "x/assets" and "x/assets/" begin the same paths.
    if (!gAssetRoot.empty() && gAssetRoot.back() != '/') gAssetRoot += '/';
}

std::string assetRoot() {
    // The copy is made while the lock is held, so the caller's string does not change with a later
    // setAssetRoot.
    std::lock_guard<std::mutex> guard(gAssetRootLock);
    return gAssetRoot;
}

// A name leading out of the tree and a missing file both give nothing; openRegular makes the tree
// check itself beforehand to tell them apart.
std::optional<std::string> resolve(const std::string& path) {
    if (leavesAssetTree(path)) return std::nullopt;
    return walk(path, false);
}

std::string resolveForWrite(const std::string& path) { return *walk(path, true); }

ReadError lastReadError() { return gLastReadError; }

// Judges the text alone, without touching the disk. An empty name is the tree's root and counts as
// inside.
bool insideTree(std::string_view name) {
    if (name.empty()) return true;
    if (name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // "C:..."
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        // Any ".." component is refused, even in "a/../b", which would end up inside; a name like
        // "a..b" passes, since whole components are compared.
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {

// The file at `path` opened for reading, when it is a regular file within maxBytes (when not
// 0): its descriptor and where it resolved, or -1 with the failure noted (and reported).
int openRegular(const std::string& path, size_t maxBytes, bool report, std::string& real, struct stat& st) {
    auto complain = [report](const std::string& what, const char* reason) {
        if (report) reportRead(what, reason);
    };
    gLastReadError = ReadError::None;
    if (leavesAssetTree(path)) {
        gLastReadError = ReadError::OutsideTree;
        complain(path, "the name leads outside the game's folders");
        return -1;
    }
    const auto found = resolve(path);
    if (!found) {
        gLastReadError = ReadError::Missing;
        complain(path, "no such file");
        return -1;
    }
    real = *found;
    // Non-blocking, so that opening a FIFO never waits for a writer.
    const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        gLastReadError = errorKind(errno);
        complain(real, std::strerror(errno));
        return -1;
    }
    // Asked of the open descriptor, not the path, so the file checked is the one that will be read
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        gLastReadError = ReadError::NotRegular;
        complain(real, "not a regular file");
        return -1;
    }
    // A file of exactly maxBytes is accepted.
    if (maxBytes > 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        gLastReadError = ReadError::TooLarge;
        complain(real, "too large");
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<std::string> loadBytes(const std::string& path, size_t maxBytes, bool report) {
    auto complain = [report](const std::string& what, const char* reason) {
        if (report) reportRead(what, reason);
    };
    std::string where;
    struct stat st {};
    const int fd = openRegular(path, maxBytes, report, where, st);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    // The size is only a hint for the buffer. Reading goes on until read returns 0, so a file that
    // reports size 0 yet has content, as under /proc, is read whole.
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, since close may change errno.
            const int err = errno;
            ::close(fd);
            gLastReadError = errorKind(err);
            complain(where, std::strerror(err));
            return std::nullopt;
        }
        bytes.append(buf, static_cast<size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (maxBytes > 0 && bytes.size() > maxBytes) {
            ::close(fd);
            gLastReadError = ReadError::TooLarge;
            complain(where, "too large");
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

MappedBytes::~MappedBytes() {
    // Only bytes that came from mmap go back to munmap.
    if (mapped_) ::munmap(const_cast<char*>(data_), size_);
}

std::shared_ptr<const MappedBytes> mapBytes(const std::string& path, size_t maxBytes, bool report) {
    std::string where;
    struct stat st {};
    const int fd = openRegular(path, maxBytes, report, where, st);
    if (fd < 0) return nullptr;
    const size_t size = static_cast<size_t>(st.st_size);
    // mmap refuses a length of 0, so an empty file goes straight to the fallback. The mapping
    // outlives the descriptor, which can be closed at once.
    void* at = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (at != MAP_FAILED) return std::shared_ptr<const MappedBytes>(new MappedBytes(static_cast<const char*>(at), size));
    // An empty file, or one that cannot be mapped: its bytes are read as ever.
    auto bytes = loadBytes(path, maxBytes, report);
    if (!bytes) return nullptr;
    return std::shared_ptr<const MappedBytes>(new MappedBytes(std::move(*bytes)));
}

// The leading mark picks the encoding: FE FF or FF FE for UTF-16, EF BB BF for UTF-8. The mark
// itself is not part of the result.
std::string decodeText(std::string bytes) {
    const std::string& b = bytes;
    auto at = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) return decodeUtf16(b, 2, true);
    if (b.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) return decodeUtf16(b, 2, false);
    if (b.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        std::string text = b.substr(3);
        if (isValidUtf8(text)) return text;
        // Ill-formed text after a UTF-8 mark is rebuilt by way of code points instead of being
        // refused.
        return str::fromCodePoints(str::toCodePoints(text));
    }
    // One byte per character (Latin-1); plain ASCII is already UTF-8.
    bool ascii = true;
    // UTF-8 without its mark is therefore taken for Latin-1: the bytes C3 A9 come out as two
    // characters, U+00C3 and U+00A9.
    for (unsigned char c : b) {
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) return bytes;
    std::string out;
    // Bytes from 0x80 up take two bytes each in UTF-8; a quarter more is a guess at how many there
    // are.
    out.reserve(b.size() + b.size() / 4);
    for (unsigned char c : b) out += str::fromCodePoint(c);
    return out;
}

std::optional<std::string> loadText(const std::string& path, size_t maxBytes) {
    auto bytes = loadBytes(path, maxBytes);
    // Nothing means the read failed; an empty file gives an empty string.
    if (!bytes) return std::nullopt;
    return decodeText(std::move(*bytes));
}

// Picks the smaller form that holds the text: one byte a character if no code point is above 255,
// else little-endian UTF-16 with its mark. One wide character switches the whole text.
std::string encodeText(const std::string& text) {
    const std::u32string cps = str::toCodePoints(text);
    bool narrow = true;
    for (char32_t c : cps) {
        if (c > 255) {
            narrow = false;
            break;
        }
    }
    std::string bytes;
    if (narrow) {
        bytes.reserve(cps.size());
        for (char32_t c : cps) bytes += static_cast<char>(static_cast<unsigned char>(c));
    } else {
        bytes.reserve(2 + cps.size() * 2);
        bytes += '\xFF';
        bytes += '\xFE';
        auto unit = [&](uint32_t u) {
            bytes += static_cast<char>(u & 0xFF);
            bytes += static_cast<char>((u >> 8) & 0xFF);
        };
        for (char32_t c : cps) {
            if (c >= 0x10000) {
                // The reverse of decodeUtf16's pairing: U+1F600 leaves v = 0xF600, giving D83D and
                // DE00, written as 3D D8 00 DE.
                const uint32_t v = c - 0x10000;
                unit(0xD800 + (v >> 10));
                unit(0xDC00 + (v & 0x3FF));
            } else {
                unit(c);
            }
        }
    }
    return bytes;
}

bool saveText(const std::string& text, const std::string& path) { return saveBytes(encodeText(text), path); }

bool saveBytes(const std::string& bytes, const std::string& path) {
    if (path.empty()) {
        reportWrite(path, "empty file name");
        return false;
    }
    const std::string target = resolveForWrite(path);
    if (isDir(target)) {
        reportWrite(target, "is a folder");
        return false;
    }
    std::string dir = extractDir(target);
    if (dir.empty()) dir = ".";
    // In the target's own folder, because rename cannot cross file systems. "saves/a.dat" gives
    // "saves/.a.dat.tmp-XXXXXX"; removeStaleTemporaries recognises this pattern, so the two must
    // change together.
    std::string temp = join(dir, "." + stripDir(target) + ".tmp-XXXXXX");
    // mkstemp writes the chosen characters into the string itself, so `temp` holds the real name
    // from here on.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        reportWrite(target, std::strerror(errno));
        return false;
    }
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat st {};
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is set to 0 and put straight back. A mask
        // of 022 gives a new file 0644, where mkstemp alone would leave it 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    // Synced before the rename, or a crash could leave the new name on a file whose data never
    // reached the disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErr = errno;
    // close can be the first to report a delayed write error, so its failure fails the save too.
    if (::close(fd) != 0 && ok) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        reportWrite(target, std::strerror(writeErr ? writeErr : EIO));
        return false;
    }
    // At this point the target still has its old content and the complete new bytes are in the
    // temporary.
    if (gSaveStepHook) gSaveStepHook(SaveStep::TemporaryWritten, target);
    if (gFailBeforeRename.exchange(false)) {
        ::unlink(temp.c_str());
        reportWrite(target, "save interrupted before the rename");
        return false;
    }
    // Replaces the target in one step: a reader opening it finds the old file or the whole new
    // one.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        reportWrite(target, std::strerror(err));
        return false;
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (gSaveStepHook) gSaveStepHook(SaveStep::Renamed, target);
    return true;
}

int removeStaleTemporaries(const std::string& dir, int minAgeSeconds) {
    const auto real = resolve(dir);
    if (!real) return 0;
    DIR* d = ::opendir(real->c_str());
    if (!d) return 0;
    // Names are gathered first and removed after the folder is closed, so that deleting does not
    // disturb the listing.
    std::vector<std::string> stale;
    const time_t now = ::time(nullptr);
    while (dirent* e = ::readdir(d)) {
        // The name saveBytes gives its temporaries: "." + target + ".tmp-" + six characters.
        const std::string name = e->d_name;
        const size_t mark = name.rfind(".tmp-");
        // The 11 is ".tmp-" (5) plus six characters, and a mark below 2 would leave no target
        // name. For ".a.dat.tmp-k3Xq9Z" the mark is at 6 and the length 17.
        if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2 ||
            name.size() != mark + 11)
            continue;
        const std::string full = join(*real, name);
        struct stat st {};
        // lstat does not follow links, so a link with such a name is not a regular file here and
        // stays.
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Young files may belong to a save still under way.
        if (now - st.st_mtime < minAgeSeconds) continue;
        stale.push_back(full);
    }
    ::closedir(d);
    int removed = 0;
    for (const auto& f : stale)
        if (::unlink(f.c_str()) == 0) ++removed;
    return removed;
}

int fileType(const std::string& path) {
    const auto real = resolve(path);
    if (!real) return FILETYPE_NONE;
    struct stat st {};
    if (::stat(real->c_str(), &st) != 0) return FILETYPE_NONE;
    // Whatever exists and is not a folder counts as a file, devices and pipes included.
    return S_ISDIR(st.st_mode) ? FILETYPE_DIR : FILETYPE_FILE;
}

bool createDir(const std::string& path, bool recurse) {
    if (path.empty()) return false;
    const std::string target = resolveForWrite(path);
    if (isDir(target)) return true;
    std::vector<std::string> steps;
    if (recurse) {
        // Lists each ancestor in turn, outermost first: "a/b/c" gives "a", "a/b", "a/b/c".
        std::string current = target[0] == '/' ? "/" : "";
        for (const std::string& part : splitPath(target)) {
            current = join(current, part);
            steps.push_back(current);
        }
    } else {
        steps.push_back(target);
    }
    for (const std::string& step : steps) {
        if (isDir(step)) continue;
        // Something else may create the folder between the check and mkdir; that counts as success
        // if it is a folder. On a real failure the folders already made stay.
        if (::mkdir(step.c_str(), 0777) != 0 && !(errno == EEXIST && isDir(step))) {
            std::fprintf(stderr, "Cannot create folder %s: %s\n", step.c_str(), std::strerror(errno));
            std::fflush(stderr);
            return false;
        }
    }
    return true;
}

bool deleteFile(const std::string& path) {
    const auto real = resolve(path);
    // isDir follows links, so a link to a folder is refused as well.
    if (!real || isDir(*real)) return false;
    return ::unlink(real->c_str()) == 0;
}

// Works on the text alone: links are not followed, letter case is not matched and nothing need
// exist. "/a/./b/../c" gives "/a/c".
std::string realPath(const std::string& path) {
    const std::string full = (!path.empty() && path[0] == '/') ? path : join(currentDir(), path);
    std::vector<std::string> kept;
    for (const std::string& part : splitPath(full)) {
        if (part == ".") continue;
        if (part == "..") {
            // ".." at the root stays at the root.
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    std::string out;
    for (const std::string& part : kept) out += "/" + part;
    return out.empty() ? "/" : out;
}

std::string currentDir() {
    std::vector<char> buf(4096);
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        // ERANGE means the buffer was too short, so it is doubled and tried again; any other
        // failure falls back to ".".
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

std::string extractDir(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    // "/a" lies in "/", not in an empty name, which would mean the current folder.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string stripDir(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extractExt(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension. "a.tar.gz" gives
    // "gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot + 1);
}

std::string stripExt(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // The same test as extractExt, so the two agree on where a name splits: "a.tar.gz" gives
    // "a.tar".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string appDir() {
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return currentDir();
    // readlink does not terminate what it writes, so the length is passed on explicitly.
    return extractDir(std::string(buf.data(), static_cast<size_t>(n)));
}

void failNextSaveBeforeRename() { gFailBeforeRename = true; }

// An empty function removes the hook.
void setSaveStepHook(std::function<void(SaveStep, const std::string&)> hook) { gSaveStepHook = std::move(hook); }

}  // namespace files
