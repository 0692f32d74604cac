#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/detail/mapped_code.h"
#include "platform/system.h"

namespace {

class SystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetClockSource(nullptr);
        SetNotifyHandler(nullptr);
        SeedRnd(1);
    }
    void TearDown() override {
        SetClockSource(nullptr);
        SetNotifyHandler(nullptr);
    }
};

TEST_F(SystemTest, ClockSourceReplacesAndRestoresRealClock) {
    const int32_t a = Millisecs();
    EXPECT_GE(a, 0);
    int32_t fake = INT32_MAX;
    SetClockSource([&] { return fake; });
    EXPECT_EQ(Millisecs(), INT32_MAX);
    fake = INT32_MIN;  // a wrapped count passes through untouched
    EXPECT_EQ(Millisecs(), INT32_MIN);
    SetClockSource(nullptr);
    const int32_t b = Millisecs();
    EXPECT_GE(b, a);
    EXPECT_LT(b - a, 60000);
}

TEST_F(SystemTest, SameSeedSameSequence) {
    SeedRnd(77);
    EXPECT_EQ(RndSeed(), 77);
    std::vector<double> first;
    for (int i = 0; i < 50; ++i) first.push_back(Rand(0, 1000) + Rnd());
    SeedRnd(77);
    std::vector<double> second;
    for (int i = 0; i < 50; ++i) second.push_back(Rand(0, 1000) + Rnd());
    EXPECT_EQ(first, second);
    SeedRnd(78);
    std::vector<double> other;
    for (int i = 0; i < 50; ++i) other.push_back(Rand(0, 1000) + Rnd());
    EXPECT_NE(first, other);
}

TEST_F(SystemTest, RangesAreInclusiveOrHalfOpen) {
    struct Range {
        int32_t lo;
        int32_t hi;
    };
    const Range ranges[] = {{1, 6}, {6, 1}, {-3, -3}, {INT32_MIN, INT32_MAX}, {-1, 1}};
    for (const Range& r : ranges) {
        const int32_t lo = std::min(r.lo, r.hi);
        const int32_t hi = std::max(r.lo, r.hi);
        std::set<int32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = Rand(r.lo, r.hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        if (static_cast<int64_t>(hi) - lo < 10) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1)) << lo << ".." << hi;
        }
    }
    double low = 1.0;
    double high = 0.0;
    for (int i = 0; i < 5000; ++i) {
        const double v = Rnd(2.0, 3.0);
        ASSERT_GE(v, 2.0);
        ASSERT_LT(v, 3.0);
        low = std::min(low, v - 2.0);
        high = std::max(high, v - 2.0);
    }
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
    const double d = Rnd();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
}

TEST_F(SystemTest, NotifyGoesToHandlerElseStandardError) {
    std::vector<std::string> seen;
    SetNotifyHandler([&](const std::string& text) { seen.push_back(text); });
    Notify(" >> BLAD! << : x", true);
    Notify("second");
    EXPECT_EQ(seen, (std::vector<std::string>{" >> BLAD! << : x", "second"}));

    SetNotifyHandler(nullptr);
    testing::internal::CaptureStderr();
    Notify("headless notice");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Notify: headless notice\n");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SystemTest, PrintWritesOneLine) {
    testing::internal::CaptureStdout();
    Print("Napotkano problem : x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Napotkano problem : x\n");
}

// A file mapped privately, as code or as read-only data: its pages, all touched, count as
// resident until let go.
struct MappedFile {
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (map && map != MAP_FAILED) munmap(map, pattern.size());
        if (fileFd >= 0) close(fileFd);
        if (*path) unlink(path);
    }
    bool mapAsCode(const char* name, size_t pages, bool patchFirstPage) {
        return mapAs(name, pages, patchFirstPage, PROT_READ | PROT_EXEC);
    }
    // In the working folder, not /tmp, which may refuse to map code. Mapped writable first,
    // for a test that patches it, then given its protection.
    bool mapAs(const char* name, size_t pages, bool patchFirstPage, int prot) {
        page = size_t(sysconf(_SC_PAGESIZE));
        std::snprintf(path, sizeof path, "%s-%d.bin", name, int(getpid()));
        fileFd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0600);
        if (fileFd < 0) return false;
        pattern.resize(pages * page);
        for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = char(i * 7 + i / page);
        if (write(fileFd, pattern.data(), pattern.size()) != ssize_t(pattern.size())) return false;
        map = mmap(nullptr, pattern.size(), PROT_READ | PROT_WRITE, MAP_PRIVATE, fileFd, 0);
        if (map == MAP_FAILED) return false;
        if (patchFirstPage) static_cast<char*>(map)[10] = 'Z';
        return mprotect(map, pattern.size(), prot) == 0;
    }
    long touch(size_t bytes) const {
        long sum = 0;
        // Volatile: an optimised build would otherwise drop reads whose sum nobody uses.
        const volatile char* bytesAt = static_cast<const volatile char*>(map);
        for (size_t i = 0; i < std::min(bytes, pattern.size()); i += page) sum += bytesAt[i];
        return sum;
    }
    long touchAll() const { return touch(pattern.size()); }
    // The mapping's resident kilobytes, from the kernel's own account.
    long residentKiB() const {
        FILE* f = std::fopen("/proc/self/smaps", "r");
        if (!f) return -1;
        char line[512];
        bool ours = false;
        long kib = -1;
        while (std::fgets(line, sizeof line, f)) {
            unsigned long lo = 0, hi = 0;
            char perms[8] = "";
            if (std::sscanf(line, "%lx-%lx %7s", &lo, &hi, perms) == 3)  // a mapping's first line
                ours = lo == reinterpret_cast<unsigned long>(map);
            else if (ours && !std::strncmp(line, "Rss:", 4)) kib = std::atol(line + 4);
        }
        std::fclose(f);
        return kib;
    }
    long allKiB() const { return long(pattern.size() / 1024); }
    size_t page = 4096;
    char path[96] = "";
    std::string pattern;
    int fileFd = -1;
    void* map = nullptr;
};

class MappedCodeTest : public ::testing::Test, public MappedFile {};

TEST_F(MappedCodeTest, CodeLetGoLeavesNothingResidentAndReadsTheSameAgain) {
    if (!mapAsCode("zerkon-mapped-code", 16, false)) GTEST_SKIP() << "this folder cannot hold mapped code";
    touchAll();
    ASSERT_EQ(residentKiB(), allKiB());
    EXPECT_GE(sys_detail::ReleaseMappedCode(path), pattern.size());
    EXPECT_EQ(residentKiB(), 0);
    EXPECT_EQ(std::memcmp(map, pattern.data(), pattern.size()), 0);
    // Only the named library's code goes.
    touchAll();
    EXPECT_EQ(sys_detail::ReleaseMappedCode("/no-such-library-is-mapped"), 0u);
    EXPECT_EQ(residentKiB(), allKiB());
}

TEST_F(MappedCodeTest, PatchedCodeIsKept) {
    if (!mapAsCode("zerkon-mapped-code", 16, true)) GTEST_SKIP() << "this folder cannot hold mapped code";
    touchAll();
    EXPECT_EQ(sys_detail::ReleaseMappedCode(path), 0u);
    EXPECT_EQ(static_cast<const char*>(map)[10], 'Z');
    EXPECT_EQ(residentKiB(), allKiB());
}

// Every file the process only reads, as code or as data, goes; a page of its own (patched)
// keeps its mapping, as does a writable one, and only files under the path given go.
TEST(MappedFiles, OnlyFilesTheProcessOnlyReadsGo) {
    struct Case {
        const char* what;
        int prot;
        bool patched;
        bool goes;
    };
    const Case cases[] = {
        {"code", PROT_READ | PROT_EXEC, false, true},
        {"read-only data", PROT_READ, false, true},
        {"patched code", PROT_READ | PROT_EXEC, true, false},
        {"patched data", PROT_READ, true, false},
        {"writable", PROT_READ | PROT_WRITE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MappedFile file;
        if (!file.mapAs("zerkon-mapped-file", 16, c.patched, c.prot)) GTEST_SKIP() << "this folder cannot map files";
        file.touchAll();
        ASSERT_EQ(file.residentKiB(), file.allKiB());
        EXPECT_EQ(sys_detail::ReleaseMappedFiles("/no-such-folder/"), 0u);
        EXPECT_EQ(file.residentKiB(), file.allKiB());
        EXPECT_EQ(sys_detail::ReleaseMappedFiles(file.path) >= file.pattern.size(), c.goes);
        EXPECT_EQ(file.residentKiB(), c.goes ? 0 : file.allKiB());
        EXPECT_EQ(static_cast<const char*>(file.map)[10], c.patched ? 'Z' : file.pattern[10]);
        EXPECT_EQ(std::memcmp(static_cast<const char*>(file.map) + file.page, file.pattern.data() + file.page,
                              file.pattern.size() - file.page),
                  0);
    }
}

// At a place the other files go with the compiler's code; their pages still in use coming
// back after (as much as went) is no burst of compiles, and lets the compiler's few pages be.
// A burst's end takes only the compiler's code: the others' would come back at once.
TEST(MappedFiles, OtherFilesComingBackAreNoCompile) {
    MappedFile compiler, other;
    if (!compiler.mapAsCode("libLLVM-zerkon-test", 2048, false) ||
        !other.mapAs("zerkon-other-file", 2048, false, PROT_READ))
        GTEST_SKIP() << "this folder cannot map files";
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) TimingFramePresented();
    };
    frames(60);
    other.touchAll();
    frames(60);
    ReleaseFreeMemory();
    ASSERT_EQ(other.residentKiB(), 0);
    frames(10);
    other.touchAll();  // 8 MiB of it used again
    compiler.touch(1u << 20);  // a compile or two
    const long some = compiler.residentKiB();
    ASSERT_GT(some, 0);
    frames(120);
    EXPECT_EQ(other.residentKiB(), other.allKiB());
    EXPECT_EQ(compiler.residentKiB(), some);
    compiler.touchAll();  // a burst
    frames(30);
    EXPECT_EQ(compiler.residentKiB(), 0);
    EXPECT_EQ(other.residentKiB(), other.allKiB());
}

// The renderer's compiler, mapped again by a burst of compiles, goes a sixth of a second of
// frames after the mapped files have grown by a few MiB and stopped growing; while they still
// grow it stays (for a second at most), and a little growth leaves it be.
TEST_F(MappedCodeTest, CompilerCodeGoesOnceTheCompilesThatMappedItStop) {
    if (!mapAsCode("libLLVM-zerkon-test", 4096, false)) GTEST_SKIP() << "this folder cannot hold mapped code";
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) TimingFramePresented();
    };
    frames(60);  // looks before: mapped, but nothing of it resident
    touchAll();
    frames(20);
    EXPECT_EQ(residentKiB(), 0);
    EXPECT_EQ(touchAll(), touchAll());  // still the file's code
    frames(20);
    EXPECT_EQ(residentKiB(), 0);
    // Compiles frame after frame, 2 MiB more between looks (the kernel may map as much around
    // one page read): past 4 MiB for four looks.
    size_t mapped = 0;
    for (int look = 0; look < 5; ++look) {
        touch(mapped += 2u << 20);
        frames(10);
    }
    EXPECT_GE(residentKiB(), 8192);
    frames(20);
    EXPECT_EQ(residentKiB(), 0);
    touch(1u << 20);  // the kernel may map a little more around what is read
    const long some = residentKiB();
    ASSERT_GT(some, 0);
    ASSERT_LT(some, 4096);
    frames(60);
    EXPECT_EQ(residentKiB(), some);
    EXPECT_EQ(std::memcmp(map, pattern.data(), pattern.size()), 0);
}

}  // namespace
