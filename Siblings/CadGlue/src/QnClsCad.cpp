// The scope objects and pick records of QnCls::cad.
#include <cstdlib>

#include "CadGlue/QnCls.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcEdInput.h"
#include "Host/HostView.h"

namespace QnCls {
namespace cad {

namespace {

// ERRNO of an entity pick answered with Enter (the right button).
constexpr int kErrnoNullInput = 52;
// OSMODE bit that suspends the running object snaps.
constexpr int kOsnapOff = 16384;

// Takes short and long variables; a failed read or another type returns false and leaves value
// alone.
bool GetIntVar(const char* name, int& value)
{
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return false;
    if (rb.restype == RTSHORT)
        value = rb.resval.rint;
    else if (rb.restype == RTLONG)
        value = rb.resval.rlong;
    else
        return false;
    return true;
}

void SetIntVar(const char* name, int value)
{
    resbuf rb{};
    rb.restype = RTSHORT;
    // The value has to fit a short. OSMODE with the suspend bit does: 16383 | 16384 is 32767, the
    // largest short.
    rb.resval.rint = static_cast<short>(value);
    acedSetVar(name, &rb);
}

// Whether the database still exists: it is the working one or an open
// document's.
bool IsLiveDatabase(AcDbDatabase* db)
{
    return db && (db == acdbCurDwg() || acDocManager->document(db) != nullptr);
}

}  // namespace

LayerParam_T::LayerParam_T() { m_color.setColorIndex(7); }

CDocLock::CDocLock(AcApDocument* doc) : m_doc(doc ? doc : acDocManager->curDocument())
{
    // m_locked remembers whether the lock was granted, so the destructor unlocks only what was
    // locked here.
    m_locked = m_doc && acDocManager->lockDocument(m_doc, AcAp::kWrite) == Acad::eOk;
}

CDocLock::~CDocLock()
{
    if (m_locked) acDocManager->unlockDocument(m_doc);
}

CZoomE::~CZoomE()
{
    qned::ViewState* vs = qned::CurrentViewState();
    if (vs) vs->setView(qned::ZoomedToExtents(vs->view, acdbCurDwg()));
}

CDbUndoCtrl::CDbUndoCtrl(int disable, AcDbDatabase* db) : m_db(db ? db : acdbCurDwg())
{
    if (!m_db) return;
    // The former state is kept, so an inner scope ending does not turn recording back on inside an
    // outer one that disabled it.
    m_wasRecording = m_db->undoRecording();
    m_db->disableUndoRecording(disable != 0);
}

CDbUndoCtrl::~CDbUndoCtrl()
{
    if (IsLiveDatabase(m_db)) m_db->disableUndoRecording(!m_wasRecording);
}

void CSelStatus::SetHasInfo(int count, const std::string& name)
{
    m_count = count;
    m_name = name;
}

const char* CSelStatus::Keywords() { return "Remove Add Same"; }

std::string CSelStatus::GetPrompt(const std::string& prompt) const
{
    std::string text = prompt;
    if (m_count > 0) text += "(已选" + std::to_string(m_count) + "个" + m_name + ")";
    // The prompt offers the opposite of the current mode: Add while removing, Remove while adding.
    text += m_remove ? "[添加(A)/同类(S)]" : "[移除(R)/同类(S)]";
    return text;
}

bool CSelStatus::ApplyKeyword(const std::string& keyword)
{
    // Remove and Add set the mode, while Same flips its flag at each use.
    if (keyword == "Remove") m_remove = true;
    else if (keyword == "Add") m_remove = false;
    else if (keyword == "Same") m_same = !m_same;
    else return false;
    return true;
}

// Clears ERRNO so that a 52 left by an earlier pick is not taken for Enter; create the object
// before the pick it is to judge.
CRightBtForComplete::CRightBtForComplete() { SetIntVar("ERRNO", 0); }

int CRightBtForComplete::HasClickRightBt() const
{
    int value = 0;
    return GetIntVar("ERRNO", value) && value == kErrnoNullInput ? 1 : 0;
}

}  // namespace cad
}  // namespace QnCls

namespace {
// A count rather than a flag, so IsHidden stays true until the outermost scope ends.
int g_hideCount = 0;
}

CHideQNOsnap::CHideQNOsnap()
{
    ++g_hideCount;
    if (QnCls::cad::GetIntVar("OSMODE", m_osmode)) {
        m_saved = true;
        QnCls::cad::SetIntVar("OSMODE", m_osmode | QnCls::cad::kOsnapOff);
    }
}

CHideQNOsnap::~CHideQNOsnap()
{
    --g_hideCount;
    // Nested scopes unwind in turn: with OSMODE 5 the outer one sets 16389, the inner one saves
    // and restores 16389, and the outer one brings back 5.
    if (m_saved) QnCls::cad::SetIntVar("OSMODE", m_osmode);
}

bool CHideQNOsnap::IsHidden() { return g_hideCount > 0; }
