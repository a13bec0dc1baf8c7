#pragma once
// Scoped opening of drawing objects.
//
// CQnAcDbOpenAction opens objects by id and remembers each one it opened;
// CloseAction (and the destructor) closes all of them, last opened first.
// An object that the caller closed by itself must not be left in the action:
// give it back with CloseObject instead. An object whose database went in the
// meantime is not touched again (its id no longer names an object).
//
// Every failed open is remembered with the caller's source unit and line
// (LastError) for the caller's own report; nothing is printed.
//
// TQnAcDbOpenAcTion<T> opens one object and accepts it only when it is a T
// (or derives from it): any other object is closed again at once and the
// status is Acad::eNotThatKindOfClass (46). Whatever it holds is closed by
// Close, by the next Open, and by its destructor.
#include <string>
#include <type_traits>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbObject.h"

class CQnAcDbOpenAction {
 public:
    struct Failure {
        Acad::ErrorStatus status = Acad::eOk;
        AcDbObjectId id;
        std::string unit;
        int line = 0;
    };

    CQnAcDbOpenAction() = default;
    CQnAcDbOpenAction(const CQnAcDbOpenAction&) = delete;
    CQnAcDbOpenAction& operator=(const CQnAcDbOpenAction&) = delete;
    virtual ~CQnAcDbOpenAction();

    // The host's open (acdbOpenObject): `obj` is set only on eOk.
    Acad::ErrorStatus OpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false, const char* unit = "", int line = 0);
    // The same for an entity: eNotThatKindOfClass (nothing left open) for
    // another object.
    Acad::ErrorStatus OpenEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false, const char* unit = "", int line = 0);
    template <class T>
    Acad::ErrorStatus Open(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false,
                           const char* unit = "", int line = 0)
    {
        AcDbObject* p = nullptr;
        Acad::ErrorStatus es = OpenObject(p, id, mode, openErased, unit, line);
        if (es != Acad::eOk) return es;
        T* t = T::cast(p);
        if (!t) {
            CloseObject(p);
            return Fail(Acad::eNotThatKindOfClass, id, unit, line);
        }
        obj = t;
        return Acad::eOk;
    }

    // Closes one object this action opened (and forgets it); false when the
    // action does not hold it.
    bool CloseObject(AcDbObject* obj);
    // Closes everything still open.
    void CloseAction();
    // Objects held open.
    std::size_t OpenCount() const { return m_open.size(); }

    const Failure& LastError() const { return m_last; }

 private:
    Acad::ErrorStatus Fail(Acad::ErrorStatus es, AcDbObjectId id, const char* unit, int line);
    static void CloseOne(AcDbObject* obj, AcDbObjectId id);

    struct Held {
        AcDbObject* obj;
        AcDbObjectId id;
    };
    std::vector<Held> m_open;
    Failure m_last;
};

template <class T>
class TQnAcDbOpenAcTion {
 public:
    TQnAcDbOpenAcTion() = default;
    TQnAcDbOpenAcTion(const TQnAcDbOpenAcTion&) = delete;
    TQnAcDbOpenAcTion& operator=(const TQnAcDbOpenAcTion&) = delete;
    virtual ~TQnAcDbOpenAcTion() { Close(); }

    Acad::ErrorStatus Open(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false,
                           const char* unit = "", int line = 0)
    {
        Close();
        return m_action.template Open<T>(obj, id, mode, openErased, unit, line);
    }
    // The caller's pointer as a plain object pointer.
    Acad::ErrorStatus Open(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                           bool openErased = false, const char* unit = "", int line = 0)
        requires(!std::is_same_v<T, AcDbObject>)
    {
        T* t = nullptr;
        Acad::ErrorStatus es = Open(t, id, mode, openErased, unit, line);
        if (es == Acad::eOk) obj = t;
        return es;
    }
    void Close() { m_action.CloseAction(); }
    bool IsOpen() const { return m_action.OpenCount() != 0; }
    const CQnAcDbOpenAction::Failure& LastError() const { return m_action.LastError(); }

 private:
    CQnAcDbOpenAction m_action;
};
