#pragma once
// The mark of a calculation under way in a project folder. A whole-project
// calculation writes a floor's rows at a time; a bill read between two floors
// would be a bill of part of the project. The calculation holds the mark for
// its whole run, a bill holds it shared while it reads: a bill waits for a
// calculation under way, a calculation for the bills being read, and a second
// calculation of the project is refused.
//
// The mark is an advisory lock (flock) on the file ".qnrun.lock" of the
// project folder. The system drops a lock with its holder's last descriptor,
// so a run that was killed leaves no mark: only a live process holds one. The
// file stays (it holds the process id of the last calculation); removing it
// would let two holders lock two different files of one name.
#include <string>

namespace qndb {

class ProjectRunMark {
 public:
  enum Kind {
    kCalculating,  // held alone
    kReading,      // shared with other readers
  };
  static constexpr const char* kFileName = ".qnrun.lock";

  // Takes the mark of the project folder `folder`.
  //
  // kCalculating waits up to `waitMs` for readers to finish and is refused
  // at once while another calculation holds the mark; it is refused too
  // when the mark cannot be made (Why() says why).
  //
  // kReading waits for a calculation under way to end (up to `waitMs`, or
  // as long as it runs when `waitMs` is negative), saying once on the
  // command line that it waits. A folder where no mark can be made (none
  // given, or read-only without the file) has no calculation to wait for:
  // the reading goes on without the mark.
  ProjectRunMark(const std::string& folder, Kind kind, int waitMs = -1);
  ~ProjectRunMark();
  ProjectRunMark(const ProjectRunMark&) = delete;
  ProjectRunMark& operator=(const ProjectRunMark&) = delete;

  bool Held() const { return m_fd >= 0; }
  // Why the mark was not taken ("" when it was).
  const std::string& Why() const { return m_why; }

 private:
  int m_fd = -1;
  std::string m_why;
};

}  // namespace qndb
