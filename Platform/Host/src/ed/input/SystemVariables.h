#pragma once
// The session's system variables (acedGetVar / acedSetVar), with typed
// access for the editor's own code.
#include <functional>
#include <map>
#include <string>

#include "Host/AcGePoint3d.h"
#include "Host/AdsDef.h"
#include "ed/input/ScriptTokens.h"

namespace qned {

class SystemVariables {
 public:
  static SystemVariables& Instance();

  int Get(const std::string& name, resbuf* out) const;
  int Set(const std::string& name, const resbuf* in);
  void Define(const std::string& name, std::function<int(resbuf*)> get, std::function<int(const resbuf*)> set);

  // Typed access to stored variables (0 / origin for an unknown name).
  int Int(const std::string& name) const;
  double Real(const std::string& name) const;
  AcGePoint3d Point(const std::string& name) const;
  void SetInt(const std::string& name, int value);
  void SetPoint(const std::string& name, const AcGePoint3d& value);

 private:
  SystemVariables();
  struct Var {
    short kind = RTSHORT;  // RTSHORT, RTREAL, RT3DPOINT or RTSTR
    int i = 0;
    double r = 0.0;
    AcGePoint3d p;
    std::string s;
    std::function<int(resbuf*)> get;  // served by a hook when set
    std::function<int(const resbuf*)> set;
    bool readOnly = false;
  };
  void AddInt(const char* name, int value);
  void AddReal(const char* name, double value);
  Var* Find(const std::string& name);
  const Var* Find(const std::string& name) const;
  std::map<std::string, Var> m_vars;  // by upper-case name
};

// The point context of a prompt from LASTPOINT and ELEVATION.
PointContext CurrentPointContext(const AcGePoint3d* base);
// The pick aperture in drawing units (PICKBOX).
double PickAperture();

}  // namespace qned
