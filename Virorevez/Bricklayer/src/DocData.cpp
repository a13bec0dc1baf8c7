/*
 * Holds the one document data manager, built on first use.
 */
#include "Bricklayer/DocData.h"

AsdkDataManager<CDocData>& DocDataManager()
{
  static AsdkDataManager<CDocData> manager;
  return manager;
}
