/*
 * Opens database objects and holds each in m_open until it is closed, singly or all together in
 * reverse order of opening, at the latest by the destructor. Failed opens are recorded in m_last
 * with their status, id and place of call.
 */
#include "CadGlue/QnAcDbOpenAction.h"

#include <algorithm>

CQnAcDbOpenAction::~CQnAcDbOpenAction() { CloseAction(); }

Acad::ErrorStatus CQnAcDbOpenAction::Fail(Acad::ErrorStatus es, AcDbObjectId id, const char* unit,
                                          int line)
{
    m_last.status = es;
    m_last.id = id;
    m_last.unit = unit ? unit : "";
    m_last.line = line;
    return es;
}

Acad::ErrorStatus CQnAcDbOpenAction::OpenObject(AcDbObject*& obj, AcDbObjectId id,
                                                AcDb::OpenMode mode, bool openErased,
                                                const char* unit, int line)
{
    AcDbObject* p = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(p, id, mode, openErased);
    // An eOk without an object is reported as eNullObjectPointer, so success implies a usable
    // pointer. On failure obj is not changed.
    if (es != Acad::eOk || !p) return Fail(es == Acad::eOk ? Acad::eNullObjectPointer : es, id, unit, line);
    m_open.push_back({p, id});
    obj = p;
    return Acad::eOk;
}

Acad::ErrorStatus CQnAcDbOpenAction::OpenEntity(AcDbEntity*& ent, AcDbObjectId id,
                                                AcDb::OpenMode mode, bool openErased,
                                                const char* unit, int line)
{
    return Open<AcDbEntity>(ent, id, mode, openErased, unit, line);
}

void CQnAcDbOpenAction::CloseOne(AcDbObject* obj, AcDbObjectId id)
{
    // The database may have gone (and deleted the object) since the open.
    if (!id.isValid()) return;
    obj->close();
}

bool CQnAcDbOpenAction::CloseObject(AcDbObject* obj)
{
    // Searches from the newest entry, so an object held twice has its latest open closed first.
    auto it = std::find_if(m_open.rbegin(), m_open.rend(), [&](const Held& h) { return h.obj == obj; });
    if (it == m_open.rend()) return false;
    Held held = *it;
    // The base of a reverse iterator lies one past its element, hence the step before taking it.
    m_open.erase(std::next(it).base());
    CloseOne(held.obj, held.id);
    return true;
}

void CQnAcDbOpenAction::CloseAction()
{
    while (!m_open.empty()) {
        Held held = m_open.back();
        m_open.pop_back();
        CloseOne(held.obj, held.id);
    }
}
