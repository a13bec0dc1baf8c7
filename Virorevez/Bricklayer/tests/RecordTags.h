#pragma once
// The raw items of a record on an object, read from its xdata chain:
// the tags in stored order, and the integer and real values by tag.
#include <map>
#include <string>
#include <vector>

#include "Host/AcDbObject.h"
#include "Host/AdsDef.h"

namespace recordtags {

// The value nodes after each 1070 tag node, in order (tag, node).
template <class F>
void Walk(const AcDbObjectId& id, const char* app, F&& each)
{
  AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead, true);
  if (!obj) return;
  resbuf* chain = obj->xData(app);
  if (!chain) return;
  for (resbuf* rb = chain->rbnext; rb && rb->rbnext; rb = rb->rbnext->rbnext) each(rb->resval.rint, *rb->rbnext);
  acutRelRb(chain);
}

inline std::vector<int> Tags(const AcDbObjectId& id, const char* app)
{
  std::vector<int> tags;
  Walk(id, app, [&](int tag, const resbuf&) { tags.push_back(tag); });
  return tags;
}

inline std::map<int, double> Reals(const AcDbObjectId& id, const char* app)
{
  std::map<int, double> values;
  Walk(id, app, [&](int tag, const resbuf& v) {
    if (v.restype == 1040) values[tag] = v.resval.rreal;
  });
  return values;
}

inline std::map<int, int> Ints(const AcDbObjectId& id, const char* app)
{
  std::map<int, int> values;
  Walk(id, app, [&](int tag, const resbuf& v) {
    if (v.restype == 1070) values[tag] = v.resval.rint;
  });
  return values;
}

}  // namespace recordtags
