// Everything of TableCache.
#pragma once

#include "TableCache/CQNSQLTableCtrl.h"
#include "TableCache/CQN_StorageDataSet.h"
#include "TableCache/CSQLDataSet.h"
#include "TableCache/ITableStore.h"
#include "TableCache/NDataField.h"
#include "TableCache/NDataModelBaseDataSet.h"
#include "TableCache/NDataModelDataSet.h"
#include "TableCache/NDataModelDataSetBuffer.h"
#include "TableCache/NDataRecord.h"
#include "TableCache/NDbDataSet.h"
