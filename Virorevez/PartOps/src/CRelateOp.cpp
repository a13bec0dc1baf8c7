// The relation query cache: id lists per operation object, rebuilt from a
// filtered selection of the drawing, and box queries on them.
#include "PartOps/CRelateOp.h"

#include "CadGlue/QnFun.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbPolyline.h"
#include "Host/AdsDef.h"
#include "PartOps/CGjOp.h"
#include "PartOps/SLPubFun.h"
#include "ToolChest/QnCommon.h"

namespace {

// Stopwatches of the one-operation query: whole query, cache fetch, box pass.
constexpr int kRelateClockQuery = 13;
constexpr int kRelateClockFetch = 14;
constexpr int kRelateClockBoxes = 15;

// Null when the registry has no object for the type; the callers then skip that type without an
// error.
CGjOp* RelateOpOfType(int type)
{
    CGjOp* op = nullptr;
    if (!CRegistOpSingle::GetMe(static_cast<CRegistOpSingle::EOpSingle_T>(type), op)) return nullptr;
    return op;
}


}  // namespace

CRelateOp* CRelateOp::s_instance = nullptr;

// A closed document's database goes, and another may later take its
// address: its entries must go with it.
class CRelateOp::DocWatch : public AcApDocManagerReactor {
public:
    // The reactor is registered for as long as this object lives, and the owner holds it in
    // m_watch, so the callback cannot reach a deleted cache.
    explicit DocWatch(CRelateOp& owner) : m_owner(owner) { acDocManager->addReactor(this); }
    ~DocWatch() override { acDocManager->removeReactor(this); }
    void documentToBeDestroyed(AcApDocument* doc) override
    {
        // The cache is keyed by database address, so erasing by that key drops the entries of this
        // document alone.
        if (doc) m_owner.m_cache.erase(doc->database());
    }

private:
    CRelateOp& m_owner;
};

CRelateOp::CRelateOp() : m_watch(std::make_unique<DocWatch>(*this)) {}

// Defined here because DocWatch is a complete type only in this file, and destroying m_watch needs
// that.
CRelateOp::~CRelateOp() = default;

CRelateOp::Entries& CRelateOp::Current()
{
    // Each drawing has its own entries, chosen by the working database at the time of the call;
    // the index operator makes an empty set on first use.
    return m_cache[acdbHostApplicationServices()->workingDatabase()];
}

CRelateOp* CRelateOp::Instance()
{
    if (!s_instance) s_instance = new CRelateOp;
    return s_instance;
}

// Pointers taken from Instance earlier are dangling afterwards. The next Instance call starts
// again with an empty cache.
void CRelateOp::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

// Runs a fresh selection with the operation's filter, replaces the cached list with the outcome,
// and appends the same ids to the caller's list without clearing it.
void CRelateOp::ReGet(CGjOp* op, AcDbObjectIdArray& ids)
{
    if (!op) return;
    Entries& cache = Current();
    // The entry has to exist before SetValueAt can address it by index. It also stays, empty or
    // with its old ids, when the filter cannot be had.
    if (cache.Find(op) < 0) cache.Add(op, AcDbObjectIdArray{});
    resbuf* filter = nullptr;
    if (op->GetFilter(filter) != 1) {
        // The filter may have been partly built even on failure, and this function owns it either
        // way.
        if (filter) acutRelRb(filter);
        return;
    }
    AcDbObjectIdArray found;
    {
        QnFun::cad::ArxDbgSelSet set;
        if (set.allSelect(filter) == QnFun::cad::ArxDbgSelSet::kSelected) set.asArray(found);
    }
    if (filter) acutRelRb(filter);
    // Stored even when nothing was selected, so ids from an earlier selection do not linger.
    cache.SetValueAt(cache.Find(op), found);
    ids.insert(ids.end(), found.begin(), found.end());
}

void CRelateOp::ReGet(CGjOp* op)
{
    AcDbObjectIdArray unused;
    ReGet(op, unused);
}

void CRelateOp::ReGet(CRegistOpSingle::EOpSingle_T type)
{
    AcDbObjectIdArray unused;
    ReGet(type, unused);
}

void CRelateOp::ReGet(CRegistOpSingle::EOpSingle_T type, AcDbObjectIdArray& ids)
{
    if (CGjOp* op = RelateOpOfType(type)) ReGet(op, ids);
}

void CRelateOp::ReGet(std::vector<CRegistOpSingle::EOpSingle_T> types)
{
    AcDbObjectIdArray unused;
    ReGet(std::move(types), unused);
}

void CRelateOp::ReGet(std::vector<CRegistOpSingle::EOpSingle_T> types, AcDbObjectIdArray& ids)
{
    for (CRegistOpSingle::EOpSingle_T type : types) ReGet(type, ids);
}

void CRelateOp::ReGet(const std::vector<int>& comTypes)
{
    for (int comType : comTypes) {
        CGjOp* op = nullptr;
        if (!CRegistOpSingle::GetMeByComType(comType, op) || !op) continue;
        CRegistOpSingle::EOpSingle_T type = CRegistOpSingle::eOpError;
        // Goes back through the type to reach the common overload; an object that has no type is
        // skipped. Two component types with the same object run its selection twice.
        if (CRegistOpSingle::GetOpType(op, type)) ReGet(type);
    }
}

void CRelateOp::ReGetAll()
{
    // Costs one selection over the drawing for each type that has an object.
    for (int type = 0; type <= CRegistOpSingle::eOpLast; ++type)
        ReGet(static_cast<CRegistOpSingle::EOpSingle_T>(type));
}

void CRelateOp::GetObjBy(CRegistOpSingle::EOpSingle_T type, AcDbObjectIdArray& ids)
{
    CGjOp* op = RelateOpOfType(type);
    if (!op) return;
    AcDbObjectIdArray cached;
    // Reads the cache only and never selects, so a type that was not fetched before adds nothing.
    // Found ids are appended.
    if (!Current().Lookup(op, cached)) return;
    ids.insert(ids.end(), cached.begin(), cached.end());
}

void CRelateOp::GetObjBy(std::vector<CRegistOpSingle::EOpSingle_T> types, AcDbObjectIdArray& ids)
{
    for (CRegistOpSingle::EOpSingle_T type : types) GetObjBy(type, ids);
}

void CRelateOp::GetObjIn(const AcDbPolyline& poly, CGjOp* op, AcDbObjectIdArray& ids, int)
{
    qncommon::BeginClock(kRelateClockQuery);
    ids.clear();
    qncommon::BeginClock(kRelateClockFetch);
    AcDbObjectIdArray candidates;
    Current().Lookup(op, candidates);
    // An empty list counts as not fetched, so an operation without objects in the drawing selects
    // again on each query. A list with ids is used as it is, and objects drawn later appear only
    // after a ReGet.
    if (candidates.empty()) ReGet(op, candidates);
    qncommon::EndClock(kRelateClockFetch);
    qncommon::BeginClock(kRelateClockBoxes);
    SLPubFun::GetObjInPerhaps(poly, candidates, ids);
    qncommon::EndClock(kRelateClockBoxes);
    qncommon::EndClock(kRelateClockQuery);
}

void CRelateOp::GetObjIn(const AcDbPolyline& poly, CRegistOpSingle::EOpSingle_T type, AcDbObjectIdArray& ids,
                         int flag)
{
    // When the type has no object the call does nothing, and the caller's list is not even
    // cleared.
    if (CGjOp* op = RelateOpOfType(type)) GetObjIn(poly, op, ids, flag);
}

void CRelateOp::GetObjIn(const AcDbPolyline& poly, std::vector<CRegistOpSingle::EOpSingle_T> types,
                         AcDbObjectIdArray& ids, int flag)
{
    for (CRegistOpSingle::EOpSingle_T type : types) {
        // The one-operation query clears its output, so each type gets its own list that is then
        // appended. With 3 hits for the first type and 2 for the second the caller gains 5;
        // passing ids straight on would leave 2.
        AcDbObjectIdArray one;
        GetObjIn(poly, type, one, flag);
        ids.insert(ids.end(), one.begin(), one.end());
    }
}

void CRelateOp::GetObjIn(const AcDbPolyline& poly, const std::vector<int>& comTypes, AcDbObjectIdArray& ids,
                         int flag)
{
    for (int comType : comTypes) {
        CGjOp* op = nullptr;
        if (!CRegistOpSingle::GetMeByComType(comType, op) || !op) continue;
        AcDbObjectIdArray one;
        GetObjIn(poly, op, one, flag);
        // Nothing is filtered for repeats: two component types that share an object add its hits
        // twice.
        ids.insert(ids.end(), one.begin(), one.end());
    }
}

void CRelateOp::GetObjIn(const AcDbPolyline& poly, AcDbObjectIdArray& ids, int flag)
{
    for (int type = 0; type <= CRegistOpSingle::eOpLast; ++type) {
        AcDbObjectIdArray one;
        GetObjIn(poly, static_cast<CRegistOpSingle::EOpSingle_T>(type), one, flag);
        ids.insert(ids.end(), one.begin(), one.end());
    }
}

void CRelateOp::GetObjIn(AcDbObjectId id, AcDbObjectIdArray& ids, int flag)
{
    CGjOp* op = SLPubFun::GetGJOpSuitable(id);
    if (!op) return;
    AcDbPolyline outline;
    if (op->GetBoundary(id, outline) != 1) return;
    // Asks every type with the object's own outline. The object itself is not taken out of the
    // answer.
    GetObjIn(outline, ids, flag);
}
