#pragma once
// The applications with xdata on an object, read where they are stored:
// for tests over many objects (selection filters) that would otherwise copy
// the names or the data of every object.
#include <functional>
#include <string_view>

class AcDbObject;

namespace qndb {

// Calls `visit` with the name of each application with xdata on the object,
// in order (the name as it was first set), until `visit` answers true;
// answers whether it did. False for a null object or one without xdata.
bool AnyXDataApp(const AcDbObject* obj, const std::function<bool(std::string_view)>& visit);

}  // namespace qndb
