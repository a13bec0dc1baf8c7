// The tables of a project database. A project file carries the application
// id 0x514E4442 ("QNDB") and the schema version 1 (SQLite's application_id
// and user_version); a file with another application id is not a project.
#pragma once

#include <string>
#include <vector>

class CConnect_sqlite;

namespace qnprojectdb {

constexpr int kApplicationId = 0x514E4442;
constexpr int kSchemaVersion = 1;

// The names of every stored table of a project.
const std::vector<std::string>& ProjectTableNames();
// Creates the missing tables (and the fields an older file lacks) and their
// indexes, and marks the file as a project, in one transaction that holds
// the write lock from its start. 1 on success.
int CreateProjectTables(CConnect_sqlite& connect);
// 1 when every table, field and index is there and the schema version is
// not older than this library's: then opening the file writes nothing. Reads
// only.
int HasProjectTables(CConnect_sqlite& connect);
// 1 when the file carries the project's application id.
int IsProjectFile(CConnect_sqlite& connect);
// The tables of what the user entered: floors, components and their
// parameters, bill and quota lines, project information. A project file
// without one of them is damaged, not older, and is never given an empty one.
const std::vector<std::string>& CoreTableNames();
// Why the project file may not be used, naming what is wrong: a core table
// missing or holding an id twice, or a trigger or view stored in it (a trigger would run inside the
// calculation's own writes and change what it stores). "" for a sound file.
// Reads only.
std::string ProjectDamage(CConnect_sqlite& connect);

}  // namespace qnprojectdb
