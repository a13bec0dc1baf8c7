#include "ed/input/SystemVariables.h"

#include "ClassLib/StrUtil.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdInput.h"

namespace qned {

namespace {

int FillText(resbuf* out, const std::string& text) {
  out->restype = RTSTR;
  return acutNewString(text.c_str(), out->resval.rstring);
}

std::string DrawingPath() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const char* path = db ? db->filename() : nullptr;
  return path ? path : "";
}

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

int GetClayer(resbuf* out) {
  std::string name = "0";
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(db->clayer(), AcDb::kForRead);
    if (layer) name = layer->name();
  }
  return FillText(out, name);
}

int SetClayer(const resbuf* in) {
  if (in->restype != RTSTR || !in->resval.rstring) return RTREJ;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return RTREJ;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return RTREJ;
  AcDbObjectId id;
  Acad::ErrorStatus es = table->getAt(in->resval.rstring, id);
  table->close();
  if (es != Acad::eOk) return RTREJ;
  return db->setClayer(id) == Acad::eOk ? RTNORM : RTREJ;
}

}  // namespace

SystemVariables& SystemVariables::Instance() {
  static SystemVariables vars;
  return vars;
}

void SystemVariables::AddInt(const char* name, int value) {
  Var v;
  v.kind = RTSHORT;
  v.i = value;
  m_vars[name] = v;
}

void SystemVariables::AddReal(const char* name, double value) {
  Var v;
  v.kind = RTREAL;
  v.r = value;
  m_vars[name] = v;
}

SystemVariables::SystemVariables() {
  for (auto [name, value] : std::initializer_list<std::pair<const char*, int>>{
           {"ANGDIR", 0},   {"APERTURE", 10}, {"AUNITS", 0},   {"AUPREC", 0},   {"CMDDIA", 1},
           {"CMDECHO", 1},  {"ERRNO", 0},     {"EXPERT", 0},   {"FILEDIA", 1},  {"GRIDMODE", 0},
           {"HIGHLIGHT", 1}, {"LUNITS", 2},   {"LUPREC", 4},   {"ORTHOMODE", 0}, {"OSMODE", 4133},
           {"PICKADD", 1},  {"PICKAUTO", 1},  {"PICKBOX", 3},  {"PICKFIRST", 1}, {"SAVETIME", 10},
           {"SNAPMODE", 0}, {"TILEMODE", 1}})
    AddInt(name, value);
  AddReal("ANGBASE", 0.0);
  AddReal("ELEVATION", 0.0);
  AddReal("THICKNESS", 0.0);
  Var last;
  last.kind = RT3DPOINT;
  m_vars["LASTPOINT"] = last;
  Define("CLAYER", GetClayer, SetClayer);
  Define("DWGNAME",
         [](resbuf* out) {
           std::string path = DrawingPath();
           if (path.empty()) return FillText(out, "Drawing1.dwg");
           std::size_t sep = LastSeparator(path);
           return FillText(out, sep == std::string::npos ? path : path.substr(sep + 1));
         },
         {});
  Define("DWGPREFIX",
         [](resbuf* out) {
           std::string path = DrawingPath();
           std::size_t sep = LastSeparator(path);
           return FillText(out, sep == std::string::npos ? std::string() : path.substr(0, sep + 1));
         },
         {});
}

SystemVariables::Var* SystemVariables::Find(const std::string& name) {
  auto it = m_vars.find(qnstr::ToUpper(qnstr::Trim(name)));
  return it == m_vars.end() ? nullptr : &it->second;
}

const SystemVariables::Var* SystemVariables::Find(const std::string& name) const {
  auto it = m_vars.find(qnstr::ToUpper(qnstr::Trim(name)));
  return it == m_vars.end() ? nullptr : &it->second;
}

void SystemVariables::Define(const std::string& name, std::function<int(resbuf*)> get,
                             std::function<int(const resbuf*)> set) {
  Var v;
  v.get = std::move(get);
  v.set = std::move(set);
  v.readOnly = !v.set;
  m_vars[qnstr::ToUpper(qnstr::Trim(name))] = std::move(v);
}

int SystemVariables::Get(const std::string& name, resbuf* out) const {
  const Var* v = Find(name);
  if (!v || !out) return RTERROR;
  if (v->get) return v->get(out);
  out->restype = v->kind;
  switch (v->kind) {
    case RTSHORT: out->resval.rint = static_cast<short>(v->i); break;
    case RTREAL: out->resval.rreal = v->r; break;
    case RT3DPOINT:
      out->resval.rpoint[0] = v->p.x;
      out->resval.rpoint[1] = v->p.y;
      out->resval.rpoint[2] = v->p.z;
      break;
    default: return FillText(out, v->s);
  }
  return RTNORM;
}

int SystemVariables::Set(const std::string& name, const resbuf* in) {
  Var* v = Find(name);
  if (!v || !in) return RTERROR;
  if (v->get) return v->set ? v->set(in) : RTREJ;
  if (v->readOnly) return RTREJ;
  switch (v->kind) {
    case RTSHORT: {
      long long value = 0;
      if (in->restype == RTSHORT) value = in->resval.rint;
      else if (in->restype == RTLONG) value = in->resval.rlong;
      else return RTREJ;
      if (value < -32768 || value > 32767) return RTREJ;
      if (qnstr::EqualNoCase(name, "PICKBOX") && value < 0) return RTREJ;
      // Minutes between automatic saves, 0 for none.
      if (qnstr::EqualNoCase(name, "SAVETIME") && (value < 0 || value > 600)) return RTREJ;
      v->i = static_cast<int>(value);
      return RTNORM;
    }
    case RTREAL:
      if (in->restype == RTREAL || in->restype == RTANG || in->restype == RTORINT) v->r = in->resval.rreal;
      else if (in->restype == RTSHORT) v->r = in->resval.rint;
      else if (in->restype == RTLONG) v->r = in->resval.rlong;
      else return RTREJ;
      return RTNORM;
    case RT3DPOINT:
      if (in->restype != RT3DPOINT && in->restype != RTPOINT) return RTREJ;
      v->p = AcGePoint3d(in->resval.rpoint[0], in->resval.rpoint[1],
                         in->restype == RT3DPOINT ? in->resval.rpoint[2] : 0.0);
      return RTNORM;
    default:
      if (in->restype != RTSTR) return RTREJ;
      v->s = in->resval.rstring ? in->resval.rstring : "";
      return RTNORM;
  }
}

int SystemVariables::Int(const std::string& name) const {
  const Var* v = Find(name);
  return v && !v->get ? v->i : 0;
}

double SystemVariables::Real(const std::string& name) const {
  const Var* v = Find(name);
  return v && !v->get ? v->r : 0.0;
}

AcGePoint3d SystemVariables::Point(const std::string& name) const {
  const Var* v = Find(name);
  return v && !v->get ? v->p : AcGePoint3d();
}

void SystemVariables::SetInt(const std::string& name, int value) {
  if (Var* v = Find(name)) v->i = value;
}

void SystemVariables::SetPoint(const std::string& name, const AcGePoint3d& value) {
  if (Var* v = Find(name)) v->p = value;
}

PointContext CurrentPointContext(const AcGePoint3d* base) {
  PointContext ctx;
  ctx.base = base;
  ctx.lastPoint = SystemVariables::Instance().Point("LASTPOINT");
  ctx.elevation = SystemVariables::Instance().Real("ELEVATION");
  return ctx;
}

double PickAperture() { return SystemVariables::Instance().Int("PICKBOX"); }

void DefineSystemVariable(const std::string& name, std::function<int(resbuf* out)> get,
                          std::function<int(const resbuf* in)> set) {
  SystemVariables::Instance().Define(name, std::move(get), std::move(set));
}

}  // namespace qned

int acedGetVar(const ACHAR* sym, resbuf* result) {
  if (!sym) return RTERROR;
  return qned::SystemVariables::Instance().Get(sym, result);
}

int acedSetVar(const ACHAR* sym, const resbuf* val) {
  if (!sym) return RTERROR;
  return qned::SystemVariables::Instance().Set(sym, val);
}
