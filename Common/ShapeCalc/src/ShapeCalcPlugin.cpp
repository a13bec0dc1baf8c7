// The plug-in's entry and its commands in the group "QN": GEOTEST rebuilds
// every selected polyline from its recognised section record, SECMATCH
// copies the first selected section onto each matching one, GEOSCALE only
// selects.
#include <vector>

#include "ClassLib/Exception.h"
#include "ClassLib/StructuredException.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/AcRxDictionary.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/AdsDef.h"
#include "ShapeCalc/GeoTypeCreate.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "ShapeCalc/SectionMatching.h"
#include "Ui/MessageBox.h"

namespace {

const char* const kGroup = "QN";
// Transparent commands can run inside another command; the pick set flag lets them use entities
// selected before the command was started.
constexpr Adesk::Int32 kCommandFlags = ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET;

// Appends the entity to the working database's model space and closes it;
// false (the entity not taken) when that fails.
bool AppendToModelSpace(AcDbEntity* ent) {
  // On success the database owns the entity, so it is closed here and the caller must not delete
  // it. On false the caller still owns it.
  try {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return false;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt("*Model_Space", space, AcDb::kForWrite);
    // The table is needed only to find the record, so it is closed before the result is checked
    // and no path leaves it open.
    table->close();
    if (es != Acad::eOk) return false;
    const bool added = space->appendAcDbEntity(ent) == Acad::eOk;
    if (added) ent->close();
    space->close();
    return added;
  } catch (const CStructuredException&) {
    // Passed on to the caller, unlike the exceptions below, which end in false.
    throw;
  } catch (const CException& e) {
    std::string message;
    if (e.GetErrorMessage(message)) AfxMessageBox(message);
  } catch (...) {
  }
  return false;
}

// The user's selection of lightweight polylines, released at the end.
class PolylineSelection {
public:
  PolylineSelection() {
    // The filter admits only entities of this DXF type; the final 0 ends the argument list.
    m_filter = acutBuildList(RTDXF0, "LWPOLYLINE", 0);
    m_ok = acedSSGet(nullptr, nullptr, nullptr, m_filter, m_set) == RTNORM;
  }
  ~PolylineSelection() {
    // The set exists only if the selection succeeded, while the filter was built either way.
    if (m_ok) acedSSFree(m_set);
    acutRelRb(m_filter);
  }
  // A copy would free the same selection set and filter a second time.
  PolylineSelection(const PolylineSelection&) = delete;
  PolylineSelection& operator=(const PolylineSelection&) = delete;

  bool ok() const { return m_ok; }
  Adesk::Int32 length() const {
    Adesk::Int32 n = 0;
    if (m_ok) acedSSLength(m_set, &n);
    return n;
  }
  // The entity at i opened for reading, or null.
  AcDbEntity* open(Adesk::Int32 i) const {
    // An entity returned from here is open, and the caller has to close it.
    ads_name name;
    AcDbObjectId id;
    AcDbEntity* ent = nullptr;
    if (acedSSName(m_set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk ||
        acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk)
      return nullptr;
    return ent;
  }

private:
  resbuf* m_filter = nullptr;
  ads_name m_set = {0, 0};
  bool m_ok = false;
};

// Each new polyline is deleted unless the drawing took it, and the selected entity is closed
// whether or not it was recognised.
void GeoTestCommand() {
  PolylineSelection sel;
  if (!sel.ok()) return;
  CGeoTypeParam param;
  for (Adesk::Int32 i = 0; i < sel.length(); ++i) {
    AcDbEntity* ent = sel.open(i);
    if (!ent) continue;
    if (auto* poly = AcDbPolyline::cast(ent); poly && CGeoTypeManage::GetGeoParam(param, *poly)) {
      auto* rebuilt = new AcDbPolyline();
      if (CGeoTypeCreate::CreateFromGeoParam(*rebuilt, param)) {
        rebuilt->setColorIndex(5);
        if (!AppendToModelSpace(rebuilt)) delete rebuilt;
      } else {
        delete rebuilt;
      }
    }
    ent->close();
  }
}

void GeoScaleCommand() {
  PolylineSelection sel;
  if (!sel.ok()) return;
  for (Adesk::Int32 i = 0; i < sel.length(); ++i) {
    AcDbEntity* ent = sel.open(i);
    if (!ent) continue;
    (void)AcDbPolyline::cast(ent);
    ent->close();
  }
}

// The polylines stay open for reading until the end, because the first serves as source for all
// the others and is cloned for each match.
void SecMatchCommand() {
  PolylineSelection sel;
  if (!sel.ok()) return;
  std::vector<AcDbPolyline*> polys;
  for (Adesk::Int32 i = 0; i < sel.length(); ++i) {
    AcDbEntity* ent = sel.open(i);
    if (!ent) continue;
    if (auto* poly = AcDbPolyline::cast(ent))
      polys.push_back(poly);
    else
      ent->close();
  }
  if (polys.size() > 1) {
    CSectionMatching matching;
    // If the first outline cannot be read, the source stays empty, every GetMatrix below fails and
    // nothing is copied.
    matching.SetSourceSection(*polys.front());
    for (std::size_t i = 1; i < polys.size(); ++i) {
      AcGeMatrix3d m;
      if (!matching.GetMatrix(*polys[i], m)) continue;
      auto* copy = AcDbPolyline::cast(polys.front()->clone());
      if (!copy) continue;
      copy->setColorIndex(2);
      // The matrix maps the source as drawn onto the target, so it is applied to an unchanged
      // clone. The clone is not in the database yet and is deleted if appending fails.
      copy->transformBy(m);
      if (!AppendToModelSpace(copy)) delete copy;
    }
  }
  for (AcDbPolyline* poly : polys) poly->close();
}

}  // namespace

// The host calls this with a message for each stage of the plug-in's life. Loading registers the
// commands and unloading takes them away; other messages are accepted without action.
extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg: {
      auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER));
      // An application stays locked in memory by default; unlocking lets the user unload it. The
      // next call declares that it can work with several open documents.
      linker->unlockApplication(appId);
      linker->registerAppMDIAware(appId);
      auto* commands = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
      commands->addCommand(kGroup, "_GEOTEST", "GEOTEST", kCommandFlags, &GeoTestCommand);
      commands->addCommand(kGroup, "GEOSCALE", "GEOSCALE", kCommandFlags, &GeoScaleCommand);
      commands->addCommand(kGroup, "_SECMATCH", "SECMATCH", kCommandFlags, &SecMatchCommand);
      break;
    }
    case AcRx::kUnloadAppMsg:
      // The command stack holds pointers to the functions above, so the whole group must go before
      // the module is unloaded.
      AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK))->removeGroup(kGroup);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
