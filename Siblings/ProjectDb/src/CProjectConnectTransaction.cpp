#include "ProjectDb/CProjectConnectTransaction.h"

#include "ProjectDb/CConnectManager.h"

#include <exception>

CProjectConnectTransaction::CProjectConnectTransaction(Mode mode)
    : m_connect(CConnectManager::Instance()->GetSharedConnect(CQnDataBase::ProjectDataBase))
{
    Begin(mode);
}

CProjectConnectTransaction::CProjectConnectTransaction(std::shared_ptr<CConnect_sqlite> connect, Mode mode)
    : m_connect(std::move(connect))
{
    Begin(mode);
}

void CProjectConnectTransaction::Begin(Mode mode)
{
    m_uncaught = std::uncaught_exceptions();
    // The outermost scope takes the write lock at once (waiting for another
    // writer up to the busy timeout): a deferred start would meet a writer
    // at its first write and fail at once, without waiting.
    // A reading scope needs no lock beyond what its reads take.
    m_active = m_connect && m_connect->IsOpen() &&
               (mode == kRead ? m_connect->BeginTrans() : m_connect->BeginWriteTrans()) == 1;
}

CProjectConnectTransaction::~CProjectConnectTransaction()
{
    if (!m_active) return;
    if (std::uncaught_exceptions() > m_uncaught)
        Rollback();
    else
        Commit();
}

int CProjectConnectTransaction::Commit()
{
    if (!m_active) return 0;
    m_active = false;
    return m_connect->CommitTrans();
}

int CProjectConnectTransaction::Rollback()
{
    if (!m_active) return 0;
    m_active = false;
    return m_connect->RollbackTrans();
}
