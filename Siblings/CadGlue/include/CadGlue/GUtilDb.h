#pragma once
// Drawing-database chores: appending new entities to model space and
// emptying a drawing file.
#include <string>

#include "Host/AcDbObjectId.h"

class AcDbDatabase;
class AcDbEntity;

class CGUtilDb {
 public:
    // Appends a new entity to the model space of `db` (the working database
    // when null) and closes it; the database owns it from then on. Answers
    // its id. The entity is taken over in every case: when it cannot be
    // appended (no database, model space not writable) it is deleted and the
    // id is null. An entity that already belongs to a database is left alone
    // and answers its own id only when it is in `db` (else null).
    static AcDbObjectId append(AcDbEntity* ent, AcDbDatabase* db = nullptr);

    // Empties a drawing: when a document has the drawing open, every entity
    // of its model space is erased; otherwise the file is replaced by a new
    // empty drawing. 1 on success, 0 when the drawing could not be written
    // (or an entity of the open drawing could not be erased).
    static int ClearDwgFile(const std::string& path);
};
