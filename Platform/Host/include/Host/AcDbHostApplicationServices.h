#pragma once
// The host's application services: which database is the working one.
// The working database is not owned here; a new database does not become the
// working one by itself (the host's documents set it), and a database being
// destroyed stops being the working one.
class AcDbDatabase;

class AcDbHostApplicationServices {
 public:
  AcDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(AcDbDatabase* db) { m_working = db; }

 private:
  AcDbDatabase* m_working = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();

// The working database (null when there is none).
inline AcDbDatabase* acdbCurDwg() { return acdbHostApplicationServices()->workingDatabase(); }
