// The steel grades of rebar: a one-letter code as the calculation stores it
// ("C"), the grade name ("HRB400") and the rank (1 for the first grade).
// A stored grade may carry a bar-type suffix after its code or name ("CE",
// "HRB400E"): it keeps the grade of its code.
//
//   code  name    rank        code  name    rank
//   A     HPB300  1           E     HRB600  5
//   B     HRB335  2           N     CTB550  6 (cold-rolled twisted)
//   C     HRB400  3           L     CRB550  7 (cold-rolled ribbed)
//   D     HRB500  4
#pragma once

#include <string>

namespace qnregopr {

// The rank of a grade code or name, suffix allowed; 0 for an unknown text.
int GetGjRank(const std::string& grade);
// The name of the grade's rank (the grade name without suffix: "CE" and
// "HRB400E" give "HRB400"); an unknown text gives itself.
std::string GetGjRankShow(const std::string& grade);
// The grade name with its suffix ("C" gives "HRB400", "CE" "HRB400E"; a
// name gives itself); an unknown text gives itself.
std::string GetGjName(const std::string& grade);

}  // namespace qnregopr
