#pragma once
// The distances the wall input prompts remember per document, held by a
// document-manager reactor that drops a document's record when the
// document is destroyed.
#include "Host/AcApDocManager.h"

class CDocData {
 public:
  double m_dExtendLen = 0;     // EXTENDWALL
  double m_dOffsetDist = 0;    // OFFSETWALL
  double m_dMoveDist = 0;      // MOVEWALL
  double m_dAnZhuLen = 0;      // hidden-column length
};

template <class T>
using AsdkDataManager = AcApDataManager<T>;

// The module's manager, made at first use.
AsdkDataManager<CDocData>& DocDataManager();
