/*
 * Finds, creates, switches and lists the layers of a drawing and puts entities on them, reporting
 * success as 1 and failure as 0. A null database stands for the current drawing. Names are first
 * turned into record ids through the layer table, which is closed again before a record is opened
 * by its id. Switching on and off goes through one helper that protects the current layer, and
 * assigning a layer together with a colour creates the layer first if needed.
 */
#include "CadGlue/QnLayer.h"

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"

namespace QnLayer {

namespace {

AcDbDatabase* Db(AcDbDatabase* db) { return db ? db : acdbCurDwg(); }

// Returns a null id for a missing database, an empty name, a table that cannot be opened or an
// unknown name; callers need to test only for null.
AcDbObjectId LayerId(const std::string& name, AcDbDatabase* db)
{
    AcDbObjectId id;
    if (!db || name.empty()) return id;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name.c_str(), id);
    table->close();
    return id;
}

// An empty or unknown name falls back to the continuous linetype. db must not be null here, which
// CreateNewLayer has checked before.
AcDbObjectId LinetypeId(const char* name, AcDbDatabase* db)
{
    AcDbObjectId id;
    if (name && *name) {
        AcDbLinetypeTable* table = nullptr;
        if (db->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk) {
            table->getAt(name, id);
            table->close();
        }
    }
    return id.isNull() ? db->continuousLinetype() : id;
}

int SetOff(const std::string& name, bool off, AcDbDatabase* db)
{
    db = Db(db);
    const AcDbObjectId id = LayerId(name, db);
    if (id.isNull()) return 0;
    // The current layer may be switched on but not off.
    if (off && id == db->clayer()) return 0;
    AcDbObjectPointer<AcDbLayerTableRecord> rec(id, AcDb::kForWrite);
    if (!rec) return 0;
    return rec->setIsOff(off) == Acad::eOk ? 1 : 0;
}

}  // namespace

int HasLayer(const std::string& name, AcDbDatabase* db) { return LayerId(name, Db(db)).isNull() ? 0 : 1; }

int CreateNewLayer(const std::string& name, const AcCmColor& color, const char* lineType, int makeCurrent,
                   AcDbDatabase* db)
{
    db = Db(db);
    if (!db || name.empty()) return 0;
    AcDbObjectId id = LayerId(name, db);
    // Only a new layer gets the colour and linetype; an existing one keeps its own, and the call
    // still succeeds.
    if (id.isNull()) {
        AcDbLayerTable* table = nullptr;
        if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return 0;
        auto* rec = new AcDbLayerTableRecord;
        if (rec->setName(name.c_str()) != Acad::eOk || table->add(id, rec) != Acad::eOk) {
            delete rec;
            table->close();
            return 0;
        }
        rec->setColor(color);
        rec->setLinetypeObjectId(LinetypeId(lineType, db));
        rec->close();
        table->close();
    }
    // A failure here returns 0 although the layer exists by now and stays.
    if (makeCurrent && db->setClayer(id) != Acad::eOk) return 0;
    return 1;
}

int CreateNewLayer(const std::string& name, const QnCls::cad::LayerParam_T& param, AcDbDatabase* db)
{
    return CreateNewLayer(name, param.m_color, param.m_strLineType.c_str(), 0, db);
}

int SetLayer(AcDbEntity* ent, const std::string& name, const AcCmColor& color)
{
    if (!ent || name.empty()) return 0;
    // The layer must be made in the database that holds the entity; the current drawing serves
    // only for an entity that is in none.
    AcDbDatabase* db = ent->database() ? ent->database() : acdbCurDwg();
    if (!CreateNewLayer(name, color, nullptr, 0, db)) return 0;
    return ent->setLayer(name.c_str()) == Acad::eOk ? 1 : 0;
}

int SetLayer(AcDbEntity* ent, const std::string& name)
{
    if (!ent || name.empty()) return 0;
    return ent->setLayer(name.c_str()) == Acad::eOk ? 1 : 0;
}

int SetLayer(AcDbObjectId id, const std::string& name)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    return SetLayer(ent.object(), name);
}

int HideLayer(const std::string& name, int hide, AcDbDatabase* db) { return SetOff(name, hide != 0, db); }

int IsLayerHide(const std::string& name, AcDbDatabase* db)
{
    // An unknown layer gives a null id that cannot be opened, so it is reported as not hidden.
    AcDbObjectPointer<AcDbLayerTableRecord> rec(LayerId(name, Db(db)), AcDb::kForRead);
    return rec && rec->isOff() ? 1 : 0;
}

// Goes through all names even after a failure. Hiding a list that holds the current layer hides
// the others and returns 0.
int ShowLayers(const std::vector<std::string>& names, int show, AcDbDatabase* db)
{
    int ok = 1;
    for (const std::string& name : names)
        if (!SetOff(name, show == 0, db)) ok = 0;
    return ok;
}

int GetLayersShow(std::vector<std::string>& names, AcDbDatabase* db)
{
    db = Db(db);
    names.clear();
    if (!db) return 0;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return 0;
    // The ids are copied so that the table can be closed before the records are opened one by one.
    const std::vector<AcDbObjectId> ids = table->recordIds();
    table->close();
    for (const AcDbObjectId& id : ids) {
        if (id.isErased()) continue;
        AcDbObjectPointer<AcDbLayerTableRecord> rec(id, AcDb::kForRead);
        if (rec && !rec->isOff()) names.push_back(rec->name());
    }
    return 1;
}

}  // namespace QnLayer
