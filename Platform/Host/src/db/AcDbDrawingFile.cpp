// Drawing files: the database written to and read from our JSON document.
//
// Writing files every saved object through its dwgOutFields into a memory
// filer and stores the typed items, ids as handles. Reading makes every
// object first (by class name, a proxy when the class is not registered),
// then files each one's items in with the handles turned into the new ids.
// It reads into a database of its own and hands the result over only when
// everything was read.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "DbInternal.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbMemFiler.h"
#include "Host/AcDbProxyObject.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/DrawingPath.h"
#include "Win/Paths.h"

using json = nlohmann::json;
using Kind = AcDbMemFiler::Kind;
using qndb::Storage;

namespace {

// Converts between a database and its JSON document with two helpers: Writer picks the objects to
// save and files them out, and Reader checks a document and builds its objects in a target
// database. Both stop at the first problem by throwing a Refusal, which parseDrawing and saveAs
// turn into a status and a reason kept for acdbLastDrawingError. Saving builds the whole text in
// memory, then passes writeDrawingFile a check that parses the result with the same Reader. The
// keys and value forms of the two helpers must therefore change together.
constexpr const char* kFormat = "qn-drawing";
constexpr int kVersion = 1;

// Kept per thread, so a failure on one thread does not replace the reason another is about to
// fetch. A successful save or read clears it.
thread_local std::string g_error;

// A refusal while reading or writing: the status and the reason.
struct Refusal {
  Acad::ErrorStatus status;
  std::string message;
};

// Being noreturn lets functions with a result, such as textOf, end in a refusal without a return
// statement.
[[noreturn]] void refuse(Acad::ErrorStatus status, std::string message) {
  throw Refusal{status, std::move(message)};
}

std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The loop variable must be unsigned: a byte from 0x80 up held in a signed char would shift to a
  // negative index. 0xB4 gives "B" and then "4".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Undoes hexOf, taking lower-case digits as well. The length is checked first because the loop
// reads digits in pairs; "B4" becomes 11 * 16 + 4 = 180.
std::string bytesOfHex(const std::string& hex) {
  if (hex.size() % 2) refuse(Acad::eBadDwgFile, "odd number of hexadecimal digits in \"" + hex + "\"");
  auto val = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    refuse(Acad::eBadDwgFile, "not hexadecimal: \"" + hex + "\"");
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) out += static_cast<char>(val(hex[i]) * 16 + val(hex[i + 1]));
  return out;
}

// Accepts only well-formed UTF-8. The JSON library throws when it dumps a string that is not, so
// textJson relies on this test to choose between plain text and hex.
bool validUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  auto cont = [](unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) { return c >= lo && c <= hi; };
  while (p < end) {
    unsigned char c = *p;
    std::ptrdiff_t left = end - p;
    if (c < 0x80) {
      p += 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
      // The remaining length is tested before the next byte is read, so a sequence cut off at the
      // end is refused without reading past it.
      if (left < 2 || !cont(p[1])) return false;
      p += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      // After E0 a second byte below A0 would be an overlong form, and after ED one above 9F would
      // be a surrogate. So E0 80 80 is refused although both trailing bytes are continuation
      // bytes.
      unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
      if (left < 3 || !cont(p[1], lo, hi) || !cont(p[2])) return false;
      p += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      // After F0 the lower bound again shuts out overlong forms; after F4 the upper bound ends the
      // range at U+10FFFF.
      unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
      if (left < 4 || !cont(p[1], lo, hi) || !cont(p[2]) || !cont(p[3])) return false;
      p += 4;
    } else {
      // Reached by stray continuation bytes, by C0 and C1, which could only start overlong forms,
      // and by F5 and above.
      return false;
    }
  }
  return true;
}

// Texts that are not UTF-8 (old GBK data) are kept byte for byte as hex.
json textJson(const std::string& s) {
  if (validUtf8(s)) return s;
  return json{{"hex", hexOf(s)}};
}

// Reverses textJson, taking either of its two forms.
std::string textOf(const json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_object() && j.contains("hex") && j["hex"].is_string()) return bytesOfHex(j["hex"].get<std::string>());
  refuse(Acad::eBadDwgFile, "a text value is neither a string nor {\"hex\": ...}");
}

// JSON has no number for NaN or the infinities, and the library would dump them as null, which
// realOf refuses. They travel as texts instead.
json realJson(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  return d;
}

// Takes whole numbers too, so 1 reads as 1.0; the three texts are exactly those realJson writes.
double realOf(const json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::nan("");
    if (s == "inf") return HUGE_VAL;
    if (s == "-inf") return -HUGE_VAL;
  }
  refuse(Acad::eBadDwgFile, "a real value is not a number");
}

std::int64_t intOf(const json& j) {
  // Non-negative literals are parsed as unsigned, and converting one above INT64_MAX would wrap:
  // 9223372036854775808 would turn negative. This check must come before the general one, which
  // accepts unsigned values too.
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    refuse(Acad::eBadDwgFile, "the integer " + j.dump() + " does not fit 64 bits");
  if (j.is_number_integer()) return j.get<std::int64_t>();
  refuse(Acad::eBadDwgFile, "an integer value is not an integer");
}

// An integer that must lie in [lo, hi] (the range of its kind): a value
// outside it makes the drawing malformed rather than being cut to fit.
std::int64_t intIn(const json& j, std::int64_t lo, std::int64_t hi, const std::string& what) {
  std::int64_t v = intOf(j);
  if (v < lo || v > hi)
    refuse(Acad::eBadDwgFile, what + " holds " + std::to_string(v) + ", outside its range " + std::to_string(lo) +
                                  ".." + std::to_string(hi));
  return v;
}

// A handle text; one past `last` is refused (its object would leave the seed
// nowhere to grow).
std::uint64_t handleOf(const json& j, const char* what, std::uint64_t last = qndb::kLastHandle) {
  if (!j.is_string()) refuse(Acad::eBadDwgFile, std::string(what) + " is not a handle text");
  const std::string& s = j.get_ref<const std::string&>();
  // The null handle is legal here and has to be let through before the isNull test would refuse
  // it. Callers that cannot take null check for 0 themselves.
  if (s == "0") return 0;
  AcDbHandle h(s.c_str());
  if (h.isNull()) refuse(Acad::eBadDwgFile, std::string(what) + " \"" + s + "\" is not a handle");
  if (h.value() > last) refuse(Acad::eBadDwgFile, std::string(what) + " \"" + s + "\" leaves the handle seed no room to grow");
  return h.value();
}

// Uses find because indexing a const JSON object with an absent key is undefined. The result
// refers into obj and lives no longer than it does.
const json& member(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) refuse(Acad::eBadDwgFile, where + " has no \"" + key + "\"");
  return *it;
}

// A proxy answers with the class it stands in for, so saving a drawing whose classes are not
// registered keeps their original names.
std::string className(const AcDbObject* obj) {
  if (auto* p = AcDbProxyObject::cast(obj)) return p->originalClassName();
  if (auto* p = AcDbProxyEntity::cast(obj)) return p->originalClassName();
  return obj->isA() ? obj->isA()->name() : "AcDbObject";
}

// Null means that the object is no proxy. Otherwise the pointer leads into the object and is good
// only while that exists.
const AcDbProxyData* proxyDataOf(const AcDbObject* obj) {
  if (auto* p = AcDbProxyObject::cast(obj)) return &p->proxyData();
  if (auto* p = AcDbProxyEntity::cast(obj)) return &p->proxyData();
  return nullptr;
}

// ---------------------------------------------------------------- writing

class Writer {
 public:
  explicit Writer(AcDbDatabase::Impl& impl) : m_impl(impl) {}

  // Serves for one document, since the collected objects and classes are not reset. chooseObjects
  // has to run first: with no saved ids, ref would write each reference as "0".
  json document() {
    chooseObjects();
    json doc;
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    doc["handseed"] = AcDbHandle(m_impl.handseed).text();
    doc["header"] = header();
    json objects = json::array();
    for (AcDbObject* o : m_saved) objects.push_back(objectJson(o));
    // Built after the loop, because objectJson is what collects the classes.
    doc["classes"] = classesJson();
    doc["objects"] = std::move(objects);
    json order = drawOrderJson();
    if (!order.empty()) doc["drawOrder"] = std::move(order);
    return doc;
  }

 private:
  // Objects not erased whose owners (up the chain) are not erased either.
  static bool keep(AcDbObject* o) {
    // The set ends the walk if the owners form a loop; such an object counts as kept unless one of
    // them is erased.
    std::unordered_set<const AcDbObject*> seen;
    for (AcDbObject* p = o; p && seen.insert(p).second; p = qndb::objectOf(p->ownerId())) {
      if (p->isErased()) return false;
      // An owner in another database is still tested for erasure above, but the chain is not
      // followed beyond it.
      if (p->database() != o->database()) break;
    }
    return true;
  }

  // The list and the set must hold the same objects, because ref uses the set to tell which
  // references will resolve on reading.
  void chooseObjects() {
    for (auto& [h, id] : m_impl.byHandle) {
      AcDbObject* o = qndb::objectOf(id);
      if (o && keep(o)) {
        m_saved.push_back(o);
        m_savedIds.insert(static_cast<std::uint64_t>(id.asOldId()));
      }
    }
  }

  // A reference to an object that is not saved becomes the null handle, since Reader::idOf refuses
  // a handle that the drawing lacks. An entity pointing at an erased layer thus files "0" for it.
  std::string ref(AcDbObjectId id) const {
    if (id.isNull() || !m_savedIds.count(static_cast<std::uint64_t>(id.asOldId()))) return "0";
    return id.handle().text();
  }

  // The placed entities that are saved, bottom-most first.
  json drawOrderJson() const {
    json out = json::array();
    for (AcDbObjectId id : m_impl.drawOrder) {
      AcDbObject* o = qndb::objectOf(id);
      // Unsaved entries are left out rather than written as "0", because readDrawOrder refuses a
      // null entry.
      if (o && !o->isErased() && ref(id) != "0") out.push_back(ref(id));
    }
    return out;
  }

  // The keys must match those in readHeader, which insists on each table and record but treats
  // undoRecording as optional.
  json header() const {
    return json{{"blockTable", ref(m_impl.blockTable)},
                {"layerTable", ref(m_impl.layerTable)},
                {"textStyleTable", ref(m_impl.textStyleTable)},
                {"linetypeTable", ref(m_impl.linetypeTable)},
                {"viewTable", ref(m_impl.viewTable)},
                {"ucsTable", ref(m_impl.ucsTable)},
                {"viewportTable", ref(m_impl.viewportTable)},
                {"regAppTable", ref(m_impl.regAppTable)},
                {"dimStyleTable", ref(m_impl.dimStyleTable)},
                {"namedObjects", ref(m_impl.nod)},
                {"modelSpace", ref(m_impl.modelSpace)},
                {"paperSpace", ref(m_impl.paperSpace)},
                {"layerZero", ref(m_impl.layerZero)},
                {"byLayer", ref(m_impl.ltByLayer)},
                {"byBlock", ref(m_impl.ltByBlock)},
                {"continuous", ref(m_impl.ltContinuous)},
                {"textStyle", ref(m_impl.textStyle)},
                {"clayer", ref(m_impl.clayer)},
                {"undoRecording", !m_impl.undoDisabled}};
  }

  void noteRegistered(const AcRxClass* cls) {
    // Climbs from the class to its root and stops at the first one already noted, whose ancestors
    // were noted along with it. A second object of the same class therefore adds nothing.
    for (const AcRxClass* c = cls; c && !m_classes.count(c->name()); c = c->myParent()) {
      m_classes[c->name()] = json{{"name", c->name()},
                                  {"parent", c->myParent() ? c->myParent()->name() : ""},
                                  {"dxfName", c->dxfName()},
                                  {"appName", c->appName()}};
    }
  }

  // A proxy's class as it was read, up to the first ancestor registered here.
  void noteClass(const AcDbObject* o) {
    const AcDbProxyData* p = proxyDataOf(o);
    if (!p) {
      noteRegistered(o->isA());
      return;
    }
    // The class itself comes first and then its parents, nearest first. If the chain is Wall,
    // Part, AcDbEntity and only the last is registered, Wall and Part are written from the proxy's
    // data and noteRegistered takes over at AcDbEntity.
    std::vector<std::string> chain{p->className};
    chain.insert(chain.end(), p->parents.begin(), p->parents.end());
    for (std::size_t i = 0; i < chain.size() && !m_classes.count(chain[i]); ++i) {
      // The proxy's own class is not looked up, so its recorded data is used even if that class
      // has been registered since.
      if (i > 0) {
        if (const AcRxClass* known = acrxFindClass(chain[i].c_str())) {
          noteRegistered(known);
          break;
        }
      }
      // The proxy holds DXF and application names for its own class alone, so its unregistered
      // ancestors get empty ones.
      m_classes[chain[i]] = json{{"name", chain[i]},
                                 {"parent", i + 1 < chain.size() ? chain[i + 1] : std::string()},
                                 {"dxfName", i == 0 ? p->dxfName : std::string()},
                                 {"appName", i == 0 ? p->appName : std::string()}};
    }
  }

  // The map is ordered by name, so the same set of classes comes out in the same order whatever
  // objects were met first.
  json classesJson() const {
    json out = json::array();
    for (auto& [name, c] : m_classes) out.push_back(c);
    return out;
  }

  // Gives a two-element list of kind name and value, which itemOf takes apart again. A new kind
  // needs a case in both.
  json itemJson(const AcDbMemFiler::Item& it) const {
    json v;
    switch (it.kind) {
      case Kind::kBool: v = it.i != 0; break;
      case Kind::kInt8: case Kind::kInt16: case Kind::kInt32: case Kind::kInt64:
      case Kind::kUInt8: case Kind::kUInt16: case Kind::kUInt32:
        v = it.i;
        break;
      // The item keeps the number as signed, and the cast brings back values from 2^63 up: a
      // stored -1 is written as 18446744073709551615. itemOf casts the other way.
      case Kind::kUInt64: v = static_cast<std::uint64_t>(it.i); break;
      case Kind::kDouble: v = realJson(it.d[0]); break;
      case Kind::kString: v = textJson(it.s); break;
      case Kind::kBytes: case Kind::kBinaryChunk: v = hexOf(it.s); break;
      case Kind::kPoint2d: case Kind::kVector2d: v = json{realJson(it.d[0]), realJson(it.d[1])}; break;
      case Kind::kPoint3d: case Kind::kVector3d:
        v = json{realJson(it.d[0]), realJson(it.d[1]), realJson(it.d[2])};
        break;
      // Written as it stands and not through ref, so it may name an object that is not saved. On
      // reading it is likewise not looked up.
      case Kind::kHandle: v = AcDbHandle(static_cast<std::uint64_t>(it.i)).text(); break;
      case Kind::kHardOwnershipId: case Kind::kSoftOwnershipId:
      case Kind::kHardPointerId: case Kind::kSoftPointerId:
        // Ids, unlike plain handles, have to resolve on reading, hence the detour through ref.
        v = ref(it.id);
        break;
    }
    return json{AcDbMemFiler::kindName(it.kind), std::move(v)};
  }

  static json xdataJson(const resbuf* chain) {
    json out = json::array();
    for (const resbuf* p = chain; p; p = p->rbnext) {
      json v;
      switch (qndb::storageOf(p->restype)) {
        case Storage::kText: v = textJson(p->resval.rstring ? p->resval.rstring : ""); break;
        case Storage::kReal: v = realJson(p->resval.rreal); break;
        case Storage::kPoint:
          v = json{realJson(p->resval.rpoint[0]), realJson(p->resval.rpoint[1]), realJson(p->resval.rpoint[2])};
          break;
        case Storage::kShort: v = p->resval.rint; break;
        case Storage::kLong: v = p->resval.rlong; break;
        case Storage::kBinary:
          // Without a buffer the length is taken as 0 whatever clen says, so a null pointer is
          // never read from.
          v = hexOf(std::string(p->resval.rbinary.buf ? p->resval.rbinary.buf : "",
                                p->resval.rbinary.buf ? static_cast<std::size_t>(p->resval.rbinary.clen) : 0));
          break;
        default: continue;  // xdata holds no other kinds
      }
      out.push_back(json{p->restype, std::move(v)});
    }
    return out;
  }

  // Files one object out through a memory filer. Class, handle, owner and fields are always
  // present, as fillObject and createObject demand them; the extras after that are written only
  // when there is something to say.
  json objectJson(AcDbObject* o) {
    noteClass(o);
    std::string where = "object " + o->objectId().handle().text() + " (" + className(o) + ")";
    AcDbMemFiler filer(AcDb::kFileFiler, m_impl.self);
    // An object that somebody already has open for reading stays that way; only access begun here
    // is ended here.
    bool borrowed = !o->isReadEnabled();
    if (borrowed) AcDbObject::Internal::beginRead(o);
    Acad::ErrorStatus es;
    try {
      es = o->dwgOutFields(&filer);
    } catch (...) {
      if (borrowed) AcDbObject::Internal::endRead(o);
      throw;
    }
    if (borrowed) AcDbObject::Internal::endRead(o);
    // The filer may have met an error that the object's own status does not report.
    if (es == Acad::eOk) es = filer.filerStatus();
    if (es != Acad::eOk) refuse(es, where + " could not file its data out (" + acadErrorStatusText(es) + ")");
    json fields = json::array();
    for (const auto& it : filer.items()) fields.push_back(itemJson(it));
    json j{{"class", className(o)},
           {"handle", o->objectId().handle().text()},
           {"owner", ref(o->ownerId())},
           {"fields", std::move(fields)}};
    if (const resbuf* x = AcDbObject::Internal::xdata(o)) j["xdata"] = xdataJson(x);
    if (ref(o->extensionDictionary()) != "0") j["extDict"] = ref(o->extensionDictionary());
    json reactors = json::array();
    for (AcDbObjectId r : o->persistentReactors()) {
      // References to unsaved reactors are dropped, as a "0" in the list would carry nothing.
      if (ref(r) != "0") reactors.push_back(ref(r));
    }
    if (!reactors.empty()) j["reactors"] = std::move(reactors);
    return j;
  }

  AcDbDatabase::Impl& m_impl;
  std::vector<AcDbObject*> m_saved;
  std::unordered_set<std::uint64_t> m_savedIds;
  std::map<std::string, json> m_classes;
};

// ---------------------------------------------------------------- reading

class Reader {
 public:
  Reader(const json& doc, AcDbDatabase& target) : m_doc(doc), m_db(target), m_impl(target.impl()) {}

  // Checks the format and the seed, makes all objects, fills them, and only then resolves the
  // header and draw order. A refusal can come at any stage and leave the target half built, so
  // callers must pass a database they can throw away.
  void read() {
    if (!m_doc.is_object()) refuse(Acad::eBadDwgHeader, "not a drawing of this system (no JSON object)");
    auto fmt = m_doc.find("format");
    if (fmt == m_doc.end() || !fmt->is_string() || fmt->get<std::string>() != kFormat)
      refuse(Acad::eBadDwgHeader, "not a drawing of this system (the format is not \"qn-drawing\")");
    auto ver = m_doc.find("version");
    if (ver == m_doc.end() || !ver->is_number_integer())
      refuse(Acad::eBadDwgHeader, "the drawing names no format version");
    if (ver->get<std::int64_t>() != kVersion)
      refuse(Acad::eBadDwgHeader, "the drawing is of format version " + ver->dump() + "; this system reads version " +
                                      std::to_string(kVersion));
    // A seed that cannot grow is refused before anything is made.
    std::uint64_t seed = handleOf(member(m_doc, "handseed", "the drawing"), "the handle seed", qndb::kLastHandle + 1);
    if (seed == 0) refuse(Acad::eBadDwgFile, "the drawing's handle seed is the null handle");
    readClasses();
    const json& objects = member(m_doc, "objects", "the drawing");
    if (!objects.is_array()) refuse(Acad::eBadDwgFile, "\"objects\" is not a list");
    // Objects are all made before any is filled, because a field may name a handle that comes
    // later in the list.
    for (const json& o : objects) createObject(o);
    // createObject appends exactly one object or throws, so index i means the same object in both
    // lists.
    for (std::size_t i = 0; i < m_created.size(); ++i) fillObject(objects[i], m_created[i]);
    // Needs the owners that fillObject sets, so it cannot run any earlier.
    refuseOwnerCycles();
    readHeader();
    readDrawOrder();
    // Keeps the larger of the two seeds, since going back could hand out a handle already in use.
    // With the target at 50 and the drawing at 40, 50 stays.
    if (seed > m_impl.handseed) m_impl.handseed = seed;
    // Closing waits until every step that can still refuse the drawing is past.
    for (AcDbObject* o : m_created) AcDbObject::Internal::closeQuietly(o);
  }

 private:
  struct ClassInfo {
    std::string parent, dxfName, appName;
  };

  // The list may be missing altogether. A name or parent that is not a text makes the library
  // throw, which parseDrawing reports as a malformed drawing; if a name appears twice, the later
  // entry wins.
  void readClasses() {
    auto it = m_doc.find("classes");
    if (it == m_doc.end()) return;
    if (!it->is_array()) refuse(Acad::eBadDwgFile, "\"classes\" is not a list");
    for (const json& c : *it) {
      if (!c.is_object()) refuse(Acad::eBadDwgFile, "a class entry is not an object");
      std::string name = member(c, "name", "a class entry").get<std::string>();
      ClassInfo info;
      if (c.contains("parent")) info.parent = c["parent"].get<std::string>();
      if (c.contains("dxfName")) info.dxfName = c["dxfName"].get<std::string>();
      if (c.contains("appName")) info.appName = c["appName"].get<std::string>();
      m_classes[name] = std::move(info);
    }
  }

  // The parents of a class as the drawing records them.
  std::vector<std::string> parentsOf(const std::string& name) const {
    std::vector<std::string> out;
    // Guards against parents that lead back to a class already listed. If A names B and B names A,
    // the parents of A are just B.
    std::set<std::string> seen{name};
    for (auto it = m_classes.find(name); it != m_classes.end() && !it->second.parent.empty();
         it = m_classes.find(out.back())) {
      if (!seen.insert(it->second.parent).second) break;
      out.push_back(it->second.parent);
    }
    return out;
  }

  // Makes the object and enters it in the database under the handle from the drawing. Its owner,
  // fields and extras are left to fillObject.
  void createObject(const json& j) {
    if (!j.is_object()) refuse(Acad::eBadDwgFile, "an object entry is not an object");
    const json& cls = member(j, "class", "an object entry");
    if (!cls.is_string()) refuse(Acad::eBadDwgFile, "an object's class is not a text");
    std::string name = cls.get<std::string>();
    std::uint64_t handle = handleOf(member(j, "handle", "an object of class " + name), "an object's handle");
    if (handle == 0) refuse(Acad::eBadDwgFile, "an object of class " + name + " has the null handle");
    AcDbObject* obj = nullptr;
    // A class that is registered but has no constructor also ends up as a proxy.
    if (AcRxClass* rc = acrxFindClass(name.c_str()); rc && rc->constructor()) {
      AcRxObject* raw = rc->create();
      obj = dynamic_cast<AcDbObject*>(raw);
      if (!obj) {
        // Nothing else holds the object yet, so it has to be deleted before the refusal is thrown.
        delete raw;
        refuse(Acad::eBadDwgFile, "class " + name + " does not make database objects");
      }
    } else {
      std::vector<std::string> parents = parentsOf(name);
      bool entity = false;
      // The recorded ancestry alone decides which proxy is made. A class absent from the drawing's
      // list has no parents here and becomes an AcDbProxyObject.
      for (const std::string& p : parents) entity = entity || p == "AcDbEntity";
      AcDbProxyData* data;
      if (entity) {
        auto* p = new AcDbProxyEntity;
        data = &p->proxyData();
        obj = p;
      } else {
        auto* p = new AcDbProxyObject;
        data = &p->proxyData();
        obj = p;
      }
      // Kept so that a later save can write the object under its own class again, through
      // className and noteClass.
      data->className = name;
      data->parents = parents;
      if (auto it = m_classes.find(name); it != m_classes.end()) {
        data->dxfName = it->second.dxfName;
        data->appName = it->second.appName;
      }
    }
    AcDbObjectId id;
    Acad::ErrorStatus es = m_impl.addObject(obj, id, handle);
    if (es != Acad::eOk) {
      delete obj;
      refuse(Acad::eBadDwgFile, "handle " + AcDbHandle(handle).text() + " is used by two objects");
    }
    m_created.push_back(obj);
  }

  // Every owner chain ends: an object that owns itself, directly or through
  // others, makes the drawing malformed.
  void refuseOwnerCycles() const {
    enum : char { kOnPath = 1, kEnds = 2 };
    // An object is marked kOnPath during the walk that first meets it and kEnds once that walk has
    // reached the end of its chain. Each object is therefore put on a path only once, however many
    // chains share it.
    std::unordered_map<const AcDbObject*, char> state;
    std::vector<const AcDbObject*> path;
    for (const AcDbObject* o : m_created) {
      path.clear();
      const AcDbObject* p = o;
      while (p && !state.count(p)) {
        state[p] = kOnPath;
        path.push_back(p);
        p = qndb::objectOf(p->ownerId());
      }
      // Earlier walks left only kEnds behind, so kOnPath means that this walk has met itself. If A
      // is owned by B and B by A, the walk marks A and B and then arrives at A again.
      if (p && state[p] == kOnPath)
        refuse(Acad::eBadDwgFile, "object " + p->objectId().handle().text() + " (" + className(p) +
                                      ") owns itself through a cycle of owners");
      for (const AcDbObject* q : path) state[q] = kEnds;
    }
  }

  // Handle 0 is a legal null id; any other handle must belong to an object in the target, so this
  // works only after the objects are made.
  AcDbObjectId idOf(std::uint64_t handle, const std::string& where) const {
    if (handle == 0) return AcDbObjectId::kNull;
    auto it = m_impl.byHandle.find(handle);
    if (it == m_impl.byHandle.end() || !qndb::objectOf(it->second))
      refuse(Acad::eBadDwgFile, where + " names handle " + AcDbHandle(handle).text() + ", which the drawing lacks");
    return it->second;
  }

  // Checks one pair of kind and value and turns it into a filer item, the reverse of itemJson. The
  // context in where appears only in messages.
  AcDbMemFiler::Item itemOf(const json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_string()) refuse(Acad::eBadDwgFile, where + " has a malformed field");
    AcDbMemFiler::Item it;
    if (!AcDbMemFiler::kindFromName(j[0].get<std::string>(), it.kind))
      refuse(Acad::eBadDwgFile, where + " has a field of unknown kind \"" + j[0].get<std::string>() + "\"");
    const json& v = j[1];
    auto coords = [&](std::size_t n) {
      if (!v.is_array() || v.size() != n) refuse(Acad::eBadDwgFile, where + " has a malformed point or vector");
      for (std::size_t k = 0; k < n; ++k) it.d[k] = realOf(v[k]);
    };
    switch (it.kind) {
      case Kind::kBool:
        if (!v.is_boolean()) refuse(Acad::eBadDwgFile, where + " has a malformed boolean");
        it.i = v.get<bool>() ? 1 : 0;
        break;
      case Kind::kUInt64:
        // Negative numbers and fractions fail this test; ordinary non-negative integers pass
        // because the library parses them as unsigned.
        if (!v.is_number_unsigned()) refuse(Acad::eBadDwgFile, where + " has a malformed integer");
        it.i = static_cast<std::int64_t>(v.get<std::uint64_t>());
        break;
      case Kind::kInt8: it.i = intIn(v, INT8_MIN, INT8_MAX, where + "'s 8-bit field"); break;
      case Kind::kInt16: it.i = intIn(v, INT16_MIN, INT16_MAX, where + "'s 16-bit field"); break;
      case Kind::kInt32: it.i = intIn(v, INT32_MIN, INT32_MAX, where + "'s 32-bit field"); break;
      case Kind::kInt64: it.i = intOf(v); break;
      case Kind::kUInt8: it.i = intIn(v, 0, UINT8_MAX, where + "'s unsigned 8-bit field"); break;
      case Kind::kUInt16: it.i = intIn(v, 0, UINT16_MAX, where + "'s unsigned 16-bit field"); break;
      case Kind::kUInt32: it.i = intIn(v, 0, UINT32_MAX, where + "'s unsigned 32-bit field"); break;
      case Kind::kDouble: it.d[0] = realOf(v); break;
      case Kind::kString: it.s = textOf(v); break;
      case Kind::kBytes: case Kind::kBinaryChunk:
        if (!v.is_string()) refuse(Acad::eBadDwgFile, where + " has malformed bytes");
        it.s = bytesOfHex(v.get<std::string>());
        break;
      case Kind::kPoint2d: case Kind::kVector2d: coords(2); break;
      case Kind::kPoint3d: case Kind::kVector3d: coords(3); break;
      // Stored as a bare number, with no demand that an object has this handle, unlike the id
      // kinds below.
      case Kind::kHandle: it.i = static_cast<std::int64_t>(handleOf(v, "a handle field")); break;
      case Kind::kHardOwnershipId: case Kind::kSoftOwnershipId:
      case Kind::kHardPointerId: case Kind::kSoftPointerId:
        it.id = idOf(handleOf(v, "an id field"), where);
        break;
    }
    return it;
  }

  resbuf* xdataOf(const json& arr, const std::string& where) const {
    if (!arr.is_array()) refuse(Acad::eBadDwgFile, where + " has malformed xdata");
    resbuf* head = nullptr;
    // Points at the link to be filled next, so the first node and later ones are appended in the
    // same way and the chain is never walked.
    resbuf** tail = &head;
    try {
      for (const json& e : arr) {
        if (!e.is_array() || e.size() != 2 || !e[0].is_number_integer())
          refuse(Acad::eBadDwgFile, where + " has a malformed xdata item");
        int code = static_cast<int>(e[0].get<std::int64_t>());
        // Extended data runs from code 1000 to 1071 and opens with a registered application name,
        // code 1001. A list that starts with 1070 is refused.
        if (code < 1000 || code > 1071 || (head == nullptr && code != 1001))
          refuse(Acad::eBadDwgFile, where + " has xdata code " + std::to_string(code) + " out of place");
        resbuf* rb = acutNewRb(code);
        if (!rb) refuse(Acad::eOutOfMemory, "out of memory");
        *tail = rb;
        // The node is already linked before its value is read, so if the value is refused, the
        // handler below releases this node with the rest.
        tail = &rb->rbnext;
        const json& v = e[1];
        switch (qndb::storageOf(code)) {
          case Storage::kText: {
            std::string s = textOf(v);
            acutNewString(s.c_str(), rb->resval.rstring);
            break;
          }
          case Storage::kReal: rb->resval.rreal = realOf(v); break;
          case Storage::kPoint:
            if (!v.is_array() || v.size() != 3) refuse(Acad::eBadDwgFile, where + " has a malformed xdata point");
            for (int k = 0; k < 3; ++k) rb->resval.rpoint[k] = realOf(v[static_cast<std::size_t>(k)]);
            break;
          case Storage::kShort:
            rb->resval.rint = static_cast<short>(
                intIn(v, INT16_MIN, INT16_MAX, where + "'s xdata code " + std::to_string(code) + " (16-bit)"));
            break;
          case Storage::kLong:
            rb->resval.rlong = static_cast<std::int32_t>(
                intIn(v, INT32_MIN, INT32_MAX, where + "'s xdata code " + std::to_string(code) + " (32-bit)"));
            break;
          case Storage::kBinary: {
            if (!v.is_string()) refuse(Acad::eBadDwgFile, where + " has a malformed xdata chunk");
            std::string bytes = bytesOfHex(v.get<std::string>());
            // The length is stored in a short, which ends at 32767.
            if (bytes.size() > 32767) refuse(Acad::eBadDwgFile, where + " has an xdata chunk too long");
            rb->resval.rbinary.clen = static_cast<short>(bytes.size());
            if (!bytes.empty()) {
              rb->resval.rbinary.buf = static_cast<char*>(std::malloc(bytes.size()));
              if (!rb->resval.rbinary.buf) {
                // The length goes back to 0 so that the chain being released does not claim bytes
                // it lacks.
                rb->resval.rbinary.clen = 0;
                refuse(Acad::eOutOfMemory, "out of memory");
              }
              std::memcpy(rb->resval.rbinary.buf, bytes.data(), bytes.size());
            }
            break;
          }
          default: refuse(Acad::eBadDwgFile, where + " has xdata code " + std::to_string(code) + " without a value");
        }
      }
      if (!acutCheckChain(head)) refuse(Acad::eBadDwgFile, where + " has xdata that does not fit its codes");
    } catch (...) {
      acutRelRb(head);
      throw;
    }
    return head;
  }

  // Gives an object its owner, fields and extras. The ids in them resolve to objects that may
  // still be unfilled, so only their existence and class can be relied on here.
  void fillObject(const json& j, AcDbObject* obj) {
    std::string where = "object " + obj->objectId().handle().text() + " (" + j.at("class").get<std::string>() + ")";
    AcDbObject::Internal::setOwner(obj, idOf(handleOf(member(j, "owner", where), "an owner"), where));
    const json& fields = member(j, "fields", where);
    if (!fields.is_array()) refuse(Acad::eBadDwgFile, where + " has fields that are not a list");
    AcDbMemFiler filer(AcDb::kFileFiler, &m_db);
    // All fields are converted before the object sees any of them, so a malformed one is refused
    // before dwgInFields starts.
    for (const json& f : fields) filer.items().push_back(itemOf(f, where));
    Acad::ErrorStatus es = obj->dwgInFields(&filer);
    if (es == Acad::eOk) es = filer.filerStatus();
    if (es != Acad::eOk)
      refuse(Acad::eBadDwgFile, where + " could not read its data (" + std::string(acadErrorStatusText(es)) +
                                    " at field " + std::to_string(filer.position() + 1) + ")");
    // Fields left over mean that the class and the drawing disagree about the layout, which is
    // refused rather than losing the rest silently.
    if (!filer.atEnd())
      refuse(Acad::eBadDwgFile, where + " left " + std::to_string(filer.items().size() - filer.position()) +
                                    " of its fields unread");
    if (auto x = j.find("xdata"); x != j.end()) AcDbObject::Internal::xdata(obj) = xdataOf(*x, where);
    if (auto d = j.find("extDict"); d != j.end()) {
      AcDbObjectId dict = idOf(handleOf(*d, "an extension dictionary"), where);
      // A null handle is accepted and means no extension dictionary; anything else must be one.
      if (!dict.isNull() && !AcDbDictionary::cast(qndb::objectOf(dict)))
        refuse(Acad::eBadDwgFile, where + " has an extension dictionary that is no dictionary");
      AcDbObject::Internal::setExtDict(obj, dict);
    }
    if (auto r = j.find("reactors"); r != j.end()) {
      if (!r->is_array()) refuse(Acad::eBadDwgFile, where + " has reactors that are not a list");
      auto& list = AcDbObject::Internal::reactors(obj);
      for (const json& h : *r) {
        AcDbObjectId id = idOf(handleOf(h, "a reactor"), where);
        if (!id.isNull()) list.push_back(id);
      }
    }
  }

  template <class T>
  AcDbObjectId root(const json& header, const char* key) const {
    // Looks up one required header entry and checks its class through T. idOf lets a null handle
    // through, but the cast then finds no object and the drawing is refused.
    std::string where = std::string("the drawing's ") + key;
    AcDbObjectId id = idOf(handleOf(member(header, key, "the drawing's header"), key), where);
    if (!T::cast(qndb::objectOf(id)))
      refuse(Acad::eBadDwgFile, where + " is missing or not a " + T::desc()->name());
    return id;
  }

  // Drawings saved before draw orders were kept have none: appended order.
  void readDrawOrder() {
    auto it = m_doc.find("drawOrder");
    if (it == m_doc.end()) return;
    if (!it->is_array()) refuse(Acad::eBadDwgFile, "\"drawOrder\" is not a list");
    // Collected apart and moved in at the end, so the database never holds a partly read order.
    std::vector<AcDbObjectId> order;
    for (const json& h : *it) {
      AcDbObjectId id = idOf(handleOf(h, "a draw-order entry"), "the draw order");
      if (id.isNull() || !AcDbEntity::cast(qndb::objectOf(id)))
        refuse(Acad::eBadDwgFile, "the draw order names " + h.dump() + ", which is no entity");
      order.push_back(id);
    }
    m_impl.drawOrder = std::move(order);
  }

  void readHeader() {
    const json& h = member(m_doc, "header", "the drawing");
    if (!h.is_object()) refuse(Acad::eBadDwgFile, "the drawing's header is not an object");
    m_impl.blockTable = root<AcDbBlockTable>(h, "blockTable");
    m_impl.layerTable = root<AcDbLayerTable>(h, "layerTable");
    m_impl.textStyleTable = root<AcDbTextStyleTable>(h, "textStyleTable");
    m_impl.linetypeTable = root<AcDbLinetypeTable>(h, "linetypeTable");
    m_impl.viewTable = root<AcDbViewTable>(h, "viewTable");
    m_impl.ucsTable = root<AcDbUCSTable>(h, "ucsTable");
    m_impl.viewportTable = root<AcDbViewportTable>(h, "viewportTable");
    m_impl.regAppTable = root<AcDbRegAppTable>(h, "regAppTable");
    m_impl.dimStyleTable = root<AcDbDimStyleTable>(h, "dimStyleTable");
    m_impl.nod = root<AcDbDictionary>(h, "namedObjects");
    m_impl.modelSpace = root<AcDbBlockTableRecord>(h, "modelSpace");
    m_impl.paperSpace = root<AcDbBlockTableRecord>(h, "paperSpace");
    m_impl.layerZero = root<AcDbLayerTableRecord>(h, "layerZero");
    m_impl.ltByLayer = root<AcDbLinetypeTableRecord>(h, "byLayer");
    m_impl.ltByBlock = root<AcDbLinetypeTableRecord>(h, "byBlock");
    m_impl.ltContinuous = root<AcDbLinetypeTableRecord>(h, "continuous");
    m_impl.textStyle = root<AcDbTextStyleTableRecord>(h, "textStyle");
    m_impl.clayer = root<AcDbLayerTableRecord>(h, "clayer");
    // The file states the positive form, so the flag is inverted. If the entry is missing or not a
    // boolean, the target keeps the setting it had.
    if (auto u = h.find("undoRecording"); u != h.end() && u->is_boolean()) m_impl.undoDisabled = !u->get<bool>();
  }

  const json& m_doc;
  AcDbDatabase& m_db;
  AcDbDatabase::Impl& m_impl;
  std::map<std::string, ClassInfo> m_classes;
  std::vector<AcDbObject*> m_created;
};

// Records the reason and hands the status back, so callers can report and return in one statement.
// An empty path leaves out the prefix.
Acad::ErrorStatus fail(Acad::ErrorStatus es, const std::string& path, const std::string& why) {
  g_error = path.empty() ? why : path + ": " + why;
  return es;
}

// Reads drawing text into `target` (a fresh database). eOk, or the status
// with `why`.
Acad::ErrorStatus parseDrawing(const std::string& bytes, AcDbDatabase& target, std::string& why) {
  // With exceptions switched off, bad text yields a discarded value instead of a throw.
  json doc = json::parse(bytes, nullptr, false);
  if (doc.is_discarded()) {
    // The first character that is not blank tells foreign files from damaged ones: "hello" gives
    // eBadDwgHeader, while a text that breaks off after an opening brace gives eBadDwgFile.
    std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || bytes[first] != '{') {
      why = "not a drawing of this system";
      return Acad::eBadDwgHeader;
    }
    why = "the drawing is truncated or damaged (not well-formed JSON)";
    return Acad::eBadDwgFile;
  }
  try {
    // Refusal does not derive from std::exception and needs its own handler. The library's
    // exceptions do, so they must be caught before the general case to keep their message.
    Reader(doc, target).read();
  } catch (const Refusal& r) {
    why = r.message;
    return r.status;
  } catch (const json::exception& e) {
    why = std::string("the drawing is malformed: ") + e.what();
    return Acad::eBadDwgFile;
  } catch (const std::exception& e) {
    why = std::string("the drawing could not be read: ") + e.what();
    return Acad::eBadDwgFile;
  }
  return Acad::eOk;
}

}  // namespace

void qndb::setDrawingError(std::string text) { g_error = std::move(text); }

// The pointer stays good only until the next save, read or setDrawingError on this thread changes
// the text.
const char* acdbLastDrawingError() { return g_error.c_str(); }

// Writes the drawing and takes over the new file name only after everything has succeeded, so a
// failed save leaves the database with its former name.
Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* path) {
  if (!path || !*path) return fail(Acad::eInvalidInput, "", "no file name given");
  std::string resolved = qnwin::ResolvePath(path);
  std::string why, target;
  if (qndb::CheckDrawingPath(resolved, why, &target) == qndb::DrawingPathKind::kRefused)
    return fail(Acad::eCantOpenFile, resolved, why);
  qndb::RemoveStaleSaveTemporaries(target);
  std::string text;
  // The text is finished before writeDrawingFile is called, so an object that cannot be filed out
  // stops the save before that step.
  try {
    text = Writer(*m_impl).document().dump(1);
  } catch (const Refusal& r) {
    return fail(r.status, resolved, r.message);
  } catch (const std::exception& e) {
    return fail(Acad::eFilerError, resolved, std::string("the drawing could not be written: ") + e.what());
  }
  // Handed to writeDrawingFile as its check: it loads the file at the given path into a scratch
  // database and passes only if Reader accepts all of it. The reason for a failure comes back in
  // refusal.
  auto readsBack = [](const std::string& temp, std::string& refusal) {
    std::string bytes;
    bool missing = false;
    if (!qndb::readDrawingBytes(temp, bytes, refusal, missing)) return false;
    AcDbDatabase scratch(false);
    return parseDrawing(bytes, scratch, refusal) == Acad::eOk;
  };
  if (Acad::ErrorStatus es = qndb::writeDrawingFile(target, text, readsBack, why); es != Acad::eOk)
    return fail(es, resolved, why);
  m_impl->filename = resolved;
  g_error.clear();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::save() {
  if (m_impl->filename.empty()) return fail(Acad::eNotApplicable, "", "the drawing has no file name yet");
  // saveAs assigns the stored name, so it is given a pointer into a copy and not into the string
  // it will overwrite.
  std::string name = m_impl->filename;
  return saveAs(name.c_str());
}

// Loads a file in place of the current contents. Each failure returns before the swap, so the
// database keeps its old objects and name.
Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* path) {
  if (!path || !*path) return fail(Acad::eInvalidInput, "", "no file name given");
  std::string resolved = qnwin::ResolvePath(path);
  // The old objects go away with the replaced contents, so a pointer from an open one would be
  // left dangling.
  if (m_impl->anyObjectOpen())
    return fail(Acad::eInvalidOpenState, resolved, "an object of the database it would replace is still open");
  std::string why, target;
  switch (qndb::CheckDrawingPath(resolved, why, &target)) {
    case qndb::DrawingPathKind::kMissing: return fail(Acad::eFileNotFound, resolved, "no such file");
    case qndb::DrawingPathKind::kRefused: return fail(Acad::eCantOpenFile, resolved, why);
    case qndb::DrawingPathKind::kFile: break;
  }
  qndb::RemoveStaleSaveTemporaries(target);
  std::string bytes;
  bool missing = false;
  if (!qndb::readDrawingBytes(target, bytes, why, missing))
    return fail(missing ? Acad::eFileNotFound : Acad::eCantOpenFile, resolved, why);
  // Parsing goes into a separate database, because Reader can stop halfway; on failure it is
  // simply discarded.
  auto fresh = std::make_unique<AcDbDatabase>(false);
  Acad::ErrorStatus es = parseDrawing(bytes, *fresh, why);
  if (es != Acad::eOk) return fail(es, resolved, why);
  // After the swap fresh holds the old contents and destroys them when it goes out of scope.
  std::swap(m_impl, fresh->m_impl);
  // Each Impl has changed hands, so both must be tied to the database that now holds them. That
  // includes the old one, which still has to be torn down under its new holder.
  m_impl->adopt(this);
  fresh->m_impl->adopt(fresh.get());
  m_impl->filename = resolved;
  g_error.clear();
  return Acad::eOk;
}
