// The sample House's quantity run and demo cut short: the host killed at
// random times, and the project on a disk that fills up at every point of
// the run. Each drawing is left as it was or as a complete run leaves it,
// each floor's Result rows likewise, and a run that could not write what it
// had to fails with a line saying why.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "TestKit/TestKit.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The whole-project run alone, and the demo (run, bill, whole-building
// display, picture), as Samples/House/demo.scr has it.
const char* const kCalcScript = "ZEV_GCLJS\ndlg:click 1003\ndlg:ok\ndlg:ok\n";

std::string DemoScript()
{
    std::string script;
    std::istringstream in(qntest::ReadFile(qntest::SourcePath("Samples/House/demo.scr")));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != ';') script += line + "\n";
    return script;
}

// The demo's plug-ins of this build, in their order; a library without the
// host's entry point is no plug-in and is left out, as run-demo.sh does.
const std::vector<std::string>& PluginArgs()
{
    static const std::vector<std::string> args = [] {
        std::vector<std::string> out;
        std::istringstream list(qntest::ReadFile(qntest::SourcePath("Samples/demo-plugins.txt")));
        for (std::string name; std::getline(list, name);) {
            if (name.empty() || name[0] == '#') continue;
            const std::string lib = qntest::BuildPath(("bin/lib" + name + ".so").c_str());
            if (!fs::exists(lib)) continue;
            const qntest::RunResult nm = qntest::RunProgram({"/usr/bin/nm", "-D", "--defined-only", lib});
            if (nm.out.find(" acrxEntryPoint\n") == std::string::npos) continue;
            out.push_back("--load");
            out.push_back(lib);
        }
        return out;
    }();
    return args;
}

// The drawings of a project folder (*.dwg in any case): name -> bytes.
std::map<std::string, std::string> Drawings(const fs::path& dir)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".dwg" && e.is_regular_file()) out[e.path().filename().string()] = qntest::ReadFile(e.path());
    }
    return out;
}

// The Result rows of each floor, as one text per floor id (no rows: "").
std::map<int, std::string> FloorRows(const fs::path& dir)
{
    std::map<int, std::string> rows;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2((dir / "project.qndb").c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        rows[-1] = "the project cannot be opened";
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    const char* sql = "SELECT f.id, ifnull((SELECT group_concat(x, '|') FROM (SELECT r.comid || ':' || r.qddeid || ':' || "
                      "r.quantity || ':' || r.transformula AS x FROM Result r JOIN Components c ON c.id = r.comid "
                      "WHERE c.floorid = f.id ORDER BY x)), '') FROM Floor f ORDER BY f.id";
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) rows[-1] = sqlite3_errmsg(h);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 1);
        rows[sqlite3_column_int(st, 0)] = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}

// What a script leaves in a project folder.
struct Outcome {
    std::map<std::string, std::string> drawings, outputs;
    std::map<int, std::string> rows;
};

const char* const kOutputs[] = {"bill.csv", "bill.html", "building-3d.png"};

// The bill's date line differs from one day to the next.
std::string WithoutDate(const std::string& text)
{
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find("日期") == std::string::npos) out += line + "\n";
    return out;
}

Outcome OutcomeOf(const fs::path& dir)
{
    Outcome o{Drawings(dir), {}, FloorRows(dir)};
    for (const char* name : kOutputs) {
        if (!fs::exists(dir / name)) continue;
        const std::string bytes = qntest::ReadFile(dir / name);
        o.outputs[name] = fs::path(name).extension() == ".png" ? bytes : WithoutDate(bytes);
    }
    return o;
}

std::string KeyText(const std::string& key) { return key; }
std::string KeyText(int floor) { return std::to_string(floor); }

// What of `got` is neither as in `before` nor as in `after`, one text each.
// A bill is of the rows the project holds, which need not be all new: one
// unlike the complete run's is checked apart (BillOfTheRowsLeft).
std::vector<std::string> ThirdStates(const Outcome& got, const Outcome& before, const Outcome& after,
                                     bool billsApart = false)
{
    std::vector<std::string> out;
    const auto check = [&](const std::string& what, const auto& mine, const auto& old, const auto& fresh) {
        for (const auto& [key, value] : fresh) {
            if (billsApart && what == "output" && KeyText(key).rfind("bill.", 0) == 0) continue;
            const auto m = mine.find(key);
            const auto o = old.find(key);
            const bool asBefore = o == old.end() ? m == mine.end() : m != mine.end() && m->second == o->second;
            const bool asAfter = m != mine.end() && m->second == value;
            if (!asBefore && !asAfter) out.push_back(what + " " + KeyText(key));
        }
    };
    check("drawing", got.drawings, before.drawings, after.drawings);
    check("output", got.outputs, before.outputs, after.outputs);
    check("rows of floor", got.rows, before.rows, after.rows);
    return out;
}

bool AsAfter(const Outcome& got, const Outcome& after)
{
    return got.drawings == after.drawings && got.outputs == after.outputs && got.rows == after.rows;
}

// A host program run on a project, in a process group of its own so that a
// kill takes its helpers too.
class HostRun {
public:
    HostRun(const fs::path& data, const fs::path& project, const fs::path& script, const fs::path& log)
    {
        std::vector<std::string> args{qntest::BuildPath("bin/qnhost"), "--data", data.string(), "--project",
                                      project.string()};
        args.insert(args.end(), PluginArgs().begin(), PluginArgs().end());
        args.push_back("--script");
        args.push_back(script.string());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        if (posix_spawn(&m_pid, argv[0], &actions, &attr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~HostRun()
    {
        if (m_pid > 0 && !m_done) Kill();
    }
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    bool Started() const { return m_pid > 0; }
    // Waits until the host has begun the script's first command (its log
    // names it); false when it ended or did not get there within a minute.
    bool WaitForTheScript(const fs::path& log)
    {
        const auto until = Clock::now() + std::chrono::minutes(1);
        while (Clock::now() < until) {
            if (qntest::ReadFile(log).find("\nCommand: ") != std::string::npos) return true;
            if (Reap(WNOHANG)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // The exit status (128 + signal), once it ended.
    int Wait()
    {
        if (!m_done) Reap(0);
        return m_code;
    }
    // Kills it with its group (helpers it left too); false when it had
    // ended already. It is reaped only after the kill, so that its group id
    // is still its own.
    bool Kill()
    {
        if (m_done) return false;
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT);
        const bool ended = info.si_pid == m_pid;
        ::kill(-m_pid, SIGKILL);
        Reap(0);
        return !ended;
    }

private:
    bool Reap(int flags)
    {
        if (m_done) return true;
        int status = 0;
        pid_t got;
        while ((got = ::waitpid(m_pid, &status, flags)) < 0 && errno == EINTR) {
        }
        if (got != m_pid) return false;
        m_done = true;
        m_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }
    pid_t m_pid = -1;
    bool m_done = false;
    int m_code = -1;
};

void CopyTree(const fs::path& from, const fs::path& to)
{
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

const char* const kBills[] = {"bill.csv", "bill.html"};

const fs::path& HouseSource();

const fs::path& HouseSource()
{
    static const fs::path house = qntest::SourcePath("Samples/House");
    return house;
}

// Runs `work(worker, i)` for i = 0 .. count - 1 on `workers` threads.
template <class Work>
void InParallel(int workers, int count, const Work& work)
{
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (int i; (i = next++) < count;) work(w, i);
        });
    for (std::thread& t : threads) t.join();
}

int Workers()
{
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp(cores / 2, 2u, 8u));
}

// A script with its outcomes: before any run, after a complete one, and how
// long its commands take while `Workers()` runs go side by side.
struct Reference {
    fs::path script;
    Outcome before, after;
    double seconds = 0;
};

class HouseInterruptedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PluginArgs();
        root = new fs::path(qntest::MakeDir("interrupted"));
        for (int w = 0; w < Workers(); ++w) {
            workerData.push_back(*root / ("data" + std::to_string(w)));
            CopyTree(qntest::DataHome(), workerData.back());
        }
    }
    static void TearDownTestSuite()
    {
        delete root;
        root = nullptr;
        workerData.clear();
    }

    // The script's outcomes. Complete runs side by side give one outcome:
    // equal work saves equal bytes.
    static Reference MakeReference(const char* name, const std::string& text)
    {
        Reference ref;
        ref.script = *root / (std::string(name) + ".scr");
        qntest::WriteFile(ref.script, text);
        // Read from a copy: opening the database would leave its side files
        // in the sample.
        const fs::path untouched = *root / (std::string(name) + "-before");
        CopyTree(HouseSource(), untouched);
        ref.before = OutcomeOf(untouched);
        const int runs = Workers();
        std::vector<Outcome> outcomes(static_cast<std::size_t>(runs));
        std::vector<double> seconds(static_cast<std::size_t>(runs));
        std::vector<int> codes(static_cast<std::size_t>(runs));
        InParallel(runs, runs, [&](int w, int i) {
            const fs::path project = *root / (std::string(name) + "-ref" + std::to_string(i));
            CopyTree(HouseSource(), project);
            const fs::path log = project.string() + ".log";
            HostRun run(workerData[static_cast<std::size_t>(w)], project, ref.script, log);
            run.WaitForTheScript(log);
            const auto start = Clock::now();
            codes[static_cast<std::size_t>(i)] = run.Wait();
            seconds[static_cast<std::size_t>(i)] = std::chrono::duration<double>(Clock::now() - start).count();
            outcomes[static_cast<std::size_t>(i)] = OutcomeOf(project);
        });
        for (int i = 0; i < runs; ++i) {
            EXPECT_EQ(codes[static_cast<std::size_t>(i)], 0)
                << qntest::ReadFile(*root / (std::string(name) + "-ref" + std::to_string(i) + ".log"));
            EXPECT_TRUE(AsAfter(outcomes[static_cast<std::size_t>(i)], outcomes[0])) << name << " run " << i;
        }
        ref.after = outcomes[0];
        std::sort(seconds.begin(), seconds.end());
        ref.seconds = seconds[seconds.size() / 2];
        return ref;
    }

    // A bill left unlike the complete run's must be the bill of the rows
    // the project holds (the script goes on after a failed run): the bill
    // command run again on a copy writes it alike.
    static std::vector<std::string> BillOfTheRowsLeft(int worker, const fs::path& project, const Outcome& got,
                                                      const Outcome& after)
    {
        std::vector<std::string> found;
        bool same = true;
        for (const char* bill : kBills) {
            const auto mine = got.outputs.find(bill);
            const auto fresh = after.outputs.find(bill);
            if (mine != got.outputs.end() && (fresh == after.outputs.end() || mine->second != fresh->second))
                same = false;
        }
        if (same) return found;
        const fs::path again = project.string() + "-bill";
        CopyTree(project, again);
        for (const char* bill : kBills) fs::remove(again / bill);
        const fs::path script = *root / "bill.scr";
        {
            std::lock_guard<std::mutex> guard(BillScriptLock());
            if (!fs::exists(script)) qntest::WriteFile(script, "QNBILL\n");
        }
        HostRun run(workerData[static_cast<std::size_t>(worker)], again, script, again.string() + ".log");
        run.Wait();
        const Outcome rebilled = OutcomeOf(again);
        for (const char* bill : kBills) {
            const auto mine = got.outputs.find(bill);
            const auto made = rebilled.outputs.find(bill);
            if (mine != got.outputs.end() && (made == rebilled.outputs.end() || made->second != mine->second))
                found.push_back(std::string("output \"") + bill + "\" is not the bill of the rows left");
        }
        return found;
    }
    static std::mutex& BillScriptLock()
    {
        static std::mutex lock;
        return lock;
    }

    static fs::path* root;
    static std::vector<fs::path> workerData;
};

fs::path* HouseInterruptedTest::root = nullptr;
std::vector<fs::path> HouseInterruptedTest::workerData;

// SIGKILL at a random time while the script's commands run, sixty times
// for the demo and forty for the run alone (a hundred kills in all): every drawing is as before or as
// after a complete run of the script, and so are the rows of every floor.
TEST_F(HouseInterruptedTest, AKillAtAnyTimeLeavesEachDrawingAsItWasOrAsARunLeavesIt)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    for (const auto& [name, text, kKills] :
         {std::tuple<const char*, std::string, int>{"demo", DemoScript(), 60}, {"calc", kCalcScript, 40}}) {
        SCOPED_TRACE(name);
        const Reference ref = MakeReference(name, text);
        ASSERT_FALSE(ref.after.drawings.empty());
        std::mutex lock;
        std::vector<std::string> faults;
        // Only a kill before the run's end counts; a run that ended first
        // (the machine ran faster than the reference's) shortens the span
        // the kill times are drawn from.
        std::atomic<int> killed{0};
        double span = ref.seconds;
        InParallel(Workers(), 3 * kKills, [&](int w, int i) {
            if (killed.load() >= kKills) return;
            std::mt19937 random(seed + static_cast<unsigned>(i) * 7919u + (name[0] == 'd' ? 1u : 0u));
            double at = 0;
            {
                std::lock_guard<std::mutex> guard(lock);
                at = std::uniform_real_distribution<double>(0.0, span)(random);
            }
            const fs::path project = *root / (std::string(name) + "-kill" + std::to_string(w));
            CopyTree(HouseSource(), project);
            const fs::path log = project.string() + ".log";
            HostRun run(workerData[static_cast<std::size_t>(w)], project, ref.script, log);
            if (!run.Started() || !run.WaitForTheScript(log)) {
                std::lock_guard<std::mutex> guard(lock);
                faults.push_back("the host did not start the script: " + qntest::ReadFile(log));
                return;
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(at));
            const bool cut = run.Kill();
            if (cut) ++killed;
            const std::vector<std::string> third = ThirdStates(OutcomeOf(project), ref.before, ref.after);
            std::lock_guard<std::mutex> guard(lock);
            if (!cut) span = std::max(0.1, span * 0.9);
            for (const std::string& t : third)
                faults.push_back(t + (cut ? " after a kill at " : " after a run that ended before its kill at ") +
                                 std::to_string(at) + " s");
        });
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << killed.load() << " kills:\n"
                                    << ::testing::PrintToString(faults);
        EXPECT_GE(killed.load(), kKills);
        RecordProperty(std::string(name) + "_kills", killed.load());
    }
}

// The project on a disk that fills up at each point of the script: a tmpfs
// (in a mount namespace of this process) from the size of the copied
// project up to what a complete run needs, every sixth page for the run
// alone and every ninth for the demo, from a random page (successive runs
// meet every page). Every drawing, output and floor's rows
// is as before or as after a complete run (a bill is of the rows left); the
// command fails whenever the disk ran full, and a script that ends well has
// everything written; every line of a failed save says the disk is full.
TEST_F(HouseInterruptedTest, ADiskFillingUpAnywhereFailsTheRunAndLeavesEachDrawingAsItWasOrAsARunLeavesIt)
{
    if (::unshare(CLONE_NEWNS) != 0) GTEST_SKIP() << "no mount namespace: " << std::strerror(errno);
    ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
    const auto mountTmpfs = [](const fs::path& dir, std::uintmax_t kb) {
        fs::create_directories(dir);
        const std::string options = "size=" + std::to_string(kb) + "k";
        return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    };
    const auto usedKb = [](const fs::path& dir) {
        struct statvfs st {};
        ::statvfs(dir.c_str(), &st);
        return static_cast<std::uintmax_t>((st.f_blocks - st.f_bfree) * st.f_frsize / 1024);
    };
    const auto fullDiskSays = [](const std::string& out) {
        return out.find("No space left on device") != std::string::npos ||
               out.find("database or disk is full") != std::string::npos;
    };

    for (const auto& [name, text, stepKb] :
         {std::tuple<const char*, std::string, int>{"calc", kCalcScript, 24}, {"demo", DemoScript(), 36}}) {
        SCOPED_TRACE(name);
        const Reference ref = MakeReference(name, text);
        // What the copied project takes, and what the complete run leaves.
        const fs::path probe = *root / (std::string(name) + "-probe");
        ASSERT_TRUE(mountTmpfs(probe, 64 * 1024)) << std::strerror(errno);
        fs::copy(HouseSource(), probe, fs::copy_options::recursive);
        const std::uintmax_t from = usedKb(probe);
        {
            HostRun run(workerData[0], probe, ref.script, probe.string() + ".log");
            ASSERT_EQ(run.Wait(), 0) << qntest::ReadFile(probe.string() + ".log");
        }
        // The run's peak lies above what it leaves: a drawing's temporary,
        // the database's log.
        const std::uintmax_t to = usedKb(probe) + 160;
        ASSERT_EQ(::umount2(probe.c_str(), MNT_DETACH), 0);

        // Sizes a step apart, from a page chosen at random within the first
        // step: successive runs meet every page.
        const unsigned seed = std::random_device{}();
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        const std::uintmax_t phase = 4 * std::uniform_int_distribution<std::uintmax_t>(0, stepKb / 4 - 1)(random);
        std::vector<std::uintmax_t> sizes;
        for (std::uintmax_t kb = from + phase; kb <= to; kb += static_cast<std::uintmax_t>(stepKb))
            sizes.push_back(kb);
        std::mutex lock;
        std::vector<std::string> faults;
        std::map<std::string, int> counts;
        InParallel(Workers(), static_cast<int>(sizes.size()), [&](int w, int i) {
            const std::uintmax_t kb = sizes[static_cast<std::size_t>(i)];
            const fs::path disk = *root / (std::string(name) + "-disk" + std::to_string(w));
            const fs::path kept = *root / (std::string(name) + "-kept" + std::to_string(w));
            const std::string where = std::to_string(kb) + " KB: ";
            std::vector<std::string> found;
            if (!mountTmpfs(disk, kb)) {
                std::lock_guard<std::mutex> guard(lock);
                faults.push_back(where + "no tmpfs: " + std::strerror(errno));
                return;
            }
            std::error_code ec;
            fs::copy(HouseSource(), disk, fs::copy_options::recursive, ec);
            if (ec) {
                // Smaller than the project itself: nothing to run.
                ::umount2(disk.c_str(), MNT_DETACH);
                return;
            }
            int code = -1;
            {
                HostRun run(workerData[static_cast<std::size_t>(w)], disk, ref.script, kept.string() + ".log");
                code = run.Wait();
            }
            CopyTree(disk, kept);
            ::umount2(disk.c_str(), MNT_DETACH);
            const std::string out = qntest::ReadFile(kept.string() + ".log");
            const Outcome got = OutcomeOf(kept);
            for (const std::string& t : ThirdStates(got, ref.before, ref.after, true)) found.push_back(where + t);
            for (const std::string& t : BillOfTheRowsLeft(w, kept, got, ref.after)) found.push_back(where + t);
            const bool complete = AsAfter(got, ref.after);
            if (code == 0 && !complete) found.push_back(where + "status 0, yet not everything was written");
            if (code == 0 && fullDiskSays(out)) found.push_back(where + "status 0 with the disk full");
            if (code != 0 && code != 1) found.push_back(where + "status " + std::to_string(code));
            std::istringstream lines(out);
            for (std::string line; std::getline(lines, line);)
                if ((line.find("保存失败") != std::string::npos || line.find("Cannot save") != std::string::npos) &&
                    !fullDiskSays(line))
                    found.push_back(where + "the line does not say the disk is full: " + line);
            std::lock_guard<std::mutex> guard(lock);
            ++counts[code == 0 ? "complete" : fullDiskSays(out) ? "disk full" : "other"];
            faults.insert(faults.end(), found.begin(), found.end());
        });
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        // The sweep met both ends: runs cut short and runs that had room.
        EXPECT_GT(counts["disk full"], 0) << ::testing::PrintToString(counts);
        EXPECT_GT(counts["complete"], 0) << ::testing::PrintToString(counts);
        RecordProperty(std::string(name) + "_sizes", static_cast<int>(sizes.size()));
    }
}

}  // namespace
