/*
 * Lays out the quantity result, room and section information tables. Unlike the sets in
 * ProjectTables.cpp, these take their table name from the caller, so one layout can serve several
 * tables with the same columns. The name is fixed at construction, and InitFieldStr then adds the
 * fields through QnAddFields, whatever the name is.
 */
#include "ProjectDb/ResultTables.h"

#include "ProjectDb/ProjectTables.h"

CProject_ResultTable::CProject_ResultTable(const char* tableName) : CSQLDataSet(tableName) {}
int CProject_ResultTable::InitFieldStr()
{
    using F = CFieldInfo;
    // The quantity and its formulas are text, so readers wanting a number have to convert it.
    static const QnFieldDef fields[] = {
        {F::id, NFT_Integer},       {F::comid, NFT_Integer},     {F::cadhandle, NFT_Text},
        {F::positions, NFT_Text},   {F::qddeid, NFT_Text},       {F::qddename, NFT_Text},
        {F::unit, NFT_Text},        {F::mainmode, NFT_Text},     {F::topaxis, NFT_Integer},
        {F::buttonaxis, NFT_Integer}, {F::leftaxis, NFT_Integer}, {F::rightaxis, NFT_Integer},
        {F::rationrow, NFT_Integer}, {F::nodeid, NFT_Text},      {F::fjhandle, NFT_Text},
        {F::gjmode, NFT_Integer},   {F::calitemid, NFT_Text},    {F::formula, NFT_Text},
        {F::quantity, NFT_Text},    {F::transformula, NFT_Text}, {F::calitemname, NFT_Text}};
    return QnAddFields(*this, fields);
}

CProject_RoomTable::CProject_RoomTable(const char* tableName) : CSQLDataSet(tableName) {}
int CProject_RoomTable::InitFieldStr()
{
    using F = CFieldInfo;
    // Id columns differ in type: floorid and nqmcomid are text here, while fjcomid, ldmcomid and
    // tpcomid are integers. In CProject_GJJMInfoTable floorid is an integer, so comparing the two
    // needs a conversion.
    static const QnFieldDef fields[] = {
        {F::id, NFT_Integer},      {F::floorid, NFT_Text},    {F::fjcomid, NFT_Integer},
        {F::fjhandle, NFT_Text},   {F::fjname, NFT_Text},     {F::fjposition, NFT_Text},
        {F::nqmcomid, NFT_Text},   {F::nqmhandle, NFT_Text},  {F::ldmcomid, NFT_Integer},
        {F::ldmhandle, NFT_Text},  {F::tpcomid, NFT_Integer}, {F::tphandle, NFT_Text}};
    return QnAddFields(*this, fields);
}

CProject_GJJMInfoTable::CProject_GJJMInfoTable(const char* tableName) : CSQLDataSet(tableName) {}
int CProject_GJJMInfoTable::InitFieldStr()
{
    using F = CFieldInfo;
    static const QnFieldDef fields[] = {
        {F::id, NFT_Integer},     {F::cadhandle, NFT_Text},  {F::comid, NFT_Integer},
        {F::comtype, NFT_Integer}, {F::floorid, NFT_Integer}, {F::pathlength, NFT_Text},
        {F::jminfo, NFT_Text},    {F::jmarea, NFT_Text},     {F::width, NFT_Text},
        {F::dingbg, NFT_Text},    {F::dibg, NFT_Text},       {F::jmgirth, NFT_Text},
        {F::jmb, NFT_Text},       {F::jmh, NFT_Text},        {F::pmxz, NFT_Integer},
        {F::extend, NFT_Text}};
    return QnAddFields(*this, fields);
}
