// The abstract database service: what the base answers.
#include "SqlBridge/DataServiceAbsolute.h"

CDataServiceAbsolute::CDataServiceAbsolute() = default;
CDataServiceAbsolute::~CDataServiceAbsolute() = default;

int CDataServiceAbsolute::FillDataSet(IDataFill*, std::string) { return 0; }
int CDataServiceAbsolute::Rollback() { return 1; }
int CDataServiceAbsolute::Commit() { return 1; }
int CDataServiceAbsolute::BeginTrans() { return 1; }
int CDataServiceAbsolute::Connect(std::string, std::string, std::string) { return 1; }
int CDataServiceAbsolute::Init() { return 1; }
int CDataServiceAbsolute::GetConnecting() { return 1; }
int CDataServiceAbsolute::SelectBlob(std::string, unsigned char**, int*) { return 1; }
int CDataServiceAbsolute::SelectBlobToFile(std::string, std::string) { return 1; }
int CDataServiceAbsolute::UpdateBlob(std::string, const unsigned char*, int) { return 1; }
int CDataServiceAbsolute::UpdateBlobFromFile(std::string, std::string) { return 1; }
std::string CDataServiceAbsolute::GetLastError() { return m_strLastError; }
