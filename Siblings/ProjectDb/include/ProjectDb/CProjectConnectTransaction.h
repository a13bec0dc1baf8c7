// A scope that holds one connection and one transaction on it: everything
// written through the connection while the scope lives is kept together or
// not at all. The destructor commits, unless Rollback was called or the scope
// is left by an exception, in which case everything written in the scope is
// undone. Scopes nest (the inner one is a savepoint of the outer). The
// outermost scope is a write transaction from its start (BEGIN IMMEDIATE),
// waiting up to the connection's busy timeout for another writer; when it
// cannot begin, IsActive is 0 and the connection's GetLastError says why.
// A scope that only reads (kRead) begins deferred: it takes no write lock
// and so does not wait for another writer.
#pragma once

#include "ProjectDb/CConnect_sqlite.h"

#include <memory>

class CProjectConnectTransaction {
public:
    // On the project connection (kind 0), or on the one given.
    enum Mode { kWrite, kRead };
    explicit CProjectConnectTransaction(Mode mode = kWrite);
    explicit CProjectConnectTransaction(std::shared_ptr<CConnect_sqlite> connect, Mode mode = kWrite);
    ~CProjectConnectTransaction();
    CProjectConnectTransaction(const CProjectConnectTransaction&) = delete;
    CProjectConnectTransaction& operator=(const CProjectConnectTransaction&) = delete;

    // Whether the transaction is open (a project was connected and the
    // transaction began).
    int IsActive() const { return m_active ? 1 : 0; }
    CConnect_sqlite* GetConnect() const { return m_connect.get(); }
    // End the transaction early. 1 on success; 0 when it is not active.
    int Commit();
    int Rollback();

private:
    void Begin(Mode mode);

    std::shared_ptr<CConnect_sqlite> m_connect;
    bool m_active = false;
    int m_uncaught = 0;
};
