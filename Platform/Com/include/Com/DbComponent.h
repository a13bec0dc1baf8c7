// The database connection component: its class, its two interfaces and our
// implementation over SQLite.
//
// The slot numbers below count the interface's table from 0, IUnknown's
// three included; the slots nobody calls are kept as placeholders (they
// answer E_NOTIMPL) so that every operation keeps its number. Every
// operation answers a COM status; a 16-bit result is the operation's own
// answer (1 done, 0 failed), which the caller passes on.
//
// Our component (class CLSID_DbComponent, registered from the first use of
// the registry on):
//  - Connect opens (creating when missing) the SQLite file named by text 1,
//    the path as Windows writes it resolved; texts 2 and 3 are ignored. It
//    answers 1, or 0 when the file cannot be opened or is not a database.
//    PostConnect sets the wait for another writer (5 s) and answers 1.
//  - Execute runs one statement (text after it other than blanks and ';' is
//    refused); the value receives the number of rows it changed.
//  - Retrieve gives the first column of the first row as text ("" for no row
//    or null) and answers 1 when the query ran.
//  - RetrieveXml gives the rows from `start` (0 the first), at most `count`
//    of them (-1 all), as TableCache's XML form of a data set: a column of
//    integers only is an integer field, of numbers only a double field, one
//    holding a blob a blob field, any other a text field.
//  - BeginTrans, Commit, Rollback run BEGIN, COMMIT and ROLLBACK.
//  - SelectBlob gives the first column of the first row as bytes (a text as
//    its bytes; no row or null: an empty array, 1 only when a row came);
//    UpdateBlob binds the bytes to the statement's single "?" and runs it.
//    The file forms do the same with the bytes of a file.
//  - Query gives a cursor on the statement: HasRow 1 when a row is current,
//    GetField of a column of the current row, MoveNext steps.
//  - A statement that fails answers S_OK with the result 0: GetErrorText
//    then gives SQLite's message of it. A call before Connect answers
//    E_UNEXPECTED, and a null output E_POINTER, with error information.
#pragma once

#include "Com/ComBase.h"

inline constexpr CLSID CLSID_DbComponent = "{D1E1328E-CF7A-4D86-A050-265C8464BDAF}";
inline constexpr IID IID_IDbComponent = "{50D2CC59-A9BE-418D-B4B1-17E2EA500EEF}";
inline constexpr IID IID_IDbComponentRecordset = "{49EB0548-83B9-40F6-8B62-6721F6A45352}";

class IDbComponentRecordset : public IUnknown {
public:
    virtual HRESULT GetFieldCount(long* count) = 0;                           // 3
    virtual HRESULT Unused4() = 0;                                            // 4
    virtual HRESULT GetField(long index, BSTR* name, VARIANT* value) = 0;     // 5
    virtual HRESULT MoveNext(VARIANT_BOOL* more) = 0;                         // 6
    virtual HRESULT HasRow(VARIANT_BOOL* hasRow) = 0;                         // 7

protected:
    ~IDbComponentRecordset() = default;
};

class IDbComponent : public IUnknown {
public:
    // 3-6 are the automation slots of a dual interface; 7 is not called.
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT GetErrorText(BSTR* text) = 0;                                               // 8
    virtual HRESULT Connect(const BSTR& text1, const BSTR& text2, const BSTR& text3, short* result) = 0;  // 9
    virtual HRESULT Disconnect(short* result) = 0;                                              // 10
    virtual HRESULT Reserved11() = 0;
    virtual HRESULT Reserved12() = 0;
    virtual HRESULT Reserved13() = 0;
    virtual HRESULT Retrieve(const BSTR& query, BSTR* text, short* result) = 0;                 // 14
    virtual HRESULT Reserved15() = 0;
    virtual HRESULT Reserved16() = 0;
    virtual HRESULT RetrieveXml(const BSTR& query, BSTR* xml, VARIANT* value, long start, long count,
                                short* result) = 0;                                             // 17
    virtual HRESULT Reserved18() = 0;
    virtual HRESULT Execute(const BSTR& statement, VARIANT* value, short* result) = 0;          // 19
    virtual HRESULT BeginTrans(short* result) = 0;                                              // 20
    virtual HRESULT PostConnect(short* result) = 0;                                             // 21
    virtual HRESULT Commit(short* result) = 0;                                                  // 22
    virtual HRESULT Rollback() = 0;                                                             // 23
    virtual HRESULT SelectBlob(const BSTR& query, SAFEARRAY_BYTES* bytes, short* result) = 0;   // 24
    virtual HRESULT SelectBlobToFile(const BSTR& query, const BSTR& path, short* result) = 0;   // 25
    virtual HRESULT UpdateBlob(const BSTR& statement, const SAFEARRAY_BYTES& bytes, short* result) = 0;  // 26
    virtual HRESULT UpdateBlobFromFile(const BSTR& statement, const BSTR& path, short* result) = 0;      // 27
    virtual HRESULT Reserved28() = 0;
    virtual HRESULT Reserved29() = 0;
    virtual HRESULT Reserved30() = 0;
    virtual HRESULT Reserved31() = 0;
    virtual HRESULT Reserved32() = 0;
    virtual HRESULT Reserved33() = 0;
    virtual HRESULT Query(const BSTR& query, IDbComponentRecordset** recordset) = 0;           // 34

protected:
    ~IDbComponent() = default;
};

namespace qncom {

// The base of a component's implementation: the placeholder slots answer
// E_NOTIMPL.
class CDbComponentBase : public IDbComponent {
public:
    HRESULT Reserved3() final { return E_NOTIMPL; }
    HRESULT Reserved4() final { return E_NOTIMPL; }
    HRESULT Reserved5() final { return E_NOTIMPL; }
    HRESULT Reserved6() final { return E_NOTIMPL; }
    HRESULT Reserved7() final { return E_NOTIMPL; }
    HRESULT Reserved11() final { return E_NOTIMPL; }
    HRESULT Reserved12() final { return E_NOTIMPL; }
    HRESULT Reserved13() final { return E_NOTIMPL; }
    HRESULT Reserved15() final { return E_NOTIMPL; }
    HRESULT Reserved16() final { return E_NOTIMPL; }
    HRESULT Reserved18() final { return E_NOTIMPL; }
    HRESULT Reserved28() final { return E_NOTIMPL; }
    HRESULT Reserved29() final { return E_NOTIMPL; }
    HRESULT Reserved30() final { return E_NOTIMPL; }
    HRESULT Reserved31() final { return E_NOTIMPL; }
    HRESULT Reserved32() final { return E_NOTIMPL; }
    HRESULT Reserved33() final { return E_NOTIMPL; }

protected:
    ~CDbComponentBase() = default;
};

// A new SQLite component (reference count 1), as the registry makes it.
IUnknown* CreateSqliteDbComponent();

// The slot of a virtual operation of an interface, counted from 0 over its
// table (a pointer to the operation, as &IDbComponent::Connect gives it).
template <class Member>
int VirtualSlot(Member member);

}  // namespace qncom

#include "Com/VirtualSlot.inl"
