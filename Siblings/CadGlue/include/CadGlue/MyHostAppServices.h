#pragma once
// A scope around one calculation step that may read or build other
// databases: it keeps the working database it found (or makes the given one
// the working database) and puts the found one back when it ends. A found
// database that went meanwhile (neither working nor an open document's) is
// not put back.
class AcDbDatabase;

class MyHostAppServices {
 public:
    explicit MyHostAppServices(AcDbDatabase* working = nullptr);
    ~MyHostAppServices();
    MyHostAppServices(const MyHostAppServices&) = delete;
    MyHostAppServices& operator=(const MyHostAppServices&) = delete;

    // The working database found when the scope began.
    AcDbDatabase* FoundDatabase() const { return m_found; }

 private:
    AcDbDatabase* m_found = nullptr;
};
