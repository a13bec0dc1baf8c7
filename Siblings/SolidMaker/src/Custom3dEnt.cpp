#include "SolidMaker/Custom3dEnt.h"

#include <atomic>

ACRX_DXF_DEFINE_MEMBERS(CCustom3dEnt, AcDb3dSolid, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, QNCUSTOM3DENT,
                        SolidMaker)

namespace {

std::atomic<int> g_alive{0};
std::atomic<int> g_highWater{0};

void countOne() {
  int now = ++g_alive;
  int high = g_highWater.load();
  while (now > high && !g_highWater.compare_exchange_weak(high, now)) {
  }
}

// The class is known to the host as soon as the library is loaded, so a
// drawing holding display solids reads back; it goes when the library goes.
struct ClassRegistration {
  ClassRegistration() { CCustom3dEnt::rxInit(); }
  ~ClassRegistration() {
    if (AcRxClass* c = acrxFindClass("CCustom3dEnt"); c && c == CCustom3dEnt::gpDesc) deleteAcRxClass(c);
  }
} g_registration;

}  // namespace

CCustom3dEnt::CCustom3dEnt() { countOne(); }
CCustom3dEnt::CCustom3dEnt(const TopoDS_Shape& shape) : AcDb3dSolid(shape) { countOne(); }
CCustom3dEnt::~CCustom3dEnt() { --g_alive; }

int CCustom3dEnt::aliveCount() { return g_alive.load(); }
int CCustom3dEnt::aliveHighWater() { return g_highWater.load(); }

void CCustom3dEnt::markSound() { m_sound = shape().TShape(); }

bool CCustom3dEnt::soundAsBuilt() const { return !m_sound.IsNull() && m_sound == shape().TShape(); }

AcRxObject* CCustom3dEnt::clone() const {
  AcRxObject* copy = AcDb3dSolid::clone();
  if (auto* body = CCustom3dEnt::cast(copy); body && soundAsBuilt()) body->m_sound = m_sound;
  return copy;
}
