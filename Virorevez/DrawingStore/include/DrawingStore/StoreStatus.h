#pragma once
// Status codes of the drawing-side storage, beside the host's own statuses
// (0 = success; any other host status is passed on as the host gave it).

namespace QnData {

// The storage's own failure: a missing record, object or id, no chain given,
// a refused application registration, or a caught exception.
constexpr int kStoreFailed = 20050;
// An xrecord read found no extension dictionary, or no entry under the key.
constexpr int kNoXrecord = 335;

}  // namespace QnData
