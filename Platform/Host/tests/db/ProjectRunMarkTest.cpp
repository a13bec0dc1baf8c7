// The mark of a calculation under way: held alone by a calculation, shared by
// readers, gone with the process that held it.
#include "Host/ProjectRunMark.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "TestKit/TestKit.h"

namespace {

namespace fs = std::filesystem;
using qndb::ProjectRunMark;
using Clock = std::chrono::steady_clock;

// A child process that takes the calculation's mark of `folder` and holds it
// until killed; its pid once it holds the mark.
pid_t HolderProcess(const fs::path& folder) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    ProjectRunMark mark(folder.string(), ProjectRunMark::kCalculating, 0);
    const char held = mark.Held() ? '1' : '0';
    (void)!::write(ready[1], &held, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = '0';
  const bool told = ::read(ready[0], &held, 1) == 1;
  ::close(ready[0]);
  return told && held == '1' ? child : -1;
}

void Kill(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
}

}  // namespace

TEST(ProjectRunMarkTest, ACalculationHoldsItAloneAndReadersShareIt) {
  const fs::path folder = qntest::MakeDir("mark");
  {
    ProjectRunMark run(folder.string(), ProjectRunMark::kCalculating, 0);
    ASSERT_TRUE(run.Held()) << run.Why();
    ProjectRunMark second(folder.string(), ProjectRunMark::kCalculating, 5000);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.Why(), "the project is being calculated by process " + std::to_string(::getpid()));
    ProjectRunMark reader(folder.string(), ProjectRunMark::kReading, 100);
    EXPECT_FALSE(reader.Held());
  }
  {
    ProjectRunMark reader(folder.string(), ProjectRunMark::kReading, 0);
    ProjectRunMark other(folder.string(), ProjectRunMark::kReading, 0);
    EXPECT_TRUE(reader.Held() && other.Held());
    const auto start = Clock::now();
    ProjectRunMark run(folder.string(), ProjectRunMark::kCalculating, 200);
    EXPECT_FALSE(run.Held());
    EXPECT_EQ(run.Why(), "the project is being read");
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(200));
  }
  EXPECT_TRUE(ProjectRunMark(folder.string(), ProjectRunMark::kCalculating, 0).Held());
}

// A reader waits for the calculation under way; a calculation waits for the
// readers within its wait.
TEST(ProjectRunMarkTest, EachWaitsForTheOtherToEnd) {
  const fs::path folder = qntest::MakeDir("mark-wait");
  for (const auto first : {ProjectRunMark::kCalculating, ProjectRunMark::kReading}) {
    SCOPED_TRACE(first);
    auto held = std::make_unique<ProjectRunMark>(folder.string(), first, 0);
    ASSERT_TRUE(held->Held()) << held->Why();
    std::thread release([&held] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      held.reset();
    });
    const auto start = Clock::now();
    const auto second = first == ProjectRunMark::kCalculating ? ProjectRunMark::kReading : ProjectRunMark::kCalculating;
    ProjectRunMark waiting(folder.string(), second, first == ProjectRunMark::kCalculating ? -1 : 5000);
    release.join();
    EXPECT_TRUE(waiting.Held()) << waiting.Why();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250));
  }
}

// Only a live process holds the mark: the one of a killed calculation is
// gone with it, whatever its file still says.
TEST(ProjectRunMarkTest, AKilledCalculationLeavesNoMark) {
  const fs::path folder = qntest::MakeDir("mark-killed");
  const pid_t child = HolderProcess(folder);
  ASSERT_GT(child, 0);
  {
    ProjectRunMark run(folder.string(), ProjectRunMark::kCalculating, 0);
    EXPECT_FALSE(run.Held());
    EXPECT_EQ(run.Why(), "the project is being calculated by process " + std::to_string(child));
  }
  Kill(child);
  EXPECT_EQ(qntest::ReadFile(folder / ProjectRunMark::kFileName), std::to_string(child) + "\n");
  ProjectRunMark run(folder.string(), ProjectRunMark::kCalculating, 0);
  EXPECT_TRUE(run.Held()) << run.Why();
  ProjectRunMark reader(folder.string(), ProjectRunMark::kReading, 0);
  EXPECT_FALSE(reader.Held());
}

// Something other than a file in the mark's place: a calculation is refused
// saying so, a reader goes on at once (nothing can hold such a mark).
TEST(ProjectRunMarkTest, NoFileInTheMarksPlaceRefusesTheCalculationOnly) {
  const fs::path fifo = qntest::MakeDir("mark-fifo");
  ASSERT_EQ(::mkfifo((fifo / ProjectRunMark::kFileName).c_str(), 0600), 0);
  const fs::path folder = qntest::MakeDir("mark-folder");
  fs::create_directory(folder / ProjectRunMark::kFileName);
  const fs::path elsewhere = qntest::MakeDir("mark-elsewhere");
  const fs::path link = qntest::MakeDir("mark-link");
  fs::create_symlink(elsewhere / "target", link / ProjectRunMark::kFileName);
  for (const fs::path& dir : {fifo, folder, link}) {
    SCOPED_TRACE(dir.string());
    ProjectRunMark run(dir.string(), ProjectRunMark::kCalculating, 0);
    EXPECT_FALSE(run.Held());
    EXPECT_NE(run.Why().find(ProjectRunMark::kFileName), std::string::npos) << run.Why();
    const auto start = Clock::now();
    ProjectRunMark reader(dir.string(), ProjectRunMark::kReading);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  }
  EXPECT_FALSE(fs::exists(elsewhere / "target"));
}
